#pragma once
// What the browser engine needs from the program that hosts it before the engine's libraries
// load. This part links Qt Core only, so a program can hold it without loading the engine.
//
// prepareHost sets the engine up to draw in software, with no OpenGL loaded in the program:
// - Qt Quick, which the engine's views are made of, on its software renderer
//   (QT_QUICK_BACKEND=software);
// - Chromium with its GPU off: "--disable-gpu" added to QTWEBENGINE_CHROMIUM_FLAGS after the
//   flags the person gave there, unless they hold it already
//   ("--lang=de" becomes "--lang=de --disable-gpu");
// - no OpenGL on the X11 platform (QT_XCB_GL_INTEGRATION=none).
//
// Without OpenGL the program holds no application-wide shared OpenGL context, which Qt WebEngine
// 6.4 answers in three ways, handled here: the warnings "Qt WebEngine seems to be initialized
// from a plugin" and "No suitable graphics backend found" (advice for drawing with OpenGL) are
// dropped, every other message goes on to the handler installed before; and the engine's report
// of its graphics set-up (logging category qt.webenginecontext, debug and info levels), which
// crashes on the missing context, stays off whatever the logging rules say.
//
// Blocks of 128 KB and more are mapped from the system and given back as soon as they are
// freed (glibc's mmap threshold, fixed at its starting point), so a preview's page image, made
// and freed with every preview, does not stay resident in the heap.
//
// Why software drawing, and what each part of the set-up saves: bench/README.md ("Run").

namespace browser {

// Sets the above up. Call once, before the engine's libraries load; calling again changes
// nothing. Needs no QCoreApplication.
void prepareHost();

} // namespace browser
