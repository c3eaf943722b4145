#pragma once
// How long PRINTHTML waits for its page, as a seam for tests: the program keeps its 30-second
// load limit and half-second pause between tests of the ready state; a test gives shorter ones
// for as long as a PrintHtmlTimingForTests stands, so that the limit's cases take a moment.
//
//   using namespace std::chrono_literals;
//   const app::PrintHtmlTimingForTests quick({.loadLimit = 300ms, .pause = 20ms});
//   app::PRINTHTML(path, 1, true);   // reported after 0.3 seconds without "complete"

#include <chrono>

namespace app {

struct PrintHtmlTiming {
    std::chrono::milliseconds loadLimit{30000}; // without "complete" for this long: an error
    std::chrono::milliseconds pause{500};       // between two tests of the ready state
};

// The timing in force.
[[nodiscard]] PrintHtmlTiming printHtmlTiming();

// Puts the given timing in force and the previous one back when it goes.
class PrintHtmlTimingForTests {
public:
    explicit PrintHtmlTimingForTests(PrintHtmlTiming timing);
    ~PrintHtmlTimingForTests();
    PrintHtmlTimingForTests(const PrintHtmlTimingForTests&) = delete;
    PrintHtmlTimingForTests& operator=(const PrintHtmlTimingForTests&) = delete;

private:
    PrintHtmlTiming m_previous;
};

} // namespace app
