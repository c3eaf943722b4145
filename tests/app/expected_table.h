/*
 * Holds the expected table as string_view constants, one per piece, and builtInTable joins them
 * into the full text. Every row line ends in CRLF, and each data row has ten cells. The three row
 * kinds differ only in the image, the bold name, the quantity and the two price cells.
 */
#pragma once
// The invoice table of the 27 built-in lines, written out by hand piece by piece: the bytes that
// the table and page tests compare against.

#include <string>
#include <string_view>

namespace expected {

inline constexpr std::string_view OPENING = "<table class='table1' style='width:100%'>\r\n";

// Ten header cells, matching the ten cells of each data row.
inline constexpr std::string_view HEADER_ROW = "<tr>\r\n"
                                               "<th>Ico</th>\r\n"
                                               "<th>Descrizione</th>\r\n"
                                               "<th>Qt.</th>\r\n"
                                               "<th>Unit.</th>\r\n"
                                               "<th>ToxQt</th>\r\n"
                                               "<th>Dal</th>\r\n"
                                               "<th>Al</th>\r\n"
                                               "<th>Giorni</th>\r\n"
                                               "<th>Sconto</th>\r\n"
                                               "<th>Totale riga</th>\r\n"
                                               "</tr>\r\n";

// The image cell is split across two literals that the compiler joins, so it reads as one line
// with a single CRLF at its end.
inline constexpr std::string_view UMBRELLA_ROW =
    "<tr>\r\n"
    "<td class='mytd'><IMG SRC='beach/Clip2.jpg' NAME='Grafik1' ALIGN=BOTTOM WIDTH=20 HEIGHT=20 "
    "BORDER=0></td>\r\n"
    "<td class='mytd'><b>Ombrellone 0006</b></td>\r\n"
    "<td class='mytd'>1</td>\r\n"
    "<td class='mytd'>9.00</td>\r\n"
    "<td class='mytd'>9.00</td>\r\n"
    "<td class='mytd'>08-Lug-2021</td>\r\n"
    "<td class='mytd'>08-Lug-2021</td>\r\n"
    "<td class='mytd'></td>\r\n"
    "<td class='mytd'>0.00</td>\r\n"
    "<td class='mytdr'>0.00</td>\r\n"
    "</tr>\r\n";

inline constexpr std::string_view LOUNGER_ROW =
    "<tr>\r\n"
    "<td class='mytd'><IMG SRC='beach/Clip3.jpg' NAME='Grafik1' ALIGN=BOTTOM WIDTH=20 HEIGHT=20 "
    "BORDER=0></td>\r\n"
    "<td class='mytd'><b>Lettino</b></td>\r\n"
    "<td class='mytd'>1</td>\r\n"
    "<td class='mytd'>5.00</td>\r\n"
    "<td class='mytd'>5.00</td>\r\n"
    "<td class='mytd'>08-Lug-2021</td>\r\n"
    "<td class='mytd'>08-Lug-2021</td>\r\n"
    "<td class='mytd'></td>\r\n"
    "<td class='mytd'>0.00</td>\r\n"
    "<td class='mytdr'>0.00</td>\r\n"
    "</tr>\r\n";

// The only row with a quantity of 2; its fourth and fifth cells both hold 6.00, as the two price
// cells match in every row.
inline constexpr std::string_view DECK_CHAIR_ROW =
    "<tr>\r\n"
    "<td class='mytd'><IMG SRC='beach/Clip4.jpg' NAME='Grafik1' ALIGN=BOTTOM WIDTH=20 HEIGHT=20 "
    "BORDER=0></td>\r\n"
    "<td class='mytd'><b>Sdraio</b></td>\r\n"
    "<td class='mytd'>2</td>\r\n"
    "<td class='mytd'>6.00</td>\r\n"
    "<td class='mytd'>6.00</td>\r\n"
    "<td class='mytd'>08-Lug-2021</td>\r\n"
    "<td class='mytd'>08-Lug-2021</td>\r\n"
    "<td class='mytd'></td>\r\n"
    "<td class='mytd'>0.00</td>\r\n"
    "<td class='mytdr'>0.00</td>\r\n"
    "</tr>\r\n";

// Unlike every other piece, CLOSING ends with one blank and no CRLF, so a byte-for-byte comparison
// needs that trailing blank in the produced page too.
inline constexpr std::string_view CLOSING = "</table> ";

// Opening, header row, the three distinct rows nine times over, closing.
inline std::string builtInTable() {
    std::string table(OPENING);
    table += HEADER_ROW;
    // Nine passes of three rows give the 27 lines, in the order umbrella, lounger, deck chair.
    for (int repeat = 0; repeat < 9; ++repeat) {
        table += UMBRELLA_ROW;
        table += LOUNGER_ROW;
        table += DECK_CHAIR_ROW;
    }
    table += CLOSING;
    return table;
}

} // namespace expected
