#pragma once
// The invoice page: the built-in invoice lines, their HTML table through the column mask, and the
// assembly of the page from the template files with every placeholder replaced.
//
// All of it is byte work on 8-bit texts, with no conversion of code page, line ends or markup, and
// none of it needs a GUI (the library app_page uses the run-time only):
//
//   const std::string page = app::assemblePage(*app::PLACEHOLDERS());
//   // invoice1.htm + tablestyle.html + tablestart.html + the table + tablevelmo.html
//   // + "footer .htm", each key of the table replaced by its trimmed value

#include "rt/array.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One invoice line: image file, description, quantity, unit price, price for the quantity,
// from-date, to-date, days, discount, line total. Every field is text and reaches the page as it
// is. Field i (from 0) is shown in table column i + 1.
using InvoiceLine = std::array<std::string, 10>;

// One flag per table column, counted from 1: "J" shows the column, anything else leaves it out.
inline constexpr std::string_view COLUMN_MASK = "JJJJJJJJJJJNNNNN";

// The cell text unchanged when the mask's flag for `column` (counted from 1) is "J"; the empty
// text for any other flag, for a column above 16 and for one below 1.
//   CHECK4PRN(11, "<th>Ico</th>\r\n") == "<th>Ico</th>\r\n"     CHECK4PRN(12, "x") == ""
[[nodiscard]] std::string CHECK4PRN(int column, std::string_view text);

// The 27 built-in lines: three distinct lines, repeated nine times in the same order. Each call
// builds a new list.
[[nodiscard]] std::vector<InvoiceLine> INVOICELINES();

// The table text, from "<table class='table1' style='width:100%'>" through "</table> " (which
// ends in a blank and no line end): the header row, then one row per line in list order. Every
// header and line cell is put together with its line end (CR LF) and then passed through
// CHECK4PRN; the fields are inserted byte for byte, nothing escaped or trimmed. The "<tr>" and
// "</tr>" lines, the opening and the closing always stand. The 27 built-in lines give 10,823
// bytes; no lines give 230.
[[nodiscard]] std::string INVOICETABLE(const std::vector<InvoiceLine>& lines);

// The template files, in the order in which they are read, relative to the current directory.
// The invoice table goes between the third and the fourth. The fifth name has a blank before the
// dot.
inline constexpr std::array<std::string_view, 5> TEMPLATE_PATHS = {
    ".\\invoice\\invoice1.htm",    ".\\invoice\\tablestyle.html", ".\\invoice\\tablestart.html",
    ".\\invoice\\tablevelmo.html", ".\\invoice\\footer .htm",
};

// The page before it is written: templates 1 to 3 (MEMOREAD: a missing, unreadable or empty file
// gives nothing, one final 0x1A is dropped), the invoice table of the built-in lines, templates
// 4 and 5; then, row by row in the table's order, every occurrence of the row's key (element 0)
// replaced by its value (element 1) trimmed with ALLTRIM, as STRTRAN does. Each row works on the
// page as the rows before it left it. A row with fewer than two elements changes nothing.
[[nodiscard]] std::string assemblePage(const rt::Array& placeholders);

} // namespace app
