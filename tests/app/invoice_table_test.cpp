/*
 * Checks the invoice table builder in four ways. CHECK4PRN keeps or empties a cell by column
 * number, which is compared against COLUMN_MASK. INVOICELINES hands out a fresh list of 27 rows on
 * each call. INVOICETABLE turns the built-in rows into an exact byte string whose parts come from
 * expected_table.h. With no rows, or with odd field contents, the table is built from the same
 * pieces and each field is copied in as it stands.
 */
#include "app/invoice_page.h"
#include "tests/app/expected_table.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(Check4prn, KeepsColumnsOneToElevenAndEmptiesTheRest) {
    const std::string cell = "<th>Ico</th>\r\n";
    struct Case {
        int column;
        bool kept;
    };
    // Columns 12 and 16 fall on the mask's N positions, 17 lies past its 16 characters, and 0 and
    // -1 lie before it, so all five must give the empty string.
    const Case cases[] = {{1, true},   {10, true},  {11, true}, {12, false},
                          {16, false}, {17, false}, {0, false}, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(app::CHECK4PRN(c.column, cell), c.kept ? cell : "") << c.column;
    EXPECT_EQ(app::COLUMN_MASK, "JJJJJJJJJJJNNNNN");
}

TEST(InvoiceLines, AreThreeDistinctLinesNineTimesOverAndANewListEachCall) {
    std::vector<app::InvoiceLine> lines = app::INVOICELINES();
    ASSERT_EQ(lines.size(), 27u);
    const app::InvoiceLine umbrella = {"Clip2.jpg",   "Ombrellone 0006", "1", "9.00", "9.00",
                                       "08-Lug-2021", "08-Lug-2021",     "",  "0.00", "0.00"};
    const app::InvoiceLine lounger = {"Clip3.jpg",   "Lettino",     "1", "5.00", "5.00",
                                      "08-Lug-2021", "08-Lug-2021", "",  "0.00", "0.00"};
    const app::InvoiceLine deckChair = {"Clip4.jpg",   "Sdraio",      "2", "6.00", "6.00",
                                        "08-Lug-2021", "08-Lug-2021", "",  "0.00", "0.00"};
    // 27 rows in steps of three give nine groups, each of which must hold umbrella, lounger and
    // deck chair in that order.
    for (std::size_t index = 0; index < lines.size(); index += 3) {
        EXPECT_EQ(lines[index], umbrella) << index;
        EXPECT_EQ(lines[index + 1], lounger) << index;
        EXPECT_EQ(lines[index + 2], deckChair) << index;
    }

    // Changing and shortening the returned vector must not reach the next call: a second call
    // still gives 27 rows with the first one unchanged, so no shared list is handed out.
    lines[0][1] = "changed";
    lines.pop_back();
    const std::vector<app::InvoiceLine> again = app::INVOICELINES();
    EXPECT_EQ(again.size(), 27u);
    EXPECT_EQ(again[0], umbrella);
}

TEST(InvoiceTable, ForTheBuiltInLinesIsExactlyTheExpectedBytes) {
    // The pieces have the sizes that make up the page's table.
    EXPECT_EQ(expected::OPENING.size(), 43u);
    EXPECT_EQ(expected::HEADER_ROW.size(), 178u);
    EXPECT_EQ(expected::UMBRELLA_ROW.size(), 398u);
    EXPECT_EQ(expected::LOUNGER_ROW.size(), 390u);
    EXPECT_EQ(expected::DECK_CHAIR_ROW.size(), 389u);
    EXPECT_EQ(expected::CLOSING.size(), 9u);

    const std::string table = app::INVOICETABLE(app::INVOICELINES());
    EXPECT_EQ(table, expected::builtInTable());
    // 43 + 178 + 9 × (398 + 390 + 389) + 9 = 10,823, the opening, the header row, nine groups of
    // three rows and the closing.
    EXPECT_EQ(table.size(), 10'823u);

    // 337 CR LF pairs and no other CR or LF; no bracket that a key could be made of.
    std::size_t pairs = 0;
    // Each search starts two bytes past the last match, so pairs are counted without overlap; the
    // equal counts of CR and LF below then rule out any lone CR or LF.
    for (std::size_t at = table.find("\r\n"); at != std::string::npos;
         at = table.find("\r\n", at + 2))
        ++pairs;
    EXPECT_EQ(pairs, 337u);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\r'), 337);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 337);
    EXPECT_EQ(table.find_first_of("[]"), std::string::npos);
    EXPECT_EQ(table.back(), ' ');
}

TEST(InvoiceTable, WithoutLinesKeepsTheHeaderRow) {
    const std::string table = app::INVOICETABLE({});
    EXPECT_EQ(table, std::string(expected::OPENING) + std::string(expected::HEADER_ROW) +
                         std::string(expected::CLOSING));
    // 43 + 178 + 9 = 230: the header row stays even when there are no line rows.
    EXPECT_EQ(table.size(), 230u);
}

TEST(InvoiceTable, InsertsFieldsByteForByteWithoutEscaping) {
    const app::InvoiceLine line = {
        "a'b.jpg", "<i>Fish & \"Chips\"</i>", " 1 ", "\x80", "", "", "", "", "", "&amp;"};
    const std::string table = app::INVOICETABLE({line});
    const std::string row = "<tr>\r\n"
                            "<td class='mytd'><IMG SRC='beach/a'b.jpg' NAME='Grafik1' "
                            "ALIGN=BOTTOM WIDTH=20 HEIGHT=20 BORDER=0></td>\r\n"
                            "<td class='mytd'><b><i>Fish & \"Chips\"</i></b></td>\r\n"
                            "<td class='mytd'> 1 </td>\r\n"
                            "<td class='mytd'>\x80</td>\r\n"
                            "<td class='mytd'></td>\r\n"
                            "<td class='mytd'></td>\r\n"
                            "<td class='mytd'></td>\r\n"
                            "<td class='mytd'></td>\r\n"
                            "<td class='mytd'></td>\r\n"
                            "<td class='mytdr'>&amp;</td>\r\n"
                            "</tr>\r\n";
    EXPECT_EQ(table, std::string(expected::OPENING) + std::string(expected::HEADER_ROW) + row +
                         std::string(expected::CLOSING));
}

} // namespace
