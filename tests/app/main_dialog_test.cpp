#include "app/main_dialog.h"
#include "kit/btn_bmp.h"
#include "kit/dialog.h"
#include "kit/font.h"
#include "kit/main_loop.h"
#include "kit/say.h"
#include "kit/system.h"
#include "kit/xbrowse.h"
#include "tests/error_answers.h"
#include "tests/fake_browser.h"
#include "tests/gui_helpers.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using gui_test::whenModal;

// The dialog that MAIN runs, seen from inside its loop: the label, the grid and the button, in
// the order the dialog keeps them.
struct Seen {
    static Seen now() {
        Seen seen;
        seen.dialog = kit::defaultParent();
        const auto& controls = seen.dialog->aControls();
        seen.say = std::dynamic_pointer_cast<kit::TSay>(controls.at(0));
        seen.grid = std::dynamic_pointer_cast<kit::TXBrowse>(controls.at(1));
        seen.button = std::dynamic_pointer_cast<kit::TBtnBmp>(controls.at(2));
        return seen;
    }
    kit::TWindow* dialog = nullptr;
    std::shared_ptr<kit::TSay> say;
    std::shared_ptr<kit::TXBrowse> grid;
    std::shared_ptr<kit::TBtnBmp> button;
};

class Main : public testing::Test {
protected:
    Main() : browser(FakeBrowser::install()) {}
    ~Main() override { kit::overrideScreenSize({}); }

    // Runs MAIN; the step sees the dialog once it is up and must close it.
    int runMain(std::function<void(Seen&)> step, std::vector<std::string> arguments = {}) {
        whenModal([step = std::move(step)](QWidget*) {
            QApplication::processEvents();
            Seen seen = Seen::now();
            step(seen);
        });
        return app::MAIN(arguments);
    }

    std::shared_ptr<FakeBrowser> browser;
};

