/*
 * Tests the conversions between QString and Windows-1252 bytes, and between QString and the
 * system's text for paths. Every byte maps to one character and back, characters the code page
 * lacks become '?', and paths are decoded as UTF-8, not as the code page.
 */
#include "kit/codepage.h"

#include <gtest/gtest.h>

namespace {

// All 256 byte values give 256 characters, so no byte is dropped or merged, and converting back
// restores the same bytes.
TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString text = kit::fromWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(kit::toWindows1252(text), all);
}

TEST(Codepage, MapsTheWindowsCharacters) {
    struct Case {
        std::string bytes;
        QString text;
    };
    // The last case shows that an HTML entity is left as plain text, not turned into its
    // character.
    const Case cases[] = {
        {"\x80  20,000,-", QString::fromUtf8("€  20,000,-")},
        {"\x93quoted\x94", QString::fromUtf8("“quoted”")},
        {"\x8a\x9a\x9f", QString::fromUtf8("ŠšŸ")},
        {"caf\xe9", QString::fromUtf8("café")},
        {"&euro;2.900,00", QStringLiteral("&euro;2.900,00")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::fromWindows1252(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(kit::toWindows1252(c.text), c.bytes) << c.bytes;
    }
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Only the characters with no byte in the code page become '?'; the euro sign keeps its byte.
    EXPECT_EQ(kit::toWindows1252(QString::fromUtf8("Ω→€")), "??\x80");
}

// Names for the system cross as the file system names files, whatever letters they hold; the
// same bytes read as page data would name another file.
TEST(Codepage, PathsCrossAsTheFileSystemNamesThem) {
    const char* const paths[] = {
        "/home/M\xC3\xBCller Rossi/bin/index.html",                 // Latin
        "/srv/\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1/index.html", // Greek
        "/srv/\xE6\xBC\xA2\xE5\xAD\x97/index.html",                 // CJK
        "/tmp/a b #1 100% ?x &y/index.html",
    };
    for (const std::string path : paths) {
        const QString text = kit::fromSystemText(path);
        EXPECT_EQ(text, QString::fromUtf8(path.data(), qsizetype(path.size()))) << path;
        EXPECT_EQ(kit::toSystemText(text), path) << path;
    }
    // The same bytes read as Windows-1252 give a different string, so a path must not go through
    // the page conversion.
    EXPECT_NE(kit::fromWindows1252(paths[0]), kit::fromSystemText(paths[0]));
}

} // namespace
