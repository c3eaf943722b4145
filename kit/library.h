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
//   kit::Library library = kit::Library::load("/opt/art/icons.so", kit::Library::Unload::Never);
//   if (!library)
//       report(library.error());     // "cannot load /opt/art/icons.so: <the loader's reason>"
//   void* entry = library.resolve("registerModuleComponents");   // null when not exported

#include <string>

namespace kit {

class Library {
public:
    enum class Unload { WithLastHandle, Never };

    Library() = default;
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads the library at the path (the file system's own bytes), resolving all its symbols now.
    // A library that cannot be loaded gives an empty handle that says why.
    [[nodiscard]] static Library load(const std::string& path, Unload unload);

    // False when nothing is loaded (a failed load, a moved-from or released handle).
    explicit operator bool() const { return m_handle != nullptr; }
    [[nodiscard]] void* handle() const { return m_handle; }
    [[nodiscard]] const std::string& path() const { return m_path; }
    // Why the load failed; empty after a load that succeeded.
    [[nodiscard]] const std::string& error() const { return m_error; }

    // The address of an exported symbol, or null.
    [[nodiscard]] void* resolve(const char* symbol) const;

    // Gives the handle back now; the handle is empty afterwards. Releasing an empty one does
    // nothing.
    void release();

private:
    void* m_handle = nullptr;
    std::string m_path;
    std::string m_error;
};

} // namespace kit
