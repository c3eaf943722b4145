/*
 * Tests the kit's modal dialog together with its labels, bitmap buttons, grid and fonts. Fixture
 * structs build a dialog the way the program does. Each test arms whenModal with a callback that
 * inspects or drives the dialog once it is up, then calls Activate, which returns only after the
 * dialog closes. The callback must always end by closing the dialog, or Activate would not return.
 * The tests cover the dialog's size and window flags, centring, the ways of cancelling, font share
 * counts, the init action and focus, keyboard navigation, the help keys, the one-off idle tasks
 * and a quit thrown during init.
 */
#include "kit/btn_bmp.h"
#include "kit/dialog.h"
#include "kit/font.h"
#include "kit/say.h"
#include "kit/system.h"
#include "kit/xbrowse.h"
#include "rt/array.h"
#include "rt/error.h"
#include "tests/gui_helpers.h"

#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWhatsThis>
#include <gtest/gtest.h>

namespace {

using gui_test::whenModal;

constexpr std::uint32_t kWhite = 16777215;
constexpr std::uint32_t kRed = 4923071;

// A dialog with a label and two buttons, as the program builds its own.
struct SmallDialog {
    // The fractional defaults test rounding: 640.6 by 480.9 gives a 640 by 480 inner area, while
    // nHeight keeps a fractional value.
    explicit SmallDialog(double width = 640.6, double height = 480.9)
        : font(kit::TFont::New("TAHOMA", 0, -18)), dialog(width, height, font) {
        say = kit::TSay::New(
            20, 20, [] { return std::string("Title"); }, &dialog, font, 300, 40);
        // Both buttons have empty actions; only their focus and keys are tested.
        first = kit::TBtnBmp::New(
            100, 25, 80, 52, [] {}, &dialog, "One", kWhite, kRed);
        second = kit::TBtnBmp::New(
            200, 25, 80, 52, [] {}, &dialog, "Two", kWhite, kRed);
    }
    // End gives back this struct's share of the font; the font test below shows the shares are
    // counted.
    ~SmallDialog() { font->End(); }

