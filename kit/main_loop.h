#pragma once
// How the kit runs the program's closures from inside Qt's event handling, and how an error
// handler that ends the program gets out of the running event loops.
//
// A closure that the kit calls from an event (a button's action, a dialog's init action) runs
// through runAction. When the error handler ends the program inside it (it throws
// rt::QuitRequest), runAction catches the request before it can cross a Qt frame, tells every
// running event loop to end and keeps the request; the main dialog's Activate throws it on with
// throwIfQuitRequested once its loop has returned, so the start procedure is left at once.

#include <functional>

namespace kit {

// Runs the closure; see above. Any other exception is an unrecoverable failure (std::terminate).
void runAction(const std::function<void()>& action);

// Marks the program as quitting and ends every running event loop: the kit's waits, and every
// dialog that is shown (rejected, as if closed).
void requestQuit();

[[nodiscard]] bool quitRequested();

// Throws rt::QuitRequest when the program is quitting.
void throwIfQuitRequested();

// Forgets the quit request once the loops it ended have returned, so that the exit procedures run
// with the kit's waits and dialogs working as usual.
void clearQuitRequest();

// Marks the time a modal dialog's message loop runs as the program's main loop.
class MainLoopScope {
public:
    MainLoopScope();
    ~MainLoopScope();
    MainLoopScope(const MainLoopScope&) = delete;
    MainLoopScope& operator=(const MainLoopScope&) = delete;
};

// True while a MainLoopScope stands.
[[nodiscard]] bool mainLoopRunning();

// Marks the main loop as ending: its dialog has been closed while an action that it started
// (through runAction) still runs, because the action let events run. The kit's waits return at
// once from then on. The mark goes when the last MainLoopScope does.
void endMainLoop();

// True from endMainLoop until the main loop has returned: an action that sees it gives up the
// rest of its work and returns, so the closing can finish.
[[nodiscard]] bool mainLoopEnding();

} // namespace kit
