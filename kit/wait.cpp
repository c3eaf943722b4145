/*
 * Each Wait spins its own QEventLoop in stretches bounded by a single-shot timer. While it runs,
 * its loop is kept in a shared list, so wakeRunningWaits can quit every nested loop at once.
 */
#include "kit/wait.h"

#include "kit/kit_state.h"
#include "kit/main_loop.h"

#include <QCoreApplication>
#include <QTimer>
#include <vector>

namespace kit {
namespace {

// The loops of the waits running now, innermost last.
struct RunningWaits {
    std::vector<QEventLoop*> loops;
};

} // namespace

Wait::Wait(std::chrono::milliseconds limit)
    : m_deadline(std::chrono::steady_clock::now() + limit) {}

void Wait::end() {
    // The flag is set before quitting, so an end that arrives before run() is kept: run checks the
    // flag first and returns true.
    m_ended = true;
    m_loop.quit();
}

bool Wait::run() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    for (;;) {
        if (m_ended)
            return true;
        // Rounded up so that a remainder under a millisecond still waits instead of ending early;
        // each pass recomputes it from the fixed deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            m_deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || quitRequested() || mainLoopEnding())
            return false;
        timer.start(left);
        std::vector<QEventLoop*>& running = kitPart<RunningWaits>().loops;
        running.push_back(&m_loop);
        // User input stays queued here; once the loop quits, by timer, end or wake, the loop above
        // checks the flag, deadline and quitting again.
        m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        std::erase(running, &m_loop);
    }
}

void wakeRunningWaits() {
    for (QEventLoop* loop : kitPart<RunningWaits>().loops)
        loop->quit();
}

void SYSREFRESH() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WAITSECONDS(double seconds) {
    // Zero, negative and NaN seconds return at once; 0.0014 s rounds up to a 2 ms wait.
    if (!(seconds > 0))
        return;
    const std::chrono::duration<double> span(seconds);
    Wait(std::chrono::ceil<std::chrono::milliseconds>(span)).run();
}

} // namespace kit
