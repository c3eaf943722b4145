#include "kit/btn_bmp.h"
#include "kit/color.h"
#include "kit/font.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Color, WindowsValuesAreRedInTheLowByte) {
    struct Case {
        std::uint32_t value;
        QColor colour;
    };
    for (const Case& c : {Case{16777215, QColor(255, 255, 255)}, Case{4923071, QColor(191, 30, 75)},
                          Case{0x0000FF, QColor(255, 0, 0)}, Case{0x00FF00, QColor(0, 255, 0)},
                          Case{0xFF0000, QColor(0, 0, 255)}, Case{0xFF000000, QColor(0, 0, 0)}})
        EXPECT_EQ(kit::fromWindowsColor(c.value), c.colour) << c.value;
}

// A shown window with one button that counts its runs.
class Button : public testing::Test {
protected:
    void SetUp() override {
        font = kit::TFont::New("TAHOMA", 0, -18);
        window.setFont(font);
        button = kit::TBtnBmp::New(
            10.7, 25, 66.5, 52, [this] { action(); }, &window, "Run", 16777215, 4923071);
        window.hWnd()->resize(200, 200);
        window.hWnd()->show();
        QApplication::setActiveWindow(window.hWnd());
        button->hWnd()->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        button.reset();
        window.setFont(nullptr);
        font->End();
    }

    QWidget* widget() const { return button->hWnd(); }

    kit::TFont* font = nullptr;
    kit::TWindow window{new QWidget};
    std::shared_ptr<kit::TBtnBmp> button;
    std::function<void()> action = [this] { ++runs; };
    int runs = 0;
};

TEST_F(Button, TakesItsPlaceAndTheParentsFont) {
    EXPECT_EQ(widget()->geometry(), QRect(25, 10, 66, 52)) << "pixels, rounded down";
    EXPECT_EQ(widget()->font(), font->hFont());
    EXPECT_EQ(font->useCount(), 3) << "ours, the window's and the button's";
    EXPECT_TRUE(widget()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(widget()->isEnabled());

    // The prompt in white on the red background.
    const QImage image = widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(8, 26), QColor(191, 30, 75));
    bool white = false;
    for (int x = 0; x < image.width() && !white; ++x)
        white = image.pixelColor(x, 26) == QColor(255, 255, 255);
    EXPECT_TRUE(white) << "the prompt crosses the middle line";
}

TEST_F(Button, RunsOnAMouseReleaseOverIt) {
    QTest::mouseClick(widget(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    // Pressed on it and released elsewhere: nothing.
    QTest::mousePress(widget(), Qt::LeftButton);
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(runs, 1);

    // The right button does nothing.
    QTest::mouseClick(widget(), Qt::RightButton);
    EXPECT_EQ(runs, 1);
}

TEST_F(Button, RunsWhenEnterOrSpaceIsReleased) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const int before = runs;
        QTest::keyPress(widget(), key);
        EXPECT_EQ(runs, before) << key << ": not yet on the press";
        QTest::keyRelease(widget(), key);
        EXPECT_EQ(runs, before + 1) << key;
    }
    // A release without its press (the press went to another control) does nothing.
    QTest::keyRelease(widget(), Qt::Key_Space);
    EXPECT_EQ(runs, 3);
}

TEST_F(Button, IgnoresPressesWhileItsActionRuns) {
    // The action lets events run for a while, as a print job does; meanwhile the user clicks and
    // presses Space and Enter on the button.
    bool sawRunning = false;
    action = [&] {
        ++runs;
        sawRunning = button->running();
        QTimer::singleShot(10, [&] {
            QTest::mouseClick(widget(), Qt::LeftButton);
            QTest::keyClick(widget(), Qt::Key_Space);
            QTest::keyClick(widget(), Qt::Key_Return);
        });
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    };
    QTest::mouseClick(widget(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(button->running());

    // Once the action has finished, the button works again.
    action = [&] { ++runs; };
    QTest::mouseClick(widget(), Qt::LeftButton);
    EXPECT_EQ(runs, 2);
}

} // namespace
