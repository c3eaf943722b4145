/*
 * Holds the engine's report of an ended page process as plain numbers and turns it into the end of
 * a message sentence.
 */
#include "browser/page_process.h"

#include <cstring>

namespace browser {

ProcessEnd processEnd(const QWebEnginePage::RenderProcessTerminationStatus& status, int exitCode) {
    ProcessEnd end{.exitCode = exitCode};
    static_assert(sizeof end.status == sizeof status);
    // The bytes are copied, never converted, so a status outside the enumeration keeps its number;
    // the static_assert makes sure both sizes match.
    std::memcpy(&end.status, &status, sizeof end.status);
    return end;
}

std::string processEndText(const ProcessEnd& end) {
    const std::string code = " (exit code " + std::to_string(end.exitCode) + ")";
    switch (end.status) {
    case QWebEnginePage::NormalTerminationStatus:
        return "its page process ended" + code;
    case QWebEnginePage::AbnormalTerminationStatus:
        return "its page process ended abnormally" + code;
    case QWebEnginePage::CrashedTerminationStatus:
        return "its page process crashed" + code;
    case QWebEnginePage::KilledTerminationStatus:
        return "its page process was killed" + code;
    }
    // Reached only for a status matching none of the four cases above.
    return "the browser engine can no longer start page processes" + code +
           "; start the program again";
}

} // namespace browser
