/*
 * Pins down app::PLACEHOLDERS: the exact 17 key and value rows in their order, and the fact that
 * each call returns a table of its own. It also checks the rules every row keeps. Keys are
 * bracketed letters, distinct when case is ignored, and never contained in another key or in any
 * value. Values hold no brackets and no surrounding white space.
 */
#include "app/placeholders.h"
#include "rt/text_replace.h"
#include "rt/text_trim.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

// Casting to unsigned char keeps std::tolower defined for bytes above 127; the result lets keys be
// compared without regard to case.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(Placeholders, AreTheSeventeenBuiltInRowsInTheirOrder) {
    const rt::Array rows = {
        {"[YourCompanyName]", "R J Quarnby Company Pc"},
        {"[YourBusinessAddress]", "322 New Horizon Blvd"},
        {"[yourCity]", "Roma"},
        {"[yourCountry]", "WI"},
        {"[Postal]", "https://www.quarnby.example"},
        {"[CompanyName]", "Orla Fennick Associates"},
        {"[Address]", "20 S Pellow S"},
        {"[City]", "Milano"},
        {"[Country]", "AK"},
        {"[invoiceNr]", "98487112"},
        {"[date]", "29-07-2021"},
        {"[duedate]", "26-07-2021"},
        {"[notes]", "The seller is responsible for loading the goods onto the truck"},
        {"[total]", "\x80\x20\x20\x32\x30\x2C\x30\x30\x30\x2C\x2D"},
        {"[MyReport]", "Test Velmo"},
        {"[Textblock]", "Test Velmo"},
        {"[TOTALINVOICE]", "&euro;2.900,00"},
    };
    const rt::ArrayRef table = app::PLACEHOLDERS();
    EXPECT_EQ(*table, rows);
    // Both total values are checked by byte count as well, 11 and 14, so every escaped byte and
    // every character of the entity text must match.
    EXPECT_EQ((*table)[13][1].size(), 11u);
    EXPECT_EQ((*table)[16][1].size(), 14u);

    // Each call builds a table of its own.
    const rt::ArrayRef other = app::PLACEHOLDERS();
    EXPECT_NE(other.get(), table.get());
    (*other)[0][1] = "changed";
    EXPECT_EQ((*table)[0][1], "R J Quarnby Company Pc");
}

TEST(Placeholders, KeysAreDistinctBracketedWordsAndValuesSurviveTrimming) {
    const rt::ArrayRef table = app::PLACEHOLDERS();
    for (const rt::Row& row : *table) {
        const std::string& key = row[0];
        const std::string& value = row[1];
        // The range 6 to 21 runs from the shortest keys, such as "[City]", to the longest,
        // "[YourBusinessAddress]".
        EXPECT_GE(key.size(), 6u);
        EXPECT_LE(key.size(), 21u);
        EXPECT_EQ(key.front(), '[');
        EXPECT_EQ(key.back(), ']');
        EXPECT_TRUE(std::all_of(key.begin() + 1, key.end() - 1, [](unsigned char c) {
            return std::isalpha(c);
        })) << key;
        EXPECT_EQ(value.find_first_of("[]"), std::string::npos) << value;
        EXPECT_EQ(rt::ALLTRIM(value), value) << value;

        for (const rt::Row& other : *table) {
            if (&other == &row)
                continue;
            EXPECT_NE(lowerCase(key), lowerCase(other[0]));
            // No key's text may appear inside another row's key or value, so finding a key never
            // matches part of another row.
            EXPECT_EQ(other[0].find(key), std::string::npos) << key << " in " << other[0];
            EXPECT_EQ(other[1].find(key), std::string::npos) << key << " in " << other[1];
        }
    }

    // The web address is a scheme and a host, without path.
    const std::string& postal = (*table)[4][1];
    // Past the "://" no further slash may follow, so the address ends at the host.
    const std::size_t scheme = postal.find("://");
    ASSERT_NE(scheme, std::string::npos);
    EXPECT_EQ(postal.find('/', scheme + 3), std::string::npos);
}

} // namespace
