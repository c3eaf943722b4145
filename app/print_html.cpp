/*
 * Drives the browser control for one print or preview job. printHtml creates and navigates the
 * control, then waitForDocument tests once and polls inside retryOnError before the preview or the
 * copies run. The file-level oActiveX and g_timing are the shared state: oActiveX is read by
 * lastPrintControl and cleared by releasePrintControl, and g_timing is swapped by
 * PrintHtmlTimingForTests.
 */
#include "app/print_html.h"

#include "app/print_html_timing.h"
#include "kit/main_loop.h"
#include "kit/msg_wait.h"
#include "kit/wait.h"
#include "rt/call_stack.h"
#include "rt/error.h"
#include "rt/number_text.h"
#include "rt/result.h"
#include "rt/text_trim.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace app {
namespace {

constexpr double kMessageSeconds = 2;

PrintHtmlTiming g_timing;

// 500 ms gives 0.5, and 30000 ms gives 30.
double seconds(std::chrono::milliseconds span) {
    return std::chrono::duration<double>(span).count();
}

// Still set after End, so lastPrintControl can hand it out; the next call replaces it.
std::shared_ptr<kit::TActiveX> oActiveX;

// Not complete when DOCUMENT is no object or READYSTATE is no text; "complete" only needs to begin
// the trimmed text.
bool isComplete(kit::TActiveX& control) {
    const kit::OleValue document = control.Get("DOCUMENT");
    const auto* wrapper = std::get_if<std::shared_ptr<kit::TOleAuto>>(&document);
    if (!wrapper)
        return false;
    const kit::OleValue state = (*wrapper)->Invoke("READYSTATE");
    const auto* text = std::get_if<std::string>(&state);
    return text && rt::ALLTRIM(*text).starts_with("complete");
}

rt::Error notLoadedError(const std::string& file) {
    char limit[32];
    // %g prints 30 for 30000 ms and 0.3 for 300 ms.
    std::snprintf(limit, sizeof limit, "%g", seconds(g_timing.loadLimit));
    return rt::Error{
        .genCode = rt::GenCode::Timeout,
        .description = "the page " + file + " did not finish loading within " + limit + " seconds",
        .operation = "PRINTHTML",
        .args = {file},
        .canRetry = true,
        .canDefault = true,
    };
}

// How a wait for the document that did not fail ended.
enum class Waited { Complete, DialogClosed };

// Runs the pending events and pauses, then tests again, until the document is complete or the
// main dialog was closed meanwhile; the error when the load limit passes first.
rt::Result<Waited> pollUntilComplete(kit::TActiveX& control, const std::string& file) {
    // Each poll sets its own deadline, so a Retry gets the full limit again.
    const auto deadline = std::chrono::steady_clock::now() + g_timing.loadLimit;
    do {
        kit::SYSREFRESH();
        // An error dialog's Quit inside the message run ends the program, not just this wait.
        kit::throwIfQuitRequested();
        // Checked after the events ran, because closing happens inside them.
        if (kit::mainLoopEnding())
            return Waited::DialogClosed;
        // The test comes after the pause, so the last test can fall up to one pause past the
        // deadline.
        kit::WAITSECONDS(seconds(g_timing.pause));
        if (isComplete(control))
            return Waited::Complete;
    } while (std::chrono::steady_clock::now() < deadline);
    return notLoadedError(file);
}

// Waits until the control's document is complete; false when the person gave the job up or
// closed the main dialog meanwhile.
bool waitForDocument(kit::TActiveX& control, const std::string& file) {
    if (isComplete(control))
        return true;
    const rt::Result<Waited> waited =
        rt::retryOnError([&] { return pollUntilComplete(control, file); });
    // Both a given-up error and a closed dialog yield false.
    return waited && *waited == Waited::Complete;
}

} // namespace

void PRINTHTML(std::optional<std::string> file, std::optional<int> copies,
               std::optional<bool> preview) {
    printHtml(std::move(file), copies, preview, {});
}

void printHtml(std::optional<std::string> file, std::optional<int> copies,
               std::optional<bool> preview, const std::function<void()>& pageLoaded) {
    rt::ProcedureScope scope("PRINTHTML");
    // Only missing arguments are filled in, so a given false or 0 is kept.
    if (!preview)
        preview = false;
    if (!copies)
        copies = 1;

    oActiveX = kit::TActiveX::New(nullptr, "Shell.Explorer");
    // If creation fails there is no wait and no job, and the returned control is null.
    if (!oActiveX)
        return;
    const std::string path = file.value_or(std::string());
    oActiveX->Do("Navigate2", {kit::FilePath{path}});

    if (waitForDocument(*oActiveX, path)) {
        if (pageLoaded)
            pageLoaded();
        if (*preview) {
            oActiveX->Do("ExecWB", {7, 1, 8, 11});
        } else {
            // With copies of 0 or less the loop never runs; a closing dialog stops it before the
            // next copy.
            for (int copy = 1; copy <= *copies && !kit::mainLoopEnding(); ++copy) {
                kit::MSGWAIT("Printing large receipt (" + rt::ALLTRIM(rt::STR(copy)) + " of " +
                                 rt::ALLTRIM(rt::STR(*copies)) + " copies).",
                             "", kMessageSeconds);
                // The message pause runs events, so the dialog may have closed during it.
                if (kit::mainLoopEnding())
                    break;
                oActiveX->Do("ExecWB", {6, 2});
            }
        }
    }
    kit::SYSREFRESH();
    // Ended, but oActiveX keeps its share until the next call or releasePrintControl.
    oActiveX->End();
}

std::shared_ptr<kit::TActiveX> lastPrintControl() {
    return oActiveX;
}

void releasePrintControl() {
    oActiveX.reset();
}

PrintHtmlTiming printHtmlTiming() {
    return g_timing;
}

// std::exchange puts the new timing in force and saves the old one; nested guards restore in
// reverse order.
PrintHtmlTimingForTests::PrintHtmlTimingForTests(PrintHtmlTiming timing)
    : m_previous(std::exchange(g_timing, timing)) {}

PrintHtmlTimingForTests::~PrintHtmlTimingForTests() {
    g_timing = m_previous;
}

} // namespace app
