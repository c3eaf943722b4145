/*
 * Tests how kit controls join the window that owns them and how they leave it. Field, the smallest
 * TControl, can only be built through New, which passes a fresh shared_ptr to join so that the
 * window's list holds the same object the test holds. The tests check list order, focus requests
 * that are posted rather than carried out at once, the focus record the window keeps, the deferred
 * closing of a widget after End, and the null link a control reads once its window is destroyed.
 * The focus tests show the window and make it active first, because Qt gives keyboard focus only
 * to widgets in the active window.
 */
#include "kit/control.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The smallest control: a line edit in the parent window.
class Field : public kit::TControl {
public:
    // The constructor is private, so every Field goes through join; the tests compare aControls()
    // entries with the pointer returned here, so join hands back the object it listed.
    static std::shared_ptr<Field> New(kit::TWindow* parent) {
        return join(std::shared_ptr<Field>(new Field(parent)));
    }

private:
    // The line edit is made a child of the parent's widget, which the first test checks through
    // parentWidget().
    explicit Field(kit::TWindow* parent) : TControl(parent, new QLineEdit(parent->hWnd())) {}
};

TEST(Control, JoinsItsParentInCreationOrder) {
    kit::TWindow window(new QWidget);
    const auto first = Field::New(&window);
    const auto second = Field::New(&window);
    ASSERT_EQ(window.aControls().size(), 2u);
    EXPECT_EQ(window.aControls()[0], first);
    EXPECT_EQ(window.aControls()[1], second);
    EXPECT_EQ(first->hWnd()->parentWidget(), window.hWnd());
    EXPECT_EQ(first->oWnd(), &window);
}

// The first processEvents settles the starting focus on first. SetFocus on second only posts a
// request, so focus and focusRecord change only after the next processEvents.
TEST(Control, SetFocusTakesEffectWhenEventsNextRun) {
    kit::TWindow window(new QWidget);
    const auto first = Field::New(&window);
    const auto second = Field::New(&window);
    window.hWnd()->show();
    QApplication::setActiveWindow(window.hWnd());
    first->hWnd()->setFocus();
    QApplication::processEvents();

    second->SetFocus();
    EXPECT_TRUE(first->hWnd()->hasFocus()) << "the request is posted, not carried out at once";
    QApplication::processEvents();
    EXPECT_TRUE(second->hWnd()->hasFocus());
    EXPECT_EQ(window.focusRecord(), second.get());
}

TEST(Control, EndLeavesTheListClearsTheFocusRecordAndClosesLater) {
    kit::TWindow window(new QWidget);
    const auto other = Field::New(&window);
    auto ended = Field::New(&window);
    window.hWnd()->show();
    QApplication::setActiveWindow(window.hWnd());
    ended->hWnd()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(window.focusRecord(), ended.get());

    // A weak_ptr watches the object without keeping it alive, so the end of the test can tell
    // whether End left any other owner.
    const std::weak_ptr<Field> watch = ended;
    ended->End();
    EXPECT_EQ(window.aControls(), std::vector<std::shared_ptr<kit::TControl>>{other});
    EXPECT_EQ(window.focusRecord(), nullptr);
    EXPECT_NE(ended->hWnd(), nullptr) << "the widget closes only when the loop next runs";

    QApplication::processEvents();
    // A bare processEvents may not deliver deferred deletions, so they are sent explicitly before
    // hWnd is expected to read null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ended->hWnd(), nullptr);
    // End removed the window's reference, so the local ended is now the only owner and resetting
    // it frees the object.
    EXPECT_FALSE(watch.expired()) << "the object lives while someone keeps it";
    ended.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(Control, EndKeepsAFocusRecordThatNamesAnotherControl) {
    kit::TWindow window(new QWidget);
    const auto focused = Field::New(&window);
    const auto ended = Field::New(&window);
    window.hWnd()->show();
    QApplication::setActiveWindow(window.hWnd());
    focused->hWnd()->setFocus();
    QApplication::processEvents();

    // ended never had the focus, so End must leave the record that names focused.
    ended->End();
    EXPECT_EQ(window.focusRecord(), focused.get());
}

TEST(Control, ItsLinkToAParentThatIsGoneReadsNullAndEndStillWorks) {
    auto window = std::make_unique<kit::TWindow>(new QWidget);
    const auto ended = Field::New(window.get());
    const auto listed = Field::New(window.get());
    ended->End();
    ASSERT_EQ(ended->oWnd(), window.get());

    // Destroying the window while both controls still live shows that a control's link to its
    // window reads null afterwards, and that End then has no window to act on yet returns
    // normally.
    window.reset();
    // Both the ended control, which the window no longer lists, and one that it listed until it
    // went.
    EXPECT_EQ(ended->oWnd(), nullptr);
    EXPECT_EQ(listed->oWnd(), nullptr);
    // The window's widget took its child widgets with it, so the ended control's widget is gone
    // too.
    EXPECT_EQ(ended->hWnd(), nullptr);
    ended->End();
    listed->End();
}

// setDefaultParent keeps a link to the window that the window's destruction resets to null.
TEST(Window, DefaultParentIsClearedWhenItsWindowGoes) {
    {
        kit::TWindow window(new QWidget);
        kit::setDefaultParent(&window);
        EXPECT_EQ(kit::defaultParent(), &window);
    }
    EXPECT_EQ(kit::defaultParent(), nullptr);
}

} // namespace
