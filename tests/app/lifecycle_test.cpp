/*
 * Checks how runProcedures runs a program's start-up procedures, then its start procedure with the
 * command-line arguments, then its exit procedures, and which exit code it returns. Each procedure
 * notes itself in calls, so each test compares the exact order. A Quit answered in the kit's error
 * dialog leaves the running procedure at once. The tests check that the exit procedures then still
 * run once and that error.log is written, except when the Quit comes from an exit procedure
 * itself.
 */
#include "app/lifecycle.h"
#include "app/start_up.h"
#include "kit/automation.h"
#include "kit/dialog.h"
#include "kit/error_sys.h"
#include "kit/font.h"
#include "kit/kit.h"
#include "kit/main_loop.h"
#include "kit/resources.h"
#include "kit/wait.h"
#include "rt/call_stack.h"
#include "rt/error_level.h"
#include "tests/gui_helpers.h"
#include "tests/temporary_directory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The tests that press "retry" pass true; the Quit in an exit procedure passes false.
rt::Error failure(bool canRetry) {
    return rt::Error{
        .genCode = rt::GenCode::Open, .description = "cannot open the thing", .canRetry = canRetry};
}

// Presses the named button of the error dialog once it comes up.
void pressInErrorDialog(const char* button, const QWidget* besides = nullptr) {
    gui_test::whenModal(
        [button](QWidget* dialog) {
            // ASSERT_NE only returns from this lambda, so a missing button fails the test without
            // a click.
            auto* pressed = dialog->findChild<QPushButton*>(button);
            ASSERT_NE(pressed, nullptr) << button;
            pressed->click();
        },
        besides);
}

// A run with the kit's error handler, in a scratch directory; the procedures note their calls,
// and the exit procedure is the program's own PRGEXIT.
class LifecycleTest : public testing::Test {
protected:
    // Installed before each test so that raised errors come up in the error dialog the tests
    // answer.
    void SetUp() override { kit::ERRORSYS(); }

    // The start procedure wraps the given code between "MAIN n" and "MAIN returns", so a missing
    // "MAIN returns" shows that the start was left early. Tests insert their own procedures at
    // chosen places in startUp and exit.
    app::Procedures procedures(std::function<void()> start) {
        app::Procedures run;
        run.startUp = {[this] { calls.push_back("PRGINIT"); }, [this] { calls.push_back("kit"); }};
        run.start = [this, start = std::move(start)](const std::vector<std::string>& arguments) {
            rt::ProcedureScope scope("MAIN");
            calls.push_back("MAIN " + std::to_string(arguments.size()));
            start();
            calls.push_back("MAIN returns");
        };
        run.exit = {[this] {
                        calls.push_back("PRGEXIT");
                        app::PRGEXIT();
                    },
                    [this] {
                        calls.push_back("kit clean-up");
                        kit::cleanUpKit();
                    }};
        return run;
    }

    Calls calls;

private:
    TemporaryCurrentDirectory m_directory;
};

TEST_F(LifecycleTest, ANormalEndRunsEachProcedureOnceInOrderAndExitsWithZero) {
    // The program name counts as an argument and "b c" stays one argument, so the note reads "MAIN
    // 3".
    EXPECT_EQ(app::runProcedures(procedures([] {}), {"invoice-report", "a", "b c"}), 0);
    EXPECT_EQ(calls,
              (Calls{"PRGINIT", "kit", "MAIN 3", "MAIN returns", "PRGEXIT", "kit clean-up"}));
    EXPECT_FALSE(QFile::exists("error.log"));
}

TEST_F(LifecycleTest, QuitInTheMainDialogLeavesMainAtOnceAndStillRunsTheExitProceduresOnce) {
    ASSERT_TRUE(kit::loadResources(RESOURCE_LIBRARY));
    const auto start = [this] {
        kit::TDialog dialog(400, 300, nullptr);
        // a button's action that fails while the dialog's loop runs
        QTimer::singleShot(0, [] { kit::runAction([] { (void)rt::raise(failure(true)); }); });
        pressInErrorDialog("quit", dialog.hWnd());
        dialog.Activate(true, {});
        calls.push_back("after the dialog");
    };

    EXPECT_EQ(app::runProcedures(procedures(start), {"invoice-report"}), 1);
    // Neither "after the dialog" nor "MAIN returns" appears: the Quit left MAIN at once, yet
    // PRGEXIT and the clean-up each ran once.
    EXPECT_EQ(calls, (Calls{"PRGINIT", "kit", "MAIN 1", "PRGEXIT", "kit clean-up"}));
    EXPECT_TRUE(kit::resourceNames().empty()) << "released by the handler; PRGEXIT found nothing";
    EXPECT_TRUE(QFile::exists("error.log"));
}