    kit::TFont* font;
    kit::TDialog dialog;
    std::shared_ptr<kit::TSay> say;
    std::shared_ptr<kit::TBtnBmp> first;
    std::shared_ptr<kit::TBtnBmp> second;
};

TEST(Dialog, IsAFixedPopUpWithHelpAndCloseButtonsAndNoCaptionText) {
    SmallDialog small;
    QWidget* window = small.dialog.hWnd();
    EXPECT_EQ(window->size(), QSize(640, 480)) << "the inner area, rounded down once";
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "it cannot be resized";
    // The window is 480 pixels high, but nHeight reads 481.9 for a requested 480.9, so the two
    // must not be used in place of each other.
    EXPECT_DOUBLE_EQ(small.dialog.nHeight(), 481.9);

    EXPECT_EQ(window->windowType(), Qt::Dialog) << "a dialog to the window manager";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Trimming makes a caption of spaces count as empty.
    EXPECT_TRUE(window->windowTitle().trimmed().isEmpty()) << "no text in the caption";

    // The window background takes the button colours, so the dialog and its buttons share one face
    // colour and one text colour.
    const QPalette& colours = window->palette();
    EXPECT_EQ(colours.color(QPalette::Window), colours.color(QPalette::Button));
    EXPECT_EQ(colours.color(QPalette::WindowText), colours.color(QPalette::ButtonText));
    EXPECT_EQ(window->font(), small.font->hFont());
    // Building a dialog makes it the default parent; the idle test reaches the running dialog this
    // way.
    EXPECT_EQ(kit::defaultParent(), &small.dialog);
}

// Each requested size is 90 per cent of its screen: 1728 by 972 for 1920 by 1080, and 1229.4 by
// 691.2 for 1366 by 768. The frame is read inside the callback, after the window manager's frame
// is added, so the check covers the whole window rather than the inner area.
TEST(Dialog, CentresItsWholeWindowOnTheScreen) {
    struct Case {
        QSize screen;
        double width, height;
    };
    for (const Case& c : {Case{{1920, 1080}, 1728, 972}, Case{{1366, 768}, 1229.4, 691.2}}) {
        kit::overrideScreenSize(c.screen);
        SmallDialog small(c.width, c.height);
        QPoint where;
        QSize frame;
        whenModal([&](QWidget* dialog) {
            where = dialog->frameGeometry().topLeft();
            frame = dialog->frameGeometry().size();
            dialog->close();
        });
        small.dialog.Activate(true, {});
        const QRect screen = kit::screenRect();
        // Each half is rounded down on its own: a frame 1730 wide on a 1920 screen gives 960 - 865
        // = 95.
        EXPECT_EQ(where, screen.topLeft() + QPoint(c.screen.width() / 2 - frame.width() / 2,
                                                   c.screen.height() / 2 - frame.height() / 2))
            << c.screen.width();
    }
    // Clearing the override returns the real screen size to the tests that follow.
    kit::overrideScreenSize({});
}

TEST(Dialog, EveryWayOfClosingEndsItWithTheCancelResult) {
    // The close button, Alt+F4 and the system menu all arrive as a close request, so a single case
    // covers all three.
    const std::vector<std::pair<const char*, std::function<void(SmallDialog&, QWidget*)>>> ways = {
        {"Esc on the first button",
         [](SmallDialog& s, QWidget*) { QTest::keyClick(s.first->hWnd(), Qt::Key_Escape); }},
        {"Esc on the second button",
         [](SmallDialog& s, QWidget*) { QTest::keyClick(s.second->hWnd(), Qt::Key_Escape); }},
        {"the close button, Alt+F4 or the system menu",
         [](SmallDialog&, QWidget* d) { d->close(); }},
    };
    for (const auto& [name, close] : ways) {
        SmallDialog small;
        whenModal([&small, &close](QWidget* dialog) { close(small, dialog); });
        // An empty init action is passed, so the dialog chooses its own focus.
        EXPECT_EQ(small.dialog.Activate(true, {}), kit::TDialog::kCancelled) << name;
        EXPECT_EQ(small.dialog.hWnd(), nullptr) << name << ": the window is destroyed";
        EXPECT_EQ(small.first->hWnd(), nullptr) << name << ": and its controls with it";
    }
}

// The title font goes only to the label, so it gets no share from the dialog or the button.
TEST(Dialog, ControlsGiveBackTheirFontSharesWhenTheWindowCloses) {
    kit::TFont* font = kit::TFont::New("TAHOMA", 0, -18);
    kit::TFont* title = kit::TFont::New("TAHOMA", 0, -26);
    {
        kit::TDialog dialog(400, 300, font);
        kit::TSay::New(
            20, 20, [] { return std::string("Title"); }, &dialog, title, 300, 40);
        kit::TBtnBmp::New(
            100, 25, 80, 52, [] {}, &dialog, "Run", kWhite, kRed);
        EXPECT_EQ(font->useCount(), 3) << "ours, the dialog's and the button's";
        EXPECT_EQ(title->useCount(), 2) << "ours and the label's";
        whenModal([](QWidget* window) { window->close(); });
        dialog.Activate(true, {});
        // The counts drop to 1 once Activate returns, while the dialog object is still in scope,
        // so closing the window gives back the dialog's share as well as its controls' shares.
        EXPECT_EQ(font->useCount(), 1);
        EXPECT_EQ(title->useCount(), 1);
    }
    // These End calls give back the shares the test took with New.
    font->End();
    title->End();
}

// Runs the dialog with the init action and answers the widget that has the focus once it is up.
QWidget* focusAtOpen(SmallDialog& small, const std::function<bool()>& init) {
    // focused stays null if no widget holds the focus when the dialog is up.
    QWidget* focused = nullptr;
    whenModal([&](QWidget* dialog) {
        // SetFocus only posts its request, so events run once before the focus widget is read.
        QApplication::processEvents();
        focused = QApplication::focusWidget();
        dialog->close();
    });
    small.dialog.Activate(true, init);
    return focused;
}

TEST(Dialog, InitRunsBeforeTheDialogIsShownAndChoosesTheFocus) {
    // Answering true lets the dialog focus its first control that takes the focus.
    {
        SmallDialog small;
        const QWidget* first = small.first->hWnd();
        // The flag starts true, so an init that never runs fails the check instead of passing it.
        bool visibleDuringInit = true;
        EXPECT_EQ(focusAtOpen(small,
                              [&] {
                                  visibleDuringInit = small.dialog.hWnd()->isVisible();
                                  return true;
                              }),
                  first)
            << "the label takes no focus";
        EXPECT_FALSE(visibleDuringInit);
    }
    // Answering false keeps the focus that the init action asked for.
    {
        SmallDialog small;
        const QWidget* second = small.second->hWnd();
        EXPECT_EQ(focusAtOpen(small,
                              [&] {
                                  // SetFocus is posted, yet its choice survives because returning
                                  // false tells the dialog not to focus its first control.
                                  small.second->SetFocus();
                                  return false;
                              }),
                  second);
    }
}

TEST(Dialog, TabAndTheArrowKeysOnAButtonFollowTheCreationOrder) {
    SmallDialog small;
    QWidget* first = small.first->hWnd();
    QWidget* second = small.second->hWnd();
    // Results are collected here and checked after Activate returns, because a failing ASSERT
    // inside the callback would return before close and leave the dialog running for ever.
    std::vector<std::pair<const char*, bool>> checks;
    whenModal([&](QWidget* dialog) {
        first->setFocus();
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* expected,
                               const char* name) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            checks.emplace_back(name, QApplication::focusWidget() == expected);
        };
        press(Qt::Key_Tab, Qt::NoModifier, second, "Tab");
        press(Qt::Key_Backtab, Qt::ShiftModifier, first, "Shift+Tab");
        press(Qt::Key_Down, Qt::NoModifier, second, "Down");
        press(Qt::Key_Up, Qt::NoModifier, first, "Up");
        press(Qt::Key_Right, Qt::NoModifier, second, "Right");
        press(Qt::Key_Left, Qt::NoModifier, first, "Left");
        dialog->close();
    });
    small.dialog.Activate(true, {});
    // Six entries prove that the callback ran through to the end.
    ASSERT_EQ(checks.size(), 6u);
    for (const auto& [name, ok] : checks)
        EXPECT_TRUE(ok) << name;
}

