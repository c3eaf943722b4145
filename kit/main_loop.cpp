#include "kit/main_loop.h"

#include "kit/kit_state.h"
#include "rt/error.h"

#include <QApplication>
#include <QDialog>
#include <exception>

namespace kit {

void runAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const rt::QuitRequest&) {
        requestQuit();
    } catch (...) {
        std::terminate();
    }
}

namespace {

void endRunningWaits() {
    for (QEventLoop* wait : kitState().runningWaits)
        wait->quit();
}

} // namespace

void requestQuit() {
    kitState().quitRequested = true;
    // The loops that run now are the kit's waits and the modal dialogs' own; each returns once
    // the code above it on the stack has. (QCoreApplication::exit would end them too, but its
    // mark stays on the thread for good and ends every later loop at once.)
    endRunningWaits();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

bool quitRequested() {
    return kitState().quitRequested;
}

void throwIfQuitRequested() {
    if (quitRequested())
        throw rt::QuitRequest{};
}

void clearQuitRequest() {
    kitState().quitRequested = false;
}

MainLoopScope::MainLoopScope() {
    ++kitState().mainLoopDepth;
}

MainLoopScope::~MainLoopScope() {
    KitState& state = kitState();
    if (--state.mainLoopDepth == 0)
        state.mainLoopEnding = false;
}

bool mainLoopRunning() {
    return kitState().mainLoopDepth > 0;
}

void endMainLoop() {
    kitState().mainLoopEnding = true;
    endRunningWaits();
}

bool mainLoopEnding() {
    return kitState().mainLoopEnding;
}

} // namespace kit
