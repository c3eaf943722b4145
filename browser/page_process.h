#pragma once
// How the browser engine reports that a page's process ended, and the words the browser's
// messages say it in.
//
// The engine runs each page in a process of its own and reports the end of that process with
// QWebEnginePage::renderProcessTerminated: how it ended (crashed, killed, ended abnormally, ended)
// and its exit code, which for a crash or a kill is the number of the signal. Nothing the engine
// was asked for that page answers after that: a layout under way or asked for later never ends.
// A status outside those four means that the engine could not start the page's process at all:
// Qt WebEngine 6.4 reports so at once, with exit code 1002, for every page it loads once the
// helper processes that start page processes (its "zygotes") have died, and from then on no page
// loads until the program is started again.
//
// Qt WebEngine 6.4 itself goes down (the whole program with it) when a page's process ends in
// the first moments of a layout for printing, before that process has taken up the request; and
// a view destroyed in the same turn of the event loop in which the engine reported that its
// page's process ended during a layout brings the engine down as the program ends. Neither can
// be caught from outside the engine: the first is left to chance, the second is met by letting
// the event loop run (as the error dialog does) before such a view goes.
//
//   connect(page, &QWebEnginePage::renderProcessTerminated, context,
//           [](const QWebEnginePage::RenderProcessTerminationStatus& status, int exitCode) {
//               const ProcessEnd end = processEnd(status, exitCode);
//               ...
//           });
//   processEndText({QWebEnginePage::KilledTerminationStatus, 9})
//       == "its page process was killed (exit code 9)"
//   processEndText({-1, 1002})
//       == "the browser engine can no longer start page processes (exit code 1002); start the "
//          "program again"

#include <QWebEnginePage>
#include <string>

namespace browser {

struct ProcessEnd {
    int status = QWebEnginePage::NormalTerminationStatus; // may be none of the enumeration's
    int exitCode = 0;
};

// The end as renderProcessTerminated reports it. The status is taken by reference and read as
// the number it holds: a value outside the enumeration may not be read as the enumeration.
[[nodiscard]] ProcessEnd processEnd(const QWebEnginePage::RenderProcessTerminationStatus& status,
                                    int exitCode);

// What happened, as the end of a sentence about the page: "its page process crashed (exit code
// 11)", "... was killed ...", "... ended abnormally ...", "... ended ...". System text (ASCII).
[[nodiscard]] std::string processEndText(const ProcessEnd& end);

} // namespace browser
