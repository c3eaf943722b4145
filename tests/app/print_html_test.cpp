/*
 * Tests app::PRINTHTML and app::printHtml against FakeBrowser, which logs each browser call as a
 * string and answers ready-state reads from a scripted list. A 20 ms fixture timer adds the text
 * of any visible message box to the same log, so expected sequences show messages and print
 * commands in the order they happen. A call navigates, then reads the document's ready state until
 * the text begins with "complete". It then gives one preview command, or prints each copy after
 * that copy's message. The control stands in the default parent during the call and is ended
 * afterwards. ErrorAnswers scripts the answers to timeouts and creation failures.
 */
#include "app/print_html.h"
#include "app/print_html_timing.h"
#include "kit/automation.h"
#include "kit/main_loop.h"
#include "rt/error.h"
#include "tests/error_answers.h"
#include "tests/fake_browser.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_errors::ErrorAnswers;

class PrintHtml : public testing::Test {
protected:
    // The fake takes the browser component's place, and the shown host window becomes the default
    // parent, so the print control is created inside it.
    PrintHtml() : m_browser(FakeBrowser::install()), m_host(new QWidget) {
        m_host.hWnd()->show();
        kit::setDefaultParent(&m_host);
        // The wait messages go into the same log as the calls, once each while it shows.
        m_messages.callOnTimeout([this] {
            std::vector<std::string>& calls = m_browser->calls;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QDialog*>(window);
                auto* label = box ? box->findChild<QLabel*>() : nullptr;
                // Skips dialogs with no label or that are hidden. It also skips while the log's
                // last entry is already a message, so a box that stays up across several ticks is
                // logged once.
                if (!label || !box->isVisible() ||
                    (!calls.empty() && calls.back().starts_with("MESSAGE ")))
                    continue;
                calls.push_back("MESSAGE " + label->text().toStdString());
            }
        });
        m_messages.start(20);
    }
    ~PrintHtml() override { kit::setDefaultParent(nullptr); }

    // Each ready-state read first fetches the document, so n reads add n DOCUMENT and READYSTATE
    // pairs after the navigation.
    std::vector<std::string> expectedStart(int readyStateReads = 1) const {
        std::vector<std::string> calls{"NAVIGATE2 /tmp/index.html"};
        for (int read = 0; read < readyStateReads; ++read)
            calls.insert(calls.end(), {"DOCUMENT", "READYSTATE"});
        return calls;
    }

    std::shared_ptr<FakeBrowser> m_browser;
    kit::TWindow m_host;
    QTimer m_messages;
};

