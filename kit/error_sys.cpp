/*
 * Installs and implements the run-time error handler. Apart from division by zero, each error is
 * written to the report file, and the user is asked through ErrorDialog. The answer becomes an
 * rt::Recovery, or ends the program by throwing rt::QuitRequest.
 */
#include "kit/error_sys.h"

#include "kit/error_dialog.h"
#include "kit/main_loop.h"
#include "kit/resources.h"
#include "kit/system.h"
#include "rt/call_stack.h"
#include "rt/date.h"
#include "rt/error_level.h"

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <string>

namespace kit {
namespace {

// The report's text for the error, as written to "error.log".
std::string errorReport(const rt::Error& error) {
    std::string report = "Application: " + GETMODULEFILENAME(GETINSTANCE()) + "\n";
    report += "Date: " + rt::dateToText(rt::DATE()) + "  Time: " + rt::timeOfDay() + "\n";
    report += rt::describe(error) + "\n";
    report += "Called from:\n";
    for (const std::string& call : rt::callStack())
        report += "   " + call + "\n";
    return report;
}

void writeReport(const std::string& report) {
    std::ofstream file(kErrorReportFile, std::ios::binary | std::ios::trunc);
    file << report; // a report that cannot be written is left unwritten
}

ErrorDialog::Choice askTheUser(const rt::Error& error) {
    // Without a GUI there is nobody to ask; the report says what happened.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", rt::describe(error).c_str());
        return ErrorDialog::Choice::Quit;
    }
    ErrorDialog dialog(
        {rt::describe(error), rt::callStack(), error.canRetry, error.canDefault, kErrorReportFile});
    return dialog.choose();
}

[[noreturn]] void endTheProgram() {
    FREERESOURCES();
    rt::ERRORLEVEL(1);
    throw rt::QuitRequest{};
}

} // namespace

void ERRORSYS() {
    rt::setErrorHandler(handleError);
}

rt::Recovery handleError(const rt::Error& error) {
    // Checked first, so a division by zero writes no report; its Default result carries the
    // integer 0.
    if (error.genCode == rt::GenCode::ZeroDivision)
        return {rt::Action::Default, rt::Value(0LL)};

    writeReport(errorReport(error));
    switch (askTheUser(error)) {
    case ErrorDialog::Choice::Retry:
        // Retry outside the main loop reaches the break and so ends in endTheProgram, like Quit.
        if (mainLoopRunning())
            return {rt::Action::Retry, {}};
        break;
    case ErrorDialog::Choice::Default:
        return {rt::Action::Default, {}};
    case ErrorDialog::Choice::Quit:
        break;
    }
    endTheProgram();
}

} // namespace kit
