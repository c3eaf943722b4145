// The program: from the process's start to its exit code.
//
//   1. the last line against unrecoverable failures (an exception nobody catches, memory, fatal
//      signals), from the very start;
//   2. the run-time's state (rt::RunTime): its settings at their start values, the default error
//      handler, the error level 0; it stands until main returns, after the kit and the
//      application have gone; then the command line split into arguments, the program path
//      first; the module's variables hold their start values already;
//   3. the kit's error handler, so every run-time error from here on goes to it;
//   4. the component runtime for the browser: the GUI application, the kit's state, and the
//      browser's component, registered as the module beside the program that brings it; taken
//      down after the exit procedures, only when it came up;
//   5. the start-up procedures: PRGINIT, then the kit's own (the browser module is loaded and its
//      engine started once the dialog is up, so neither delays the window);
//   6. MAIN with the arguments, which it does not read;
//   7. the exit procedures: PRGEXIT (the browser control that PRINTHTML kept, the resource
//      libraries), then the kit's own clean-up (its fonts and the libraries and modules it
//      loaded), after a normal close and after a Quit alike, all before the application goes;
//   8. the error level as the exit code: 0, or 1 when the error handler ended the program.

#include "app/lifecycle.h"
#include "app/procedures.h"
#include "app/start_up.h"
#include "browser/host.h"
#include "kit/automation.h"
#include "kit/dialog.h"
#include "kit/error_sys.h"
#include "kit/fatal_error.h"
#include "kit/kit.h"
#include "rt/run_time.h"

#include <QApplication>
#include <cstdio>

namespace {

// The browser component, from the module beside the program. A module that fails to load while
// the program is idle is tried again when the component is created, and reported then.
constexpr const char* kBrowser = "Shell.Explorer";

// Qt without a platform to show windows on aborts; say so plainly instead.
bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void startMain(const std::vector<std::string>& arguments) {
    std::vector<rt::Value> values(arguments.begin(), arguments.end());
    (void)app::findProcedure("MAIN")->call(values);
}

} // namespace

int main(int argc, char** argv) {
    kit::installFatalErrorHandlers();
    rt::RunTime runTime;
    const std::vector<std::string> arguments(argv, argv + argc);
    kit::ERRORSYS();

    if (!haveDisplay()) {
        std::fputs("invoice-report: no display to open the window on (DISPLAY is not set)\n",
                   stderr);
        return 1;
    }
    // Qt is given the program path alone: the program has no command-line options, and Qt's own
    // ("-platform", "-style", ...) must change nothing either.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    kit::Kit kit;
    kit::registerComponentModule(kBrowser,
                                 QCoreApplication::applicationDirPath() + "/invoice-browser.so",
                                 browser::prepareHost);

    app::Procedures procedures;
    procedures.startUp = {
        app::PRGINIT,
        [] { kit::whenFirstDialogIdle([] { (void)kit::loadComponentModule(kBrowser); }); }};
    procedures.start = startMain;
    procedures.exit = {app::PRGEXIT, kit::cleanUpKit};
    return app::runProcedures(procedures, arguments);
}
