/*
 * Holds the invoice's built-in lines and turns them into the HTML table text. One constant table,
 * COLUMNS, gives each field its header label and cell wrapper, with array index matching field
 * index. Every cell goes through CHECK4PRN, so the column mask decides which cells appear, while
 * the row tags always stay.
 */
#include "app/invoice_page.h"
#include "rt/call_stack.h"

namespace app {
namespace {

// Added after every tag line and cell, so changing it changes every byte count of the table.
constexpr std::string_view LINE_END = "\r\n";

// Entry i describes field i of InvoiceLine, shown as mask column i + 1.
struct Column {
    std::string_view header;      // the header cell's label
    std::string_view beforeField; // a line cell: the text before the field
    std::string_view afterField;  // a line cell: the text after the field
};

// The Ico cell puts its field into an image path, and the last column uses its own cell class.
constexpr std::array<Column, 10> COLUMNS = {{
    {"Ico", "<td class='mytd'><IMG SRC='beach/",
     "' NAME='Grafik1' ALIGN=BOTTOM WIDTH=20 HEIGHT=20 BORDER=0></td>"},
    {"Descrizione", "<td class='mytd'><b>", "</b></td>"},
    {"Qt.", "<td class='mytd'>", "</td>"},
    {"Unit.", "<td class='mytd'>", "</td>"},
    {"ToxQt", "<td class='mytd'>", "</td>"},
    {"Dal", "<td class='mytd'>", "</td>"},
    {"Al", "<td class='mytd'>", "</td>"},
    {"Giorni", "<td class='mytd'>", "</td>"},
    {"Sconto", "<td class='mytd'>", "</td>"},
    {"Totale riga", "<td class='mytdr'>", "</td>"},
}};

// Needed because std::string_view has no operator+; the pieces are appended in order into one
// string.
std::string concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

} // namespace

std::string CHECK4PRN(int column, std::string_view text) {
    rt::ProcedureScope scope("CHECK4PRN");
    // The range test comes before the index, so column 0 or 17 yields empty text rather than
    // reading outside the mask.
    const bool hasFlag = column >= 1 && static_cast<std::size_t>(column) <= COLUMN_MASK.size();
    // Column 11 reads mask[10], 'J', and is kept; column 12 reads mask[11], 'N', and is dropped.
    if (hasFlag && COLUMN_MASK[static_cast<std::size_t>(column) - 1] == 'J')
        return std::string(text);
    return {};
}

std::vector<InvoiceLine> INVOICELINES() {
    rt::ProcedureScope scope("INVOICELINES");
    const InvoiceLine distinct[] = {
        {"Clip2.jpg", "Ombrellone 0006", "1", "9.00", "9.00", "08-Lug-2021", "08-Lug-2021", "",
         "0.00", "0.00"},
        {"Clip3.jpg", "Lettino", "1", "5.00", "5.00", "08-Lug-2021", "08-Lug-2021", "", "0.00",
         "0.00"},
        {"Clip4.jpg", "Sdraio", "2", "6.00", "6.00", "08-Lug-2021", "08-Lug-2021", "", "0.00",
         "0.00"},
    };
    std::vector<InvoiceLine> lines;
    // 3 distinct lines times 9 repeats is 27, so the inserts never reallocate.
    lines.reserve(27);
    for (int repeat = 0; repeat < 9; ++repeat)
        lines.insert(lines.end(), std::begin(distinct), std::end(distinct));
    return lines;
}

std::string INVOICETABLE(const std::vector<InvoiceLine>& lines) {
    rt::ProcedureScope scope("INVOICETABLE");
    std::string table = concat({"<table class='table1' style='width:100%'>", LINE_END});

    table += concat({"<tr>", LINE_END});
    for (std::size_t index = 0; index < COLUMNS.size(); ++index) {
        // For "Ico" this gives "<th>Ico</th>\r\n", 14 bytes; the ten headers take 165 bytes.
        const std::string cell = concat({"<th>", COLUMNS[index].header, "</th>", LINE_END});
        table += CHECK4PRN(static_cast<int>(index) + 1, cell);
    }
    table += concat({"</tr>", LINE_END});

    for (const InvoiceLine& line : lines) {
        table += concat({"<tr>", LINE_END});
        for (std::size_t index = 0; index < COLUMNS.size(); ++index) {
            const Column& column = COLUMNS[index];
            const std::string cell =
                concat({column.beforeField, line[index], column.afterField, LINE_END});
            table += CHECK4PRN(static_cast<int>(index) + 1, cell);
        }
        table += concat({"</tr>", LINE_END});
    }

    // The closing tag takes a trailing blank and no CR LF.
    table += "</table> ";
    return table;
}

} // namespace app