TEST_F(Main, LaysTheDialogOutFromTheScreenSize) {
    struct Case {
        QSize screen;
        QSize dialog;
        QRect grid;
        int buttonTop;
    };
    const Case cases[] = {
        // 90 %: 1728 x 972; the button 70 above the kit's height of 973.
        {{1920, 1080}, {1728, 972}, {50, 80, 1528, 722}, 903},
        // 1229.4 x 691.2 unrounded: grid 1029.4 x 441.2, button at 622.2, all rounded down.
        {{1366, 768}, {1229, 691}, {50, 80, 1029, 441}, 622},
    };
    for (const Case& c : cases) {
        kit::overrideScreenSize(c.screen);
        QSize dialogSize;
        QRect label, grid, button;
        int expectedButtonWidth = 0;
        const int result = runMain([&](Seen& seen) {
            dialogSize = seen.dialog->hWnd()->size();
            label = seen.say->hWnd()->geometry();
            grid = seen.grid->hWnd()->geometry();
            button = seen.button->hWnd()->geometry();
            expectedButtonWidth =
                QFontMetrics(seen.dialog->oFont()->hFont()).horizontalAdvance("Run") + 30;
            seen.dialog->hWnd()->close();
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dialogSize, c.dialog) << c.screen.width();
        EXPECT_EQ(label, QRect(20, 20, 800, 40)) << c.screen.width();
        EXPECT_EQ(grid, c.grid) << c.screen.width();
        EXPECT_EQ(button, QRect(25, c.buttonTop, expectedButtonWidth, 52)) << c.screen.width();
    }
}

TEST_F(Main, ShowsTheTitleTheGridAndRunInTheirFonts) {
    QString caption, title, prompt;
    int titlePixels = 0, dialogPixels = 0;
    bool oneDialogFont = false;
    int dialogFontUses = 0;
    std::size_t rows = 0;
    runMain(
        [&](Seen& seen) {
            caption = seen.dialog->hWnd()->windowTitle();
            title = static_cast<QLabel*>(seen.say->hWnd())->text();
            titlePixels = seen.say->hWnd()->font().pixelSize();
            kit::TFont* font = seen.dialog->oFont();
            dialogPixels = font->hFont().pixelSize();
            // The key column, the grid and the button all draw in the dialog's font object.
            oneDialogFont = seen.grid->oCol(1)->oDataFont == font &&
                            seen.button->hWnd()->font() == font->hFont();
            // MAIN's two references (dialog font and measuring font), the dialog's, the grid's
            // and the button's.
            dialogFontUses = font->useCount();
            rows = seen.grid->aArrayData()->size();
            seen.dialog->hWnd()->close();
        },
        {"--ignored", "argument"});
    EXPECT_TRUE(caption.trimmed().isEmpty());
    EXPECT_EQ(title, "Tarvelo   ***** Reportgenerator");
    EXPECT_EQ(titlePixels, 26);
    EXPECT_EQ(dialogPixels, 18);
    EXPECT_TRUE(oneDialogFont);
    EXPECT_EQ(dialogFontUses, 5);
    EXPECT_EQ(rows, 17u);

    // MAIN has released every reference it took: the fonts are gone, so new requests start anew.
    for (int height : {-18, -26}) {
        kit::TFont* font = kit::TFont::New("TAHOMA", 0, height);
        EXPECT_EQ(font->useCount(), 1) << height;
        font->End();
    }
}

TEST_F(Main, OpensWithTheFocusInTheGridAndClosesEveryWayWithZero) {
    const std::vector<std::pair<const char*, std::function<void(Seen&)>>> ways = {
        {"Esc in the grid",
         [](Seen&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Esc on Run",
         [](Seen& seen) {
             seen.button->hWnd()->setFocus();
             QTest::keyClick(seen.button->hWnd(), Qt::Key_Escape);
         }},
        {"the close button or Alt+F4", [](Seen& seen) { seen.dialog->hWnd()->close(); }},
    };
    for (const auto& [name, close] : ways) {
        bool focusInGrid = false;
        bool closed = true;
        const int result = runMain([&](Seen& seen) {
            QWidget* focused = QApplication::focusWidget();
            QWidget* grid = seen.grid->hWnd();
            focusInGrid = focused && (focused == grid || grid->isAncestorOf(focused));
            close(seen);
            // A dialog still open when events next run is closed here, and the test fails.
            QWidget* dialog = seen.dialog->hWnd();
            QTimer::singleShot(0, dialog, [&closed, dialog] {
                if (dialog->isVisible()) {
                    closed = false;
                    dialog->close();
                }
            });
        });
        EXPECT_EQ(result, 0) << name;
        EXPECT_TRUE(focusInGrid) << name;
        EXPECT_TRUE(closed) << name;
    }
}

// Closing the dialog while "Run" waits for the page ends the job: nothing is previewed or
// printed, no error comes up, and MAIN returns as after any close.
TEST_F(Main, ClosingTheDialogWhileRunWaitsEndsTheJob) {
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
        {"Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the close button or Alt+F4", [](QWidget* dialog) { dialog->close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        browser->setReadyStates({QStringLiteral("loading")}); // the page never completes
        browser->commands.clear();
        testing_errors::ErrorAnswers errors({rt::Action::Default});
        bool jobEnded = false;
        QElapsedTimer clock;
        const int result = runMain([&](Seen& seen) {
            QWidget* dialog = seen.dialog->hWnd();
            QWidget* run = seen.button->hWnd();
            // Closed from inside the wait's message run, as a key or click would be.
            QTimer::singleShot(100, dialog, [&, dialog] { close(dialog); });
            clock.start();
            QTest::mouseClick(run, Qt::LeftButton);
            jobEnded = true;
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(jobEnded);
        EXPECT_LT(clock.elapsed(), 2000) << "the job ends at the close, not at a time limit";
        EXPECT_TRUE(browser->commands.empty()) << "no preview or print command";
        EXPECT_TRUE(errors.errors.empty());
        EXPECT_FALSE(kit::mainLoopEnding()) << "the mark goes with the main loop";
    }
}

TEST_F(Main, RunIsNotStartedAgainWhileThePreviewWaits) {
    // The page takes a while to load; meanwhile Run is clicked again.
    browser->setReadyStates(
        {QStringLiteral("loading"), QStringLiteral("loading"), QStringLiteral("complete")});
    int navigatedDuringWait = -1;
    runMain([&](Seen& seen) {
        QWidget* run = seen.button->hWnd();
        QTimer::singleShot(200, run, [&, run] {
            QTest::mouseClick(run, Qt::LeftButton);
            navigatedDuringWait = static_cast<int>(browser->navigated.size());
        });
        QTest::mouseClick(run, Qt::LeftButton);
        // Finished: a new press runs it again.
        QTest::mouseClick(run, Qt::LeftButton);
        seen.dialog->hWnd()->close();
    });
    EXPECT_EQ(navigatedDuringWait, 1);
    EXPECT_EQ(browser->navigated.size(), 2u);
    EXPECT_EQ(browser->commands.size(), 2u);
}

} // namespace
