#pragma once
// PRINTHTML: shows an HTML file in the web browser's print preview, or prints it a number of
// times without a prompt.
//
// Each call creates a browser control in the default parent window (the main dialog), loads the
// file, waits until its document reports "complete", then either opens the preview once or, for
// each copy, shows "Printing large receipt (n of N copies)." for two seconds and prints; it runs
// the pending events once more and ends the control. Defaults: preview false, then copies 1; a
// given false or 0 stays. Copies below 1 print nothing.
//
// The wait tests first (an already complete document costs no pause), then runs the pending
// events and pauses half a second. A control without a document yet counts as not complete.
// After 30 seconds without "complete" a run-time error names the file: Retry waits another 30
// seconds, Default gives up the job without printing. A page whose process ends while it loads
// is complete at once, and the browser's preview or print command then reports the ended
// process (Retry loads the page again, Default gives the command up). When the program is
// quitting after the events have run, the wait throws rt::QuitRequest on. When the main dialog
// was closed meanwhile (kit::mainLoopEnding), the job is given up: no preview, no print and no
// further copy, no error; the control is still ended.
//
//   PRINTHTML("/opt/invoice/index.html", 1, true);   // the preview, as "Run" does
//   PRINTHTML("/opt/invoice/index.html", 3);          // three copies, no prompt

#include "kit/active_x.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

void PRINTHTML(std::optional<std::string> file = {}, std::optional<int> copies = {},
               std::optional<bool> preview = {});

// PRINTHTML for a caller that must know when the browser has read the page: `pageLoaded` is
// called once, as soon as the document reports "complete" (the file has been read by then),
// before the preview or the first copy; it is not called when the job is given up before that.
//   printHtml(path, 1, true, [&] { (void)heldPage.close(); });   // as "Run" does
void printHtml(std::optional<std::string> file, std::optional<int> copies,
               std::optional<bool> preview, const std::function<void()>& pageLoaded);

// The control of the last call, kept (ended) until the next call replaces it or the program's
// exit work lets it go (releasePrintControl); null before the first call.
[[nodiscard]] std::shared_ptr<kit::TActiveX> lastPrintControl();

// Lets the kept control go, with the browser component it holds, so that nothing of the
// component outlives the kit and the application. The program's exit procedure calls it.
void releasePrintControl();

} // namespace app
