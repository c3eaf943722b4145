#include "kit/main_loop.h"

#include "kit/kit_state.h"
#include "kit/wait.h"
#include "rt/error.h"

#include <QApplication>
#include <QDialog>
#include <exception>

namespace kit {
namespace {

struct MainLoop {
    bool quitRequested = false;
    int depth = 0;       // the MainLoopScopes that stand
    bool ending = false; // the main dialog has closed with an action still inside it
};

MainLoop& mainLoop() {
    return kitPart<MainLoop>();
}

} // namespace

void runAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const rt::QuitRequest&) {
        requestQuit();
    } catch (...) {
        std::terminate();
    }
}

void requestQuit() {
    mainLoop().quitRequested = true;
    // The loops that run now are the kit's waits and the modal dialogs' own; each returns once
    // the code above it on the stack has. (QCoreApplication::exit would end them too, but its
    // mark stays on the thread for good and ends every later loop at once.)
    wakeRunningWaits();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

bool quitRequested() {
    return mainLoop().quitRequested;
}

void throwIfQuitRequested() {
    if (quitRequested())
        throw rt::QuitRequest{};
}

void clearQuitRequest() {
    mainLoop().quitRequested = false;
}

MainLoopScope::MainLoopScope() {
    ++mainLoop().depth;
}

MainLoopScope::~MainLoopScope() {
    MainLoop& state = mainLoop();
    if (--state.depth == 0)
        state.ending = false;
}

bool mainLoopRunning() {
    return mainLoop().depth > 0;
}

void endMainLoop() {
    mainLoop().ending = true;
    wakeRunningWaits();
}

bool mainLoopEnding() {
    return mainLoop().ending;
}

} // namespace kit
