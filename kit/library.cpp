#include "kit/library.h"

#include <dlfcn.h>
#include <utility>

namespace kit {
namespace {

// The loader's reason for the failed load of the path. The loader names the file it could not
// load in front ("<path>: <reason>"); when that is the path itself, the name is dropped, since the
// description names it already. A dependency that failed keeps its name.
std::string loaderReason(const std::string& path) {
    const char* said = ::dlerror();
    std::string reason = said ? said : "unknown reason";
    if (const std::string prefix = path + ": "; reason.starts_with(prefix))
        reason.erase(0, prefix.size());
    return reason;
}

} // namespace

Library::Library(void* handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}

Library::~Library() {
    release();
}

Library::Library(Library&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_path(std::move(other.m_path)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

rt::Result<Library> Library::load(const std::string& path, Unload unload) {
    const int keep = unload == Unload::Never ? RTLD_NODELETE : 0;
    if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | keep))
        return Library(handle, path);
    return rt::Error{
        .genCode = rt::GenCode::Open,
        .description = "cannot load " + path + ": " + loaderReason(path),
        .operation = "LOADLIBRARY",
        .args = {path},
        .canRetry = true,
        .canDefault = true,
    };
}

void* Library::resolve(const char* symbol) const {
    return m_handle ? ::dlsym(m_handle, symbol) : nullptr;
}

void Library::release() {
    if (m_handle)
        ::dlclose(std::exchange(m_handle, nullptr));
}

} // namespace kit
