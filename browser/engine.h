#pragma once
// The browser engine's set-up for the program: the components it offers by identifier, and its
// start ahead of need.

#include <functional>

namespace browser {

// Registers "Shell.Explorer" and the browser's URL scheme for local files. Call after the
// QApplication exists and before anything starts the engine (a QWebEngineProfile, page or view).
void registerComponents();

// Does while the program is idle the work that a first page shown and previewed would otherwise
// do on top of the work every page does: starts the engine (its processes stay up for the pages
// that follow), asks the default printer for its paper, lays a small page out as PDF, opens that
// PDF and draws its page off the screen; then lets go of every page, document and image it made.
// Returns at once: the steps run one by one from the event loop, none holding the thread for
// long, and a page the program shows meanwhile is served alongside. Call from the event loop
// once the main window shows. Only the first call warms up; `done` (optional) runs once the
// warm-up has let go of everything, at once when it had already.
void prewarm(std::function<void()> done = {});

} // namespace browser
