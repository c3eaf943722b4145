#include "rt/ascii.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

// The same answers under any locale: checked under the current one, and under single-byte
// locales whose toupper maps more than a-z, where the system has them.
void expectAsciiRules() {
    struct Letter {
        char byte;
        char upper;
    };
    const Letter letters[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {'i', 'I'},
        {'A', 'A'},
        {'Z', 'Z'},
        // Neighbours of the letters and other ASCII bytes.
        {'`', '`'},
        {'{', '{'},
        {'@', '@'},
        {'[', '['},
        {'1', '1'},
        {'\0', '\0'},
        // Bytes from 0x80 up: e acute in Latin-1, the dotless i of ISO-8859-9 (y acute in
        // Latin-1), the euro sign of Windows-1252, the last byte.
        {'\xe9', '\xe9'},
        {'\xfd', '\xfd'},
        {'\x80', '\x80'},
        {'\xff', '\xff'},
    };
    for (const Letter& letter : letters)
        EXPECT_EQ(rt::asciiUpper(letter.byte), letter.upper)
            << static_cast<int>(static_cast<unsigned char>(letter.byte));

    EXPECT_EQ(rt::asciiUpper("dbfntx"), "DBFNTX");
    EXPECT_EQ(rt::asciiUpper("caf\xe9 i\xfd\0x"s), "CAF\xe9 I\xfd\0X"s);
    EXPECT_EQ(rt::asciiUpper(""), "");

    struct Pair {
        std::string a;
        std::string b;
        bool equal;
    };
    const Pair pairs[] = {
        {"PrintHtml", "PRINTHTML", true},
        {"check4prn", "CHECK4PRN", true},
        {"i", "I", true},
        {"", "", true},
        {"a\0b"s, "A\0B"s, true},
        {"MAIN", "MAIN ", false},
        {"MAIN", "MAI", false},
        {"\xe9", "\xc9", false}, // e acute and E acute in Latin-1: not ASCII letters
        {"\xfd", "\xdd", false}, // dotless i and dotted capital I in ISO-8859-9
        {"i", "\xdd", false},
        {"\xfd", "I", false},
        {"[", "{", false},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(rt::equalIgnoringAsciiCase(pair.a, pair.b), pair.equal)
            << pair.a << " " << pair.b;
        EXPECT_EQ(rt::equalIgnoringAsciiCase(pair.b, pair.a), pair.equal)
            << pair.b << " " << pair.a;
    }
}

TEST(Ascii, OnlyTheLettersAToZHaveACaseWhateverTheLocale) {
    expectAsciiRules();
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"tr_TR.ISO-8859-9", "tr_TR", "de_DE.ISO-8859-1", "C.UTF-8"}) {
        if (!std::setlocale(LC_CTYPE, locale))
            continue;
        SCOPED_TRACE(locale);
        expectAsciiRules();
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

} // namespace
