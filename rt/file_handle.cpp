#include "rt/file_handle.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace rt {

FileHandle::~FileHandle() {
    (void)close();
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        (void)close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

int FileHandle::close() {
    const int descriptor = std::exchange(m_descriptor, -1);
    if (descriptor < 0)
        return 0;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    return ::close(descriptor) == 0 ? 0 : errno;
}

} // namespace rt
