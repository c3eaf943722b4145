#pragma once
// The browser engine's set-up for the program: the components it offers by identifier, and its
// start ahead of need.

namespace browser {

// Registers "Shell.Explorer" and the browser's URL scheme for local files. Call after the
// QApplication exists and before anything starts the engine (a QWebEngineProfile, page or view).
void registerComponents();

// Starts the engine while the program is idle, so the first page it shows does not wait for it.
// Call from the event loop (for instance from a zero timer once the main window shows).
void prewarm();

} // namespace browser
