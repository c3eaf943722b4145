#pragma once
// The page file that "Run" writes, held against the other copies of the program until its page
// has been read: two copies of one installation write the one "index.html" beside the executable,
// and each must show the page that it wrote, not the other's.
//
// writePageFile writes the page as rt::writeFile does (the text, then 0x1A) and gives the file
// back still open and locked: other copies that write it wait until the handle closes, which the
// caller does once its browser has read the page.
//
// While another copy holds the file, the wait shows the busy pointer and lets events other than
// user input run (kit::Wait), trying again every 25 ms for at most the load limit of PRINTHTML
// (printHtmlTiming().loadLimit, 30 seconds); then a run-time error says that another copy is
// using the page: GenCode::Create, the sub-code EWOULDBLOCK, the operation "MEMOWRIT", the
// description "cannot create file <path>: another copy of the program is using it", the path the
// one argument. Every failure, that one and rt::writeFile's own, goes to the error handler: Retry
// tries again (and waits again), Default gives the page up. A write that fails leaves the file
// empty, never part of the page.
//
// Gives the held file, or nothing when the page was given up, or when the main dialog was closed
// during the wait (kit::mainLoopEnding; no error then). When the program is quitting,
// rt::QuitRequest goes on.
//
//   if (std::optional<rt::FileHandle> held = writePageFile(path, page))
//       printHtml(path, 1, true, [&] { (void)held->close(); });

#include "rt/file_handle.h"

#include <optional>
#include <string>

namespace app {

[[nodiscard]] std::optional<rt::FileHandle> writePageFile(const std::string& path,
                                                          const std::string& page);

} // namespace app
