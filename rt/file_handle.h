#pragma once
// FileHandle: sole owner of one open POSIX file descriptor. The descriptor is closed when the
// handle is destroyed, on every path out of the code that opened it; a writer that needs to know
// whether the close succeeded closes explicitly and looks at the answer.
//
//   rt::FileHandle file(::open(path, O_RDONLY | O_CLOEXEC));
//   if (!file) return errno;            // open failed: nothing to close
//   ... ::read(file.get(), ...) ...     // closed when `file` goes out of scope

#include <utility>

namespace rt {

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int descriptor) : m_descriptor(descriptor) {}
    ~FileHandle();

    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // False when the handle owns no descriptor (a failed open gives -1).
    explicit operator bool() const { return m_descriptor >= 0; }
    [[nodiscard]] int get() const { return m_descriptor; }

    // Closes now and gives up the descriptor. Returns 0, or the errno of a failed close; the
    // descriptor is released either way. Closing an empty handle returns 0.
    [[nodiscard]] int close();

    // Gives the descriptor up without closing it, to an owner of another kind; the handle is
    // empty afterwards.
    [[nodiscard]] int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor = -1;
};

} // namespace rt
