/*
 * Readies the process for an engine that draws in software: it fixes glibc's mmap threshold, sets
 * environment variables for Qt Quick, X11 and Chromium, and installs a message handler and logging
 * filter. The handler and filter wrap whatever was installed before and pass on to it.
 */
#include "browser/host.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QLoggingCategory>
#include <QString>
#include <atomic>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace browser {
namespace {

constexpr const char* kDisableGpu = "--disable-gpu";
// Setting the threshold explicitly also stops glibc from raising it on its own as large blocks are
// freed.
constexpr int kMappedFrom = 128 * 1024; // the C library's own starting point

// The engine's complaints about the shared OpenGL context that a program drawing in software
// does without.
constexpr const char* kOpenGlAdvice[] = {
    "Qt WebEngine seems to be initialized from a plugin.",
    "No suitable graphics backend found",
};

// Atomic because messages may be logged from any thread while the handler is being installed.
std::atomic<QtMessageHandler> nextHandler{nullptr};
QLoggingCategory::CategoryFilter nextFilter = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) {
        for (const char* advice : kOpenGlAdvice) {
            if (message.startsWith(QLatin1String(advice)))
                return;
        }
    }
    nextHandler.load()(type, context, message);
}

// The earlier filter runs first, so these settings outweigh it for this category.
void reportOff(QLoggingCategory* category) {
    if (nextFilter)
        nextFilter(category);
    if (std::strcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

void addChromiumFlag(const char* flag) {
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Splits on single spaces and matches whole tokens. A flags value of blanks only becomes just
    // the flag; otherwise the flag is appended to the untrimmed value.
    if (flags.split(' ').contains(flag))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            flags.trimmed().isEmpty() ? QByteArray(flag) : flags + ' ' + flag);
}

} // namespace

void prepareHost() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
    // Overwrites any value already set, unlike the Chromium flag, which is appended.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    addChromiumFlag(kDisableGpu);
    // The static initializer runs only once, so a second call cannot chain quietHandler to itself.
    static const bool quiet = [] {
        nextHandler = qInstallMessageHandler(quietHandler);
        nextFilter = QLoggingCategory::installFilter(reportOff);
        return true;
    }();
    (void)quiet;
}

} // namespace browser
