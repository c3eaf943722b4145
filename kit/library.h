#pragma once
// Library: sole owner of one shared library loaded into the process by its path. Move-only; the
// handle goes back to the system when its owner releases it or is destroyed.
//
// How a library leaves the process is chosen when it is loaded:
// - Unload::WithLastHandle: unloaded once its last handle is released (a library of resources);
// - Unload::Never: stays mapped until the process ends, though its handle is released (a module
//   whose code the process keeps calling: callbacks it registered, objects it made, the
//   libraries it brought and their own clean-up at exit).
//
//   rt::Result<kit::Library> library =
//       kit::Library::load("/opt/art/icons.so", kit::Library::Unload::Never);
//   if (!library)
//       return library.error();   // "cannot load /opt/art/icons.so: <the loader's reason>"
//   void* entry = library->resolve("registerModuleComponents");   // null when not exported

#include "rt/result.h"

#include <string>

namespace kit {

class Library {
public:
    enum class Unload { WithLastHandle, Never };

    // An empty handle.
    Library() = default;
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads the library at the path (the file system's own bytes), resolving all its symbols now.
    // A library that cannot be loaded is an error: GenCode::Open, the operation "LOADLIBRARY",
    // the path as the one argument, and the description "cannot load <path>: <reason>", the
    // reason being the loader's own account (dlerror) less the path it repeats in front; it can be
    // retried and defaulted.
    //   load("/nonexistent/icons.so", ...) -> "cannot load /nonexistent/icons.so: cannot open
    //   shared object file: No such file or directory"
    [[nodiscard]] static rt::Result<Library> load(const std::string& path, Unload unload);

    // False when nothing is loaded (an empty, moved-from or released handle).
    explicit operator bool() const { return m_handle != nullptr; }
    [[nodiscard]] void* handle() const { return m_handle; }
    [[nodiscard]] const std::string& path() const { return m_path; }

    // The address of an exported symbol, or null.
    [[nodiscard]] void* resolve(const char* symbol) const;

    // Gives the handle back now; the handle is empty afterwards. Releasing an empty one does
    // nothing.
    void release();

private:
    Library(void* handle, std::string path);

    void* m_handle = nullptr;
    std::string m_path;
};

} // namespace kit
