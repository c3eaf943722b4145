#include "kit/library.h"

#include <dlfcn.h>
#include <utility>

namespace kit {

Library::~Library() {
    release();
}

Library::Library(Library&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

Library Library::load(const std::string& path, Unload unload) {
    Library library;
    library.m_path = path;
    const int keep = unload == Unload::Never ? RTLD_NODELETE : 0;
    library.m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | keep);
    if (!library.m_handle) {
        const char* reason = ::dlerror();
        library.m_error = "cannot load " + path + ": " + (reason ? reason : "unknown reason");
    }
    return library;
}

void* Library::resolve(const char* symbol) const {
    return m_handle ? ::dlsym(m_handle, symbol) : nullptr;
}

void Library::release() {
    if (m_handle)
        ::dlclose(std::exchange(m_handle, nullptr));
}

} // namespace kit
