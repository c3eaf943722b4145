#include "kit/codepage.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(kit::toWindows1252(QString::fromUtf8("Ω→€")), "??\x80");
}

} // namespace
