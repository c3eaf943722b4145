#pragma once
// Whole-file reading and writing, the way the program's page assembly uses files.
//
// The low-level forms return the data or an error object and leave the policy to the caller; the
// run-time's silent forms sit on top of them: MEMOREAD gives the empty text on any failure and
// MEMOWRIT answers true or false. Neither raises the error.
//
// A relative path may be written with backslashes as folder separators
// (".\invoice\invoice1.htm"): on POSIX each of its backslashes is taken as "/", so one literal
// serves on every system. A path that begins with "/" names the file byte for byte: there a
// backslash is an ordinary byte of a folder's or file's name ("/home/anna/a\b/index.html").
//
// The byte 0x1A marks the end of a text file: a write adds one after the text, and a read drops
// one at the end of the file (only one; a 0x1A anywhere else stays).
//
//   MEMOWRIT("page.html", "<p>")   -> the file holds "<p>\x1A", the result is true
//   MEMOREAD("page.html")          -> "<p>"
//   MEMOREAD("missing.html")       -> ""

#include "rt/file_handle.h"
#include "rt/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// A regular file opened for reading, and its size when it was opened.
struct RegularFile {
    FileHandle handle;
    std::size_t size = 0;
};

// Opens the file read-only for a reader that must never wait: only a regular file is opened,
// also through a symbolic link. Anything else is an error at once, without waiting and without
// opening it: a folder (sub-code EISDIR), a FIFO, a socket or a device (EINVAL). The type is
// looked at before the open, so a device is never opened, and again on the open descriptor, in
// case the path was replaced in between. Errors as readFile's.
[[nodiscard]] Result<RegularFile> openRegularFile(std::string_view path);

// Reads the whole file, byte for byte, until the end of file (the size is not trusted), and gives
// its bytes without a final 0x1A. The file is opened read-only and is never created; other
// programs may go on reading and writing it.
// Only a regular file is read, opened as openRegularFile does: anything else is an error at once,
// without waiting and without reading from it, described as "cannot read file <path>: <reason>".
// A path under something that is not a folder is an error too. Errors: GenCode::Open, the sub-code
// the errno, the operation "MEMOREAD", the description "cannot open file <path>: <reason>" or
// "cannot read file <path>: <reason>", the path as the one argument; they can be retried and
// defaulted.
//   MEMOREAD("/dev/zero") -> "" at once; MEMOREAD(a FIFO that nobody writes) -> "" at once
[[nodiscard]] Result<std::string> readFile(std::string_view path);

// Creates the file, or empties it when it exists, and writes the text followed by one 0x1A. The
// file is held with an exclusive lock while it is written: when another program holds a lock on
// it, nothing is changed and the result is an error (sub-code EWOULDBLOCK). Only a regular file is
// written, opened by the rule of openRegularFile: a folder (EISDIR), a FIFO, a socket or a device
// (EINVAL) is an error at once, without waiting and without writing to it. Every write and the
// close are checked. A write that fails leaves the file empty, never holding part of the text.
// Errors: GenCode::Create when the file cannot be created, opened or locked; GenCode::Write when
// a write or the close fails. The sub-code is the errno, the operation "MEMOWRIT", the
// description "cannot create file <path>: <reason>" or "cannot write file <path>: <reason>", the
// path the one argument; they can be retried and defaulted.
//   writeFile(a FIFO that nobody reads, "x") -> "cannot create file ...: Invalid argument" at once
//   writeFile(a file on a full disk, page)   -> "cannot write file ...: No space left on device",
//                                              and the file is empty
[[nodiscard]] Result<void> writeFile(std::string_view path, std::string_view text);

// writeFile's work without the close: the written file stays open and locked until the handle is
// closed, so that the others who lock it before they write (other copies of this program) wait
// until then. Errors as writeFile's, but for the close, which is the caller's.
[[nodiscard]] Result<FileHandle> writeAndHoldFile(std::string_view path, std::string_view text);

// readFile's bytes, or the empty text on any failure.
[[nodiscard]] std::string MEMOREAD(std::string_view path);

// writeFile; true only when every byte was written and the file was closed without error.
bool MEMOWRIT(std::string_view path, std::string_view text);

// Whether the path is written the Windows way: it does not begin with "/", and it has a drive
// letter and colon at its start or a backslash anywhere. Such a path takes "\" as a folder
// separator; any other path is a POSIX one, whose bytes name the file exactly.
//   isWindowsPath(".\\invoice\\x.htm") == true     isWindowsPath("d:x.exe") == true
//   isWindowsPath("/home/anna/a\\b/x") == false   isWindowsPath("bin/x") == false
[[nodiscard]] bool isWindowsPath(std::string_view path);

// The path as the system takes it: a Windows path (isWindowsPath) with each backslash made "/",
// any other path as it is.
//   nativePath(".\\invoice\\x.htm") == "./invoice/x.htm"
//   nativePath("/home/anna/a\\b/x") == "/home/anna/a\\b/x"
[[nodiscard]] std::string nativePath(std::string_view path);

} // namespace rt
