#include "rt/file_io.h"

#include "rt/file_handle.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

constexpr char END_OF_FILE = '\x1A';

Error fileError(int genCode, int number, std::string_view verb, std::string_view path,
                std::string_view operation) {
    return Error{
        .genCode = genCode,
        .subCode = number,
        .description = "cannot " + std::string(verb) + " file " + std::string(path) + ": " +
                       std::strerror(number),
        .operation = std::string(operation),
        .args = {std::string(path)},
        .canRetry = true,
        .canDefault = true,
    };
}

Error readError(int number, std::string_view verb, std::string_view path) {
    return fileError(GenCode::Open, number, verb, path, "MEMOREAD");
}

Error writeError(int genCode, int number, std::string_view verb, std::string_view path) {
    return fileError(genCode, number, verb, path, "MEMOWRIT");
}

// The errno that stands for a path that is not a regular file: EISDIR for a folder, EINVAL for
// anything else (a FIFO, a socket, a device).
int notRegularFileError(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

// What opening a path as a regular file came to: the open file and its size, or the errno, and
// whether the path was found before it failed (it is no regular file, or the open file could not
// be examined).
struct Opening {
    FileHandle file;
    std::size_t size = 0;
    int failure = 0;
    bool found = false;
};

Opening failedOpening(int failure, bool found) {
    Opening opening;
    opening.failure = failure;
    opening.found = found;
    return opening;
}

// The one rule for opening a file to read or write: only a regular file is opened, also through
// a symbolic link, and anything else is refused without waiting. The type is looked at before the
// open, so that a FIFO or a device is never opened, and again on the open descriptor, in case the
// path was replaced in between; the open itself does not wait for a FIFO's other end. With O_CREAT
// among the flags, a path that names nothing yet is created.
Opening openRegular(const std::string& native, int flags) {
    struct stat status {};
    if (::stat(native.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return failedOpening(notRegularFileError(status), true);
    } else if ((flags & O_CREAT) == 0) {
        return failedOpening(errno, false);
    }
    FileHandle file(::open(native.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file)
        return failedOpening(errno, false);
    if (::fstat(file.get(), &status) != 0)
        return failedOpening(errno, true);
    if (!S_ISREG(status.st_mode))
        return failedOpening(notRegularFileError(status), true);
    const int fileFlags = ::fcntl(file.get(), F_GETFL);
    if (fileFlags < 0 || ::fcntl(file.get(), F_SETFL, fileFlags & ~O_NONBLOCK) != 0)
        return failedOpening(errno, true);
    Opening opening;
    opening.file = std::move(file);
    opening.size = static_cast<std::size_t>(status.st_size);
    return opening;
}

// Writes all of `bytes`, resuming after short writes and interruptions. Returns 0 or the errno.
int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

bool isWindowsPath(std::string_view path) {
    if (path.starts_with('/'))
        return false;
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    return drive || path.find('\\') != std::string_view::npos;
}

std::string nativePath(std::string_view path) {
    std::string native(path);
    if (isWindowsPath(native))
        std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

Result<RegularFile> openRegularFile(std::string_view path) {
    Opening opening = openRegular(nativePath(path), O_RDONLY);
    if (!opening.file)
        return readError(opening.failure, opening.found ? "read" : "open", path);
    return RegularFile{std::move(opening.file), opening.size};
}

Result<std::string> readFile(std::string_view path) {
    Result<RegularFile> opened = openRegularFile(path);
    if (!opened)
        return std::move(opened).error();
    const FileHandle& file = opened->handle;

    // The size is only a hint for the first buffer: the file may grow or shrink while it is read,
    // and the read goes on to the end of file either way. One spare byte lets a file that kept
    // its size end without a second allocation.
    const std::size_t capacity = opened->size + 1;
    std::string bytes(capacity, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return readError(errno, "read", path);
        }
        used += static_cast<std::size_t>(got);
    }
    if (used > 0 && bytes[used - 1] == END_OF_FILE)
        --used;
    bytes.resize(used);
    return bytes;
}

Result<FileHandle> writeAndHoldFile(std::string_view path, std::string_view text) {
    // Not O_TRUNC: the file is emptied only once the lock is held, so a file that another
    // program is writing keeps its contents.
    Opening opening = openRegular(nativePath(path), O_WRONLY | O_CREAT);
    FileHandle& file = opening.file;
    if (!file)
        return writeError(GenCode::Create, opening.failure, "create", path);
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || ::ftruncate(file.get(), 0) != 0)
        return writeError(GenCode::Create, errno, "create", path);

    int failure = writeAll(file.get(), text);
    if (failure == 0)
        failure = writeAll(file.get(), std::string_view(&END_OF_FILE, 1));
    if (failure != 0) {
        // Emptied again while the lock still stands: the part that was written would pass for
        // the whole file. The file itself stays, so that every writer keeps locking the same one.
        (void)::ftruncate(file.get(), 0);
        return writeError(GenCode::Write, failure, "write", path);
    }
    return std::move(file);
}

Result<void> writeFile(std::string_view path, std::string_view text) {
    Result<FileHandle> held = writeAndHoldFile(path, text);
    if (!held)
        return std::move(held).error();
    // The lock goes with the descriptor.
    if (const int failure = held->close(); failure != 0)
        return writeError(GenCode::Write, failure, "write", path);
    return {};
}

std::string MEMOREAD(std::string_view path) {
    Result<std::string> bytes = readFile(path);
    return bytes ? std::move(*bytes) : std::string();
}

bool MEMOWRIT(std::string_view path, std::string_view text) {
    return static_cast<bool>(writeFile(path, text));
}

} // namespace rt
