// The program: a Qt application that runs the start procedure and hands its error level to the
// system as the exit code.

#include "app/main_dialog.h"
#include "browser/engine.h"
#include "kit/dialog.h"
#include "rt/error_level.h"

#include <QApplication>
#include <cstdio>

namespace {

// Qt without a platform to show windows on aborts; say so plainly instead.
bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv) {
    if (!haveDisplay()) {
        std::fputs("invoice-report: no display to open the window on (DISPLAY is not set)\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    browser::registerComponents();
    // The browser engine starts once the dialog is up, so it never delays the window.
    kit::whenFirstDialogIdle(browser::prewarm);

    app::MAIN({argv + 1, argv + argc});
    return rt::ERRORLEVEL();
}
