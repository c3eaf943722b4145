#pragma once
// What the browser engine needs from the program that hosts it before the engine's libraries
// load. This part links Qt Core only, so a program can hold it without loading the engine.
//
// The engine draws in software, and the program loads no OpenGL at all: Qt Quick, which the
// engine's views are made of, on its software renderer (QT_QUICK_BACKEND=software); Chromium
// with its GPU off (--disable-gpu added to QTWEBENGINE_CHROMIUM_FLAGS, after whatever flags the
// person gave there); and no OpenGL on the X11 platform (QT_XCB_GL_INTEGRATION=none), where Qt
// would otherwise make a throwaway OpenGL context, and so load the whole OpenGL driver, only to
// tell the engine whether OpenGL may run on a second thread. The pages the program shows are
// printed, not animated: their PDF is laid out on the processor whatever the graphics, and the
// view that shows a page is small and short-lived. With OpenGL the driver took some 55 MB and up
// to 0.4 s on the GUI thread as the engine started, and the program's window was made anew, for
// OpenGL composition, whenever a view appeared in it.
//
// Without OpenGL the program holds no application-wide shared OpenGL context, and Qt WebEngine
// 6.4 answers that in three ways, handled here: as its libraries load it warns that it "seems
// to be initialized from a plugin", as it starts it warns "No suitable graphics backend found"
// (both advice for drawing with OpenGL, which is off; these two warnings are dropped), and its
// report of the graphics set-up (logging category qt.webenginecontext, info level) reads the
// missing context and crashes, so that report stays off whatever the logging rules say.

// Blocks of 128 KB and more are mapped from the system and given back as soon as they are
// freed: the page images of a preview are megabytes each, made and freed with every preview, and
// the C library would otherwise raise that threshold to the size of the first one freed and keep
// the later ones in its heap, where the freed space stays resident (4 MB more from the second
// preview on).

namespace browser {

// Sets the above up. Call once, before the engine's libraries load; calling again changes
// nothing. Needs no QCoreApplication.
void prepareHost();

} // namespace browser
