#pragma once
// The kit's one way to wait. A Wait runs the thread's events except user input (which stays
// queued until events run normally again) until it is ended or its time limit passes; the browser
// engine's loading, timers, painting and posted work all keep running meanwhile. Ending comes
// from a signal (endOn) or from a callback (end); an end that comes before run() is kept.
//
//   kit::Wait wait(std::chrono::seconds(30));
//   wait.endOn(process, &QProcess::finished);
//   process->start();
//   if (!wait.run()) { /* thirty seconds passed first */ }
//
// Also the waits of the program's run-time: SYSREFRESH and WAITSECONDS.

#include <QEventLoop>
#include <QObject>
#include <chrono>

namespace kit {

class Wait {
public:
    explicit Wait(std::chrono::milliseconds limit);
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    // Ends the wait when the sender emits the signal.
    template <class Sender, class Signal>
    void endOn(const Sender* sender, Signal signal) {
        QObject::connect(sender, signal, &m_loop, [this] { end(); });
    }
    void end();

    // Runs events until ended (true) or until the limit has passed on the monotonic clock, the
    // program is quitting or its main loop is ending (false).
    bool run();

private:
    QEventLoop m_loop;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_ended = false;
};

// Wakes every Wait that runs now, so that each looks again at whether the program is quitting or
// its main loop ending (kit/main_loop.h) and returns false if so; a wait for which neither holds
// goes on waiting.
void wakeRunningWaits();

// Dispatches every event pending now, once, user input included; returns when they have run.
void SYSREFRESH();

// Returns once the given seconds have passed on the monotonic clock. User input meanwhile stays
// queued until events next run normally (SYSREFRESH, or the dialog's own loop).
void WAITSECONDS(double seconds);

} // namespace kit
