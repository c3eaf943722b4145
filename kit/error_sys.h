#pragma once
// The kit's error handler, the run-time's error action for the whole run once ERRORSYS has
// installed it.
//
// - A division by zero gives 0 and the program goes on: no report, no dialog.
// - Any other error writes the report "error.log" in the current directory (replacing an earlier
//   one; a failure to write it is ignored): the executable, the date through the date format and
//   the time of day, the error's description and the list of calls. Then the error dialog asks
//   the user:
//   - Quit, or closing the dialog: the kit's resource libraries are released, the error level
//     becomes 1 and the handler throws rt::QuitRequest, which ends every running event loop and
//     leaves the start procedure at once;
//   - Retry: the operation is tried again while the main dialog's loop runs; before or after that
//     loop Retry ends the program as Quit does;
//   - Default: the operation is given up with its default result.
//
// The report, for an error in REPORT called from MAIN:
//
//   Application: /opt/invoice/invoice-report
//   Date: 05-03-2024  Time: 14:03:09
//   Error 24/21 cannot write file index.html: Is a directory: MEMOWRIT
//   Called from:
//      REPORT
//      MAIN

#include "rt/error.h"

namespace kit {

// The report's file, in the current directory.
inline constexpr const char* kErrorReportFile = "error.log";

// Installs the handler with rt::setErrorHandler.
void ERRORSYS();

// The handler itself.
rt::Recovery handleError(const rt::Error& error);

} // namespace kit