// The start procedure leaves a font and a component behind, as MAIN does when a Quit leaves it.
// Whether it ends normally or by a Quit, the exit procedures then run with no quit pending (a
// wait in them runs to its end) and the kit's clean-up lets go of what was left.
TEST_F(LifecycleTest, TheExitProceduresRunWithNoQuitPendingAndTheKitCleansUpAfterThem) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "after a Quit" : "after a normal end");
        calls.clear();
        // Reset at the start of each pass so the expected exit code does not depend on the pass
        // before.
        rt::ERRORLEVEL(0);
        const auto start = [quit] {
            (void)kit::TFont::New("TAHOMA", 0, -18);
            kit::registerComponent("Test.Left", [](QWidget*) { return kit::Creation{}; });
            if (quit) {
                kit::TDialog dialog(400, 300, nullptr);
                QTimer::singleShot(0,
                                   [] { kit::runAction([] { (void)rt::raise(failure(true)); }); });
                pressInErrorDialog("quit", dialog.hWnd());
                dialog.Activate(true, {});
            }
        };
        app::Procedures run = procedures(start);
        bool quitPending = true;
        qint64 waited = 0;
        // Inserted first, so it runs before PRGEXIT. A quit still pending would show in
        // quitPending, and a wait cut short would show as less than 100 ms.
        run.exit.insert(run.exit.begin(), [&] {
            quitPending = kit::quitRequested();
            QElapsedTimer clock;
            clock.start();
            (void)kit::Wait(std::chrono::milliseconds(100)).run();
            waited = clock.elapsed();
        });

        EXPECT_EQ(app::runProcedures(run, {"invoice-report"}), quit ? 1 : 0);
        EXPECT_FALSE(quitPending);
        EXPECT_GE(waited, 100);
        EXPECT_EQ(calls.back(), "kit clean-up");
        EXPECT_EQ(kit::TFont::liveCount(), 0u);
        // After the clean-up the registration made in the start procedure is gone, so creating it
        // again reports the class as not registered.
        EXPECT_EQ(kit::createComponent("Test.Left", nullptr).code, kit::REGDB_E_CLASSNOTREG);
    }
}

TEST_F(LifecycleTest, RetryBeforeTheMainDialogEndsTheProgramLikeQuit) {
    app::Procedures run = procedures([] {});
    // Placed between the two start-up procedures, so the raise comes before "kit" and before any
    // main loop; the exit code 1 and the missing "kit" and "MAIN" notes show that Retry ended the
    // run there.
    run.startUp.insert(run.startUp.begin() + 1, [] {
        rt::ProcedureScope scope("PRGINIT");
        ASSERT_FALSE(kit::mainLoopRunning());
        pressInErrorDialog("retry");
        (void)rt::raise(failure(true));
    });

    EXPECT_EQ(app::runProcedures(run, {"invoice-report"}), 1);
    EXPECT_EQ(calls, (Calls{"PRGINIT", "PRGEXIT", "kit clean-up"}));
}

TEST_F(LifecycleTest, QuitInAnExitProcedureSkipsTheRestOfThem) {
    app::Procedures run = procedures([] {});
    run.exit.insert(run.exit.begin(), [] {
        pressInErrorDialog("quit");
        (void)rt::raise(failure(false));
    });

    EXPECT_EQ(app::runProcedures(run, {"invoice-report"}), 1);
    // The Quit in the first exit procedure skips PRGEXIT and the kit's clean-up, and the exit code
    // is 1.
    EXPECT_EQ(calls, (Calls{"PRGINIT", "kit", "MAIN 1", "MAIN returns"}));
}

} // namespace
