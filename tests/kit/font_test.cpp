/*
 * Checks kit::TFont as a shared, use-counted cache. TFont::New with equal attributes hands back
 * the same object and raises its count, End gives back one share, and once the last share is gone
 * a later request builds a fresh object. The tests also check that a negative height becomes the
 * pixel size, that the face name is read as Windows-1252, and that a TWindow given a font holds
 * its own share until the window is destroyed.
 */
#include "kit/font.h"
#include "kit/window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(Font, EqualRequestsShareOneUseCountedObject) {
    kit::TFont* dialogFont = kit::TFont::New("TAHOMA", 0, -18);
    kit::TFont* measuringFont = kit::TFont::New("TAHOMA", 0, -18);
    kit::TFont* titleFont = kit::TFont::New("TAHOMA", 0, -26);
    // Both -18 requests got one pointer, so its count of 2 is one share per New call.
    EXPECT_EQ(dialogFont, measuringFont);
    EXPECT_NE(dialogFont, titleFont);
    EXPECT_EQ(dialogFont->useCount(), 2);
    EXPECT_EQ(titleFont->useCount(), 1);

    // The object is shared, so ending measuringFont takes the count from 2 to 1, and dialogFont's
    // QFont must still be usable.
    measuringFont->End();
    EXPECT_EQ(dialogFont->useCount(), 1);
    EXPECT_EQ(dialogFont->hFont().pixelSize(), 18) << "still usable after one release";

    dialogFont->End();
    titleFont->End();
    // Both are gone, so a new request makes a new object with a fresh count.
    kit::TFont* again = kit::TFont::New("TAHOMA", 0, -18);
    // A count of 1 here shows that the earlier object really went at zero and was not revived with
    // its old count.
    EXPECT_EQ(again->useCount(), 1);
    again->End();
}

TEST(Font, AnyDifferingAttributeMakesAnotherFont) {
    // Each copy of base differs from it in one field only, so each difference alone must be enough
    // to make a separate font.
    kit::TFont::Attributes base{"TAHOMA", 0, -18};
    kit::TFont* plain = kit::TFont::New(base);
    kit::TFont::Attributes italic = base;
    italic.italic = true;
    kit::TFont::Attributes otherFace = base;
    otherFace.face = "Courier";
    kit::TFont* slanted = kit::TFont::New(italic);
    kit::TFont* courier = kit::TFont::New(otherFace);
    EXPECT_NE(plain, slanted);
    EXPECT_NE(plain, courier);
    EXPECT_TRUE(slanted->hFont().italic());
    for (kit::TFont* font : {plain, slanted, courier})
        font->End();
}

TEST(Font, HeightIsTheCharacterHeightAndAMissingFaceFallsBackToSans) {
    kit::TFont* font = kit::TFont::New("TAHOMA", 0, -26);
    // A height of -26 becomes a character height of 26 pixels.
    EXPECT_EQ(font->hFont().pixelSize(), 26);
    const QFontInfo resolved(font->hFont());
    // TAHOMA need not be installed, so only the fallback is checked: some face is resolved, and it
    // is not a monospace one.
    EXPECT_FALSE(resolved.family().isEmpty());
    EXPECT_NE(QFontInfo(font->hFont()).styleHint(), QFont::Monospace);
    font->End();
}

// The face is named as the program names everything it shows, in Windows-1252.
TEST(Font, TheFaceNameIsReadAsWindows1252) {
    // Read as Windows-1252, the byte 0xE9 is é and 0x80 is €; a Latin-1 reading would turn 0x80
    // into a control character.
    kit::TFont* font = kit::TFont::New("Caf\xE9 \x80 Sans", 0, -18);
    EXPECT_EQ(font->hFont().family(), QStringLiteral(u"Caf\u00e9 \u20ac Sans"));
    font->End();
}

TEST(Font, AWindowHoldsAShareOfItsFontUntilItGoes) {
    kit::TFont* font = kit::TFont::New("TAHOMA", 0, -18);
    {
        kit::TWindow window(new QWidget);
        // setFont takes a share of its own, so the count goes from 1 to 2; leaving the block
        // destroys the window, which gives that share back.
        window.setFont(font);
        EXPECT_EQ(font->useCount(), 2);
        EXPECT_EQ(window.hWnd()->font().pixelSize(), 18);
    }
    EXPECT_EQ(font->useCount(), 1);
    font->End();
}

} // namespace