std::vector<std::string> concat(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(PrintHtml, WithoutArgumentsPrintsOneCopyAfterItsMessage) {
    app::PRINTHTML("/tmp/index.html");
    EXPECT_EQ(
        m_browser->calls,
        concat(expectedStart(), {"MESSAGE Printing large receipt (1 of 1 copies).", "EXECWB 6 2"}));
    EXPECT_EQ(m_browser->procedures, std::vector<std::string>{"PRINTHTML"});
}

TEST_F(PrintHtml, PreviewGivesOnePreviewCommandAndNoMessage) {
    app::PRINTHTML("/tmp/index.html", 3, true);
    // A preview ignores the copy count: one command and no message, even for 3 copies.
    EXPECT_EQ(m_browser->calls, concat(expectedStart(), {"EXECWB 7 1 8 11"}));
}

TEST_F(PrintHtml, EachCopyShowsItsMessageBeforeItsPrintCommand) {
    app::PRINTHTML("/tmp/index.html", 3, false);
    EXPECT_EQ(m_browser->calls,
              concat(expectedStart(), {
                                          "MESSAGE Printing large receipt (1 of 3 copies).",
                                          "EXECWB 6 2",
                                          "MESSAGE Printing large receipt (2 of 3 copies).",
                                          "EXECWB 6 2",
                                          "MESSAGE Printing large receipt (3 of 3 copies).",
                                          "EXECWB 6 2",
                                      }));
}

TEST_F(PrintHtml, NoCopiesPrintNothingButTheRestRuns) {
    // Zero and negative counts still navigate and wait for the document, and the control is still
    // ended.
    for (const int copies : {0, -1}) {
        SCOPED_TRACE(copies);
        m_browser->calls.clear();
        app::PRINTHTML("/tmp/index.html", copies);
        EXPECT_EQ(m_browser->calls, expectedStart());
        EXPECT_TRUE(m_host.aControls().empty());
    }
}

TEST_F(PrintHtml, OnlyATextThatBeginsWithCompleteEndsTheWait) {
    struct Case {
        const char* state;
        int reads; // ready-state reads until the wait ends (the next read answers "complete")
    };
    const Case cases[] = {
        // complete after trimming, or beginning with the eight letters
        {"complete", 1},
        {" \t\r\ncomplete  ", 1},
        {"completed", 1},
        // never complete: another case, shorter, empty, white space inside
        {"Complete", 2},
        {"COMPLETE", 2},
        {"complet", 2},
        {"", 2},
        {"loading", 2},
        {"interactive", 2},
        {"com plete", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.state);
        m_browser->calls.clear();
        // The case's state answers the first read and "complete" answers the next, so a second
        // read happens only when the first state is rejected.
        m_browser->setReadyStates({QString::fromLatin1(test.state), QStringLiteral("complete")});
        QElapsedTimer clock;
        clock.start();
        app::PRINTHTML("/tmp/index.html", 1, true);
        EXPECT_EQ(m_browser->calls, concat(expectedStart(test.reads), {"EXECWB 7 1 8 11"}));
        // At the program's half-second pause, one rejected state costs at least 500 ms, while an
        // accepted first state stays under 400 ms.
        if (test.reads == 1)
            EXPECT_LT(clock.elapsed(), 400) << "a complete document costs no pause";
        else
            EXPECT_GE(clock.elapsed(), 500)
                << "each pass that is not complete pauses half a second";
    }
}

TEST_F(PrintHtml, AControlWithoutADocumentYetIsNotComplete) {
    // A null state means there is no document yet: DOCUMENT is fetched but READYSTATE is not read.
    // Two nulls then "complete" give three DOCUMENT calls and one READYSTATE.
    m_browser->setReadyStates({std::nullopt, std::nullopt, QStringLiteral("complete")});
    app::PRINTHTML("/tmp/index.html", 1, true);
    EXPECT_EQ(m_browser->calls,
              (std::vector<std::string>{"NAVIGATE2 /tmp/index.html", "DOCUMENT", "DOCUMENT",
                                        "DOCUMENT", "READYSTATE", "EXECWB 7 1 8 11"}));
}

// The file's path reaches the browser as the file system names it, whatever letters it holds.
TEST_F(PrintHtml, TheBrowserGetsThePathAsTheFileSystemNamesIt) {
    // Non-ASCII bytes, spaces and characters with meaning in URLs must all reach the navigation
    // call unchanged.
    const std::string path = "/tmp/M\xC3\xBCller Rossi #1 \xCE\xA9\xE6\xBC\xA2 %?&/index.html";
    app::PRINTHTML(path, 1, true);
    EXPECT_EQ(m_browser->calls.at(0), "NAVIGATE2 " + path);
}

TEST_F(PrintHtml, TheControlStandsInTheDefaultParentWhileItRuns) {
    std::vector<std::shared_ptr<kit::TControl>> controlsDuringTheCall;
    QRect geometry;
    bool visible = false;
    m_browser->setReadyStates({std::nullopt, QStringLiteral("complete")});
    // Runs from the event loop during the pause after the first, null state, so the control is in
    // place when it looks.
    QTimer::singleShot(0, [&] {
        controlsDuringTheCall = m_host.aControls();
        if (!controlsDuringTheCall.empty()) {
            geometry = controlsDuringTheCall.front()->hWnd()->geometry();
            visible = controlsDuringTheCall.front()->hWnd()->isVisible();
        }
    });
    app::PRINTHTML("/tmp/index.html", 1, true);
    ASSERT_EQ(controlsDuringTheCall.size(), 1u);
    // The control fills a 200 by 200 square at the parent's origin and is visible.
    EXPECT_EQ(geometry, QRect(0, 0, 200, 200));
    EXPECT_TRUE(visible);
}

TEST_F(PrintHtml, TheEndedControlStaysInTheVariableUntilTheNextCall) {
    app::PRINTHTML("/tmp/index.html", 1, true);
    // A weak_ptr takes no share, so it expires only when the stored control itself is released.
    const std::weak_ptr<kit::TActiveX> first = app::lastPrintControl();
    ASSERT_FALSE(first.expired());
    EXPECT_TRUE(m_host.aControls().empty()) << "ended: gone from the window's list";
    EXPECT_NE(first.lock()->hWnd(), nullptr) << "its window closes when the loop next runs";
    // The window goes through a deferred delete event; sending posted DeferredDelete events
    // carries it out, after which hWnd reads null.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first.lock()->hWnd(), nullptr);

    app::PRINTHTML("/tmp/index.html", 1, true);
    EXPECT_TRUE(first.expired()) << "the next call replaces it";
    EXPECT_NE(app::lastPrintControl(), nullptr);
}

TEST_F(PrintHtml, AComponentThatCannotBeCreatedRaisesAClearError) {
    // Replaces the Shell.Explorer factory with one that fails with REGDB_E_CLASSNOTREG and yields
    // no widget.
    kit::registerComponent("Shell.Explorer", [](QWidget*) {
        return kit::Creation{kit::REGDB_E_CLASSNOTREG, nullptr, {}};
    });
    ErrorAnswers recorder({rt::Action::Default});
    app::PRINTHTML("/tmp/index.html", 1, true);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].genCode, 1001);
    EXPECT_EQ(recorder.errors[0].subCode, 0x0154);
    EXPECT_EQ(recorder.errors[0].description,
              "cannot create component Shell.Explorer: REGDB_E_CLASSNOTREG");
    EXPECT_TRUE(m_host.aControls().empty());
    // After a failed creation no control stays stored.
    EXPECT_EQ(app::lastPrintControl(), nullptr);
}

