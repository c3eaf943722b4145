/*
 * Handles failures that the run-time error handler cannot: crash signals, an exception that
 * reaches std::terminate, and a failed allocation. Each appends one "Unrecoverable error" line to
 * the error report; the exception and allocation paths also show a message box when a real display
 * exists. The process then leaves with _exit(1), skipping destructors and atexit handlers. None of
 * this takes effect until installFatalErrorHandlers has run.
 */
#include "kit/fatal_error.h"

#include "kit/codepage.h"
#include "kit/error_sys.h"

#include <QApplication>
#include <QMessageBox>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace kit {
namespace {

void appendToReport(const char* line, std::size_t length) {
    // Only async-signal-safe calls: this also runs inside a signal handler.
    const int file = ::open(kErrorReportFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // A report file that cannot be opened is skipped; the caller still exits.
    if (file < 0)
        return;
    // write may accept fewer bytes than asked, so the loop advances past what was written; an
    // error or a zero-byte write stops it.
    while (length > 0) {
        const ssize_t written = ::write(file, line, length);
        if (written <= 0)
            break;
        line += written;
        length -= static_cast<std::size_t>(written);
    }
    ::close(file);
}

bool displayExists() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    // These platforms have a QApplication but no visible screen, where a modal box could not be
    // seen or answered.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The whole line for each signal, made before any signal arrives.
struct SignalLine {
    int number;
    const char* line;
};

constexpr SignalLine kSignalLines[] = {
    {SIGSEGV, "Unrecoverable error 3: signal 11, segmentation fault\n"},
    {SIGBUS, "Unrecoverable error 3: signal 7, bus error\n"},
    {SIGFPE, "Unrecoverable error 3: signal 8, arithmetic exception\n"},
    {SIGILL, "Unrecoverable error 3: signal 4, illegal instruction\n"},
    {SIGABRT, "Unrecoverable error 3: signal 6, aborted\n"},
};

void onSignal(int number) {
    for (const SignalLine& entry : kSignalLines)
        if (entry.number == number)
            appendToReport(entry.line, std::strlen(entry.line));
    ::_exit(1);
}

[[noreturn]] void onTerminate() {
    std::string message = "unhandled exception";
    // With no active exception the message stays "unhandled exception"; an exception not derived
    // from std::exception adds nothing to it.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            message += std::string(": ") + exception.what();
        } catch (...) {
        }
    }
    fatalError(FatalCode::UnhandledException, message);
}

void onOutOfMemory() {
    // fatalError builds strings and may allocate; if that allocation fails, this handler is
    // entered again and exits at once.
    static bool reporting = false;
    if (reporting) // the report itself ran out of memory
        ::_exit(1);
    reporting = true;
    fatalError(FatalCode::OutOfMemory, "out of memory");
}

} // namespace

void installFatalErrorHandlers() {
    std::set_terminate(onTerminate);
    std::set_new_handler(onOutOfMemory);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after the first delivery, so a second fault inside
    // onSignal ends the process instead of recursing.
    action.sa_flags = SA_RESETHAND;
    for (const SignalLine& entry : kSignalLines)
        sigaction(entry.number, &action, nullptr);
}

void fatalError(int code, const std::string& message) {
    const std::string text = "Unrecoverable error " + std::to_string(code) + ": " + message;
    const std::string line = text + "\n";
    appendToReport(line.data(), line.size());
    if (displayExists())
        QMessageBox::critical(nullptr, QObject::tr("Unrecoverable error"), fromSystemText(text));
    ::_exit(1);
}

} // namespace kit