// The program's dialog in small: a grid and a button, the two controls that take the focus.
struct GridAndButtonDialog {
    // The grid is built from designated fields with one row of data, then created by
    // CreateFromCode; the button's action counts presses.
    GridAndButtonDialog() : font(kit::TFont::New("TAHOMA", 0, -18)), dialog(640, 480, font) {
        grid = kit::XBROWSENEW({.parent = &dialog,
                                .top = 20,
                                .left = 20,
                                .width = 400,
                                .height = 200,
                                .headers = {"Key", "Value"},
                                .widths = {150, 200},
                                .data = rt::newArray({{"[date]", "29-07-2021"}})})
                   ->CreateFromCode();
        button = kit::TBtnBmp::New(
            100, 250, 80, 52, [this] { ++presses; }, &dialog, "Run", kWhite, kRed);
    }
    ~GridAndButtonDialog() { font->End(); }

    // presses stays 0 unless the button's action runs; the help test depends on this to show that
    // a click in help mode presses nothing.
    int presses = 0;

    kit::TFont* font;
    kit::TDialog dialog;
    std::shared_ptr<kit::TXBrowse> grid;
    std::shared_ptr<kit::TBtnBmp> button;
};

// Each case opens the fixture, asks for help on one control and catches the stop box with a nested
// whenModal. After accepting the box, a timer gives it time to close and any second box time to
// appear, then records the help mode and any extra modal dialogs, reactivates the dialog, and
// checks that Esc on the focused control still ends it.
TEST(Dialog, TheHelpKeysShowTheStopBoxFromEveryControlAndTheDialogGoesOn) {
    using Ask = std::function<void(QWidget * focused)>;
    const Ask f1 = [](QWidget* focused) { QTest::keyClick(focused, Qt::Key_F1); };
    const Ask shiftF1ThenClick = [](QWidget* focused) {
        QTest::keyClick(focused, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
        QTest::mouseClick(focused, Qt::LeftButton);
    };
    const Ask f1Twice = [](QWidget* focused) {
        QTest::keyClick(focused, Qt::Key_F1);
        QTest::keyClick(focused, Qt::Key_F1);
    };
    const Ask helpButtonThenClick = [](QWidget* focused) {
        QWhatsThis::enterWhatsThisMode(); // what the caption's help button does
        QTest::mouseClick(focused, Qt::LeftButton);
    };
    const Ask shiftF1ThenF1 = [](QWidget* focused) {
        QTest::keyClick(focused, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(focused, Qt::Key_F1);
    };
    struct Case {
        const char* name;
        bool onGrid; // else on the button
        Ask ask;
    };
    const std::vector<Case> cases = {
        // F1 asks at once; Shift+F1 enters the help mode and the click asks.
        {"F1 on the grid", true, f1},
        {"F1 on the button", false, f1},
        {"Shift+F1 and a click on the grid", true, shiftF1ThenClick},
        {"Shift+F1 and a click on the button", false, shiftF1ThenClick},
        {"the help button and a click on the grid", true, helpButtonThenClick},
        // A second F1 before the box is up adds no second box.
        {"F1 twice on the grid", true, f1Twice},
        // F1 in the help mode answers at once and ends the mode.
        {"Shift+F1 and F1 on the button", false, shiftF1ThenF1},
    };
    for (const Case& c : cases) {
        GridAndButtonDialog fixture;
        QWidget* control = c.onGrid ? fixture.grid->hWnd() : fixture.button->hWnd();
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // These start at the values the checks reject, so a callback or timer that never ran fails
        // the test.
        bool helpModeAfterBox = true;
        int moreBoxes = 0;
        QWidget* focusAfterBox = nullptr;
        bool escapeClosed = false;
        whenModal([&](QWidget* dialog) {
            control->setFocus();
            c.ask(control);
            whenModal(
                [&, dialog](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    ASSERT_NE(message, nullptr);
                    title = message->windowTitle();
                    text = message->text();
                    icon = message->icon();
                    message->accept();
                    // The timer uses the dialog as its context, so it is dropped if the dialog is
                    // destroyed before it fires.
                    QTimer::singleShot(50, dialog, [&, dialog] {
                        helpModeAfterBox = QWhatsThis::inWhatsThisMode();
                        while (auto* more =
                                   qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                            // The loop stops at the main dialog, or after four extra boxes, so a
                            // box that ignores reject cannot keep it looping.
                            if (more == dialog || ++moreBoxes > 3)
                                break;
                            more->reject();
                        }
                        // The window manager activates the dialog again.
                        QApplication::setActiveWindow(dialog);
                        focusAfterBox = QApplication::focusWidget();
                        if (focusAfterBox)
                            QTest::keyClick(focusAfterBox, Qt::Key_Escape);
                        escapeClosed = !dialog->isVisible();
                        // The dialog is closed here even if Esc failed, so Activate still returns
                        // and the checks can report the failure.
                        dialog->close();
                    });
                },
                dialog);
        });
        EXPECT_EQ(fixture.dialog.Activate(true, {}), kit::TDialog::kCancelled) << c.name;
        EXPECT_EQ(title, "Attention") << c.name;
        EXPECT_EQ(text, "No Help file defined with SetHelpFile()") << c.name;
        EXPECT_EQ(icon, QMessageBox::Critical) << c.name;
        EXPECT_FALSE(helpModeAfterBox) << c.name;
        EXPECT_EQ(moreBoxes, 0) << c.name << ": one box";
        EXPECT_EQ(focusAfterBox, control) << c.name << ": the focus stays where it was";
        EXPECT_TRUE(escapeClosed) << c.name << ": and Esc still ends the dialog";
        EXPECT_EQ(fixture.presses, 0) << c.name << ": the click in the help mode presses nothing";
    }
}

// Counts the paint events of the windows it watches.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning the base result lets every paint event go on to the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Two dialogs are run in turn to show that the registered task runs only for the first. Each
// dialog closes 50 ms after it is up, which leaves time to paint and reach idle.
TEST(Dialog, RunsTheFirstIdleTasksOnceAfterTheFirstDialogIsShown) {
    int runs = 0;
    bool shownWhenRun = false;
    int paintsWhenRun = 0;
    PaintCounter paints;
    kit::whenFirstDialogIdle([&] {
        ++runs;
        // Building the dialog made it the default parent, so this reads the dialog that is
        // running.
        shownWhenRun = kit::defaultParent()->hWnd()->isVisible();
        paintsWhenRun = paints.count;
    });
    for (int dialogs = 0; dialogs < 2; ++dialogs) {
        SmallDialog small;
        small.dialog.hWnd()->installEventFilter(&paints);
        whenModal([](QWidget* dialog) { QTimer::singleShot(50, dialog, &QWidget::close); });
        small.dialog.Activate(true, {});
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownWhenRun);
    EXPECT_GE(paintsWhenRun, 1) << "the window is painted before the idle work starts";
}

TEST(Dialog, AQuitDuringInitLeavesActivateWithoutRunningTheDialog) {
    // Nothing closes this dialog: had it run, the test would hang.
    SmallDialog small;
    // The exception leaves Activate before the dialog is run, and the window is destroyed on the
    // way out.
    EXPECT_THROW(small.dialog.Activate(true, []() -> bool { throw rt::QuitRequest{}; }),
                 rt::QuitRequest);
    EXPECT_EQ(small.dialog.hWnd(), nullptr);
}

} // namespace
