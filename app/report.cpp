#include "app/report.h"

#include "app/invoice_page.h"
#include "app/page_file.h"
#include "app/print_html.h"
#include "kit/system.h"
#include "kit/xbrowse.h"
#include "rt/call_stack.h"

namespace app {

void REPORT(kit::TXBrowse& grid) {
    rt::ProcedureScope scope("REPORT");
    const std::string path =
        kit::CFILEPATH(kit::GETMODULEFILENAME(kit::GETINSTANCE())) + "index.html";
    const std::string page = assemblePage(*grid.aArrayData());
    // The page stays held against the other copies of the program until the browser has read
    // it; a close that fails then changes nothing that was shown.
    if (std::optional<rt::FileHandle> held = writePageFile(path, page))
        printHtml(path, 1, true, [&held] { (void)held->close(); });
    grid.SetFocus();
}

} // namespace app
