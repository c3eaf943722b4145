#include "app/invoice_page.h"
#include "rt/call_stack.h"
#include "rt/file_io.h"
#include "rt/text_replace.h"
#include "rt/text_trim.h"

namespace app {

std::string assemblePage(const rt::Array& placeholders) {
    rt::ProcedureScope scope("assemblePage");
    const std::vector<InvoiceLine> lines = INVOICELINES();

    // Every piece is in hand before the page is joined, so that the page takes one allocation of
    // its final size and a large template is copied only once.
    std::array<std::string, 6> pieces;
    pieces[0] = rt::MEMOREAD(TEMPLATE_PATHS[0]);
    pieces[1] = rt::MEMOREAD(TEMPLATE_PATHS[1]);
    pieces[2] = rt::MEMOREAD(TEMPLATE_PATHS[2]);
    pieces[3] = INVOICETABLE(lines);
    pieces[4] = rt::MEMOREAD(TEMPLATE_PATHS[3]);
    pieces[5] = rt::MEMOREAD(TEMPLATE_PATHS[4]);

    std::size_t size = 0;
    for (const std::string& piece : pieces)
        size += piece.size();
    // A quarter more room for values longer than their keys: with it, the page and the second
    // buffer of the substitution keep their allocations through all rows. Room that is never
    // written costs address space only.
    std::string page;
    page.reserve(size + size / 4);
    for (std::string& piece : pieces) {
        page += piece;
        std::string().swap(piece);
    }

    // Two buffers serve all rows: each pass builds into the scratch buffer and swaps.
    std::string scratch;
    scratch.reserve(page.capacity());
    for (std::size_t row = 0; row < placeholders.size(); ++row) {
        const rt::Row& pair = placeholders[row];
        if (pair.size() >= 2)
            rt::replaceAll(page, pair[0], rt::ALLTRIM(pair[1]), scratch);
    }
    return page;
}

} // namespace app
