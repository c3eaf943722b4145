/*
 * Checks kit::TSay::New, which makes a one-line QLabel inside a TWindow from a text callback, a
 * position, a font, a width and a height. The label keeps the size it was given even past its
 * parent's edge, shows the Windows-1252 text as plain text, and holds a share of the font that is
 * given back when the parent window is deleted.
 */
#include "kit/font.h"
#include "kit/say.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(Say, ShowsOneLineAtTheTopLeftTakingNoFocus) {
    kit::TWindow window(new QWidget);
    window.hWnd()->resize(400, 100); // narrower than the label, which is cut off at the edge
    kit::TFont* font = kit::TFont::New("TAHOMA", 0, -26);
    const auto say = kit::TSay::New(
        20.9, 20, [] { return std::string("Total \x80  20 & more"); }, &window, font, 800, 40.5);
    auto* label = qobject_cast<QLabel*>(say->hWnd());
    ASSERT_NE(label, nullptr);

    // The text is plain, so & is shown as it is rather than being read as markup.
    EXPECT_EQ(label->text(), QString::fromUtf8("Total €  20 & more"));
    EXPECT_EQ(label->geometry(), QRect(20, 20, 800, 40)) << "keeps its width past the window";
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(label->wordWrap());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label->font(), font->hFont());
    EXPECT_EQ(font->useCount(), 2);

    // Deleting the parent widget also deletes the label in it, and that gives back the font share
    // taken by New.
    delete window.hWnd();
    EXPECT_EQ(font->useCount(), 1) << "the share goes with the label's window";
    font->End();
}

} // namespace
