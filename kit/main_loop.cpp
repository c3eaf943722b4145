#include "kit/main_loop.h"

#include "rt/error.h"

#include <QCoreApplication>
#include <exception>

namespace kit {
namespace {
bool g_quitRequested = false;
int g_mainLoopDepth = 0;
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
    g_quitRequested = true;
    // Tells the main loop and every nested loop of this thread to return.
    QCoreApplication::exit(1);
}

bool quitRequested() {
    return g_quitRequested;
}

void throwIfQuitRequested() {
    if (g_quitRequested)
        throw rt::QuitRequest{};
}

MainLoopScope::MainLoopScope() {
    ++g_mainLoopDepth;
}

MainLoopScope::~MainLoopScope() {
    --g_mainLoopDepth;
}

bool mainLoopRunning() {
    return g_mainLoopDepth > 0;
}

} // namespace kit
