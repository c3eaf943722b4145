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
// seconds, Default gives up the job without printing. When the program is quitting after the
// events have run, the wait throws rt::QuitRequest on. When the main dialog was closed meanwhile
// (kit::mainLoopEnding), the job is given up: no preview, no print and no further copy, no error;
// the control is still ended.
//
//   PRINTHTML("/opt/invoice/index.html", 1, true);   // the preview, as "Run" does
//   PRINTHTML("/opt/invoice/index.html", 3);          // three copies, no prompt

#include "kit/active_x.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

void PRINTHTML(std::optional<std::string> file = {}, std::optional<int> copies = {},
               std::optional<bool> preview = {});

// The control of the last call, kept (ended) until the next call replaces it; null before the
// first call.
[[nodiscard]] std::shared_ptr<kit::TActiveX> lastPrintControl();

} // namespace app