TEST_F(PrintHtml, ThePageLoadedHookComesOnceTheDocumentIsCompleteBeforeThePreviewOrTheCopies) {
    using namespace std::chrono_literals;
    const app::PrintHtmlTimingForTests quick({.loadLimit = 300ms, .pause = 20ms});
    std::vector<std::string>& calls = m_browser->calls;
    const auto loaded = [&calls] { calls.push_back("LOADED"); };
    // "loading" and then "complete": the hook comes right after the second read and before the
    // preview command.
    m_browser->setReadyStates({QStringLiteral("loading"), QStringLiteral("complete")});
    app::printHtml("/tmp/index.html", 1, true, loaded);
    EXPECT_EQ(calls, concat(expectedStart(2), {"LOADED", "EXECWB 7 1 8 11"}));

    calls.clear();
    m_browser->setReadyStates({QStringLiteral("complete")});
    app::printHtml("/tmp/index.html", 2, false, loaded);
    ASSERT_GE(calls.size(), 4u);
    // Index 3 follows the navigation and one DOCUMENT and READYSTATE pair, so the hook comes once,
    // before both copies' messages and prints.
    EXPECT_EQ(calls[3], "LOADED");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LOADED"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "EXECWB 6 2"), 2);

    // A page that is given up is never reported as loaded.
    calls.clear();
    // A page that stays loading meets the 0.3 s limit, and the Default answer gives it up without
    // the hook.
    m_browser->setReadyStates({QStringLiteral("loading")});
    ErrorAnswers recorder({rt::Action::Default});
    app::printHtml("/tmp/index.html", 1, true, loaded);
    EXPECT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LOADED"), 0);
}

TEST_F(PrintHtml, TheProgramWaitsThirtySecondsForThePageAndTestsEveryHalfSecond) {
    EXPECT_EQ(app::printHtmlTiming().loadLimit, std::chrono::seconds(30));
    EXPECT_EQ(app::printHtmlTiming().pause, std::chrono::milliseconds(500));
}

// With the load limit shortened to 0.3 seconds (the program's is 30) and the pause to 20 ms.
TEST_F(PrintHtml, APageThatNeverCompletesIsReportedEachTimeTheLimitPasses) {
    using namespace std::chrono_literals;
    const app::PrintHtmlTimingForTests quick({.loadLimit = 300ms, .pause = 20ms});
    m_browser->setReadyStates({QStringLiteral("loading")});
    // Retry waits a second 0.3 s limit and Default then gives up: two limits, at least 600 ms.
    ErrorAnswers recorder({rt::Action::Retry, rt::Action::Default});
    QElapsedTimer clock;
    clock.start();
    app::PRINTHTML("/tmp/index.html", 2, false);
    const auto elapsed = clock.elapsed();

    ASSERT_EQ(recorder.errors.size(), 2u) << "Retry waits for another load limit";
    EXPECT_GE(elapsed, 600);
    EXPECT_LT(elapsed, 1500);
    const rt::Error& error = recorder.errors[0];
    EXPECT_EQ(error.genCode, rt::GenCode::Timeout);
    EXPECT_EQ(error.description,
              "the page /tmp/index.html did not finish loading within 0.3 seconds");
    EXPECT_EQ(error.operation, "PRINTHTML");
    EXPECT_TRUE(error.canRetry && error.canDefault);
    // Once the page is given up, no message is shown and no print command is sent for either copy.
    for (const auto& call : m_browser->calls)
        EXPECT_TRUE(call.rfind("EXECWB", 0) != 0 && call.rfind("MESSAGE", 0) != 0) << call;
    EXPECT_TRUE(m_host.aControls().empty()) << "given up: the control is still ended";
}

TEST_F(PrintHtml, AQuitDuringTheWaitEndsTheCallAtOnce) {
    m_browser->setReadyStates({QStringLiteral("loading")});
    // A QuitRequest thrown in an action run from the event loop during the wait comes out of
    // PRINTHTML itself, within a second and before any print command.
    QTimer::singleShot(0, [] { kit::runAction([] { throw rt::QuitRequest{}; }); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(app::PRINTHTML("/tmp/index.html", 1, true), rt::QuitRequest);
    EXPECT_LT(clock.elapsed(), 1000);
    for (const auto& call : m_browser->calls)
        EXPECT_NE(call.rfind("EXECWB", 0), 0u) << call;
}

} // namespace
