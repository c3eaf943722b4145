#include "app/report.h"

#include "app/invoice_page.h"
#include "app/print_html.h"
#include "kit/system.h"
#include "kit/xbrowse.h"
#include "rt/call_stack.h"
#include "rt/file_io.h"
#include "rt/result.h"

namespace app {
namespace {

// A page that cannot be written goes to the error handler, so nobody previews an old page as the
// new one: Retry writes again, Default goes on with whatever the path holds.
void writePage(const std::string& path, const std::string& page) {
    (void)rt::retryOnError([&] { return rt::writeFile(path, page); });
}

} // namespace

void REPORT(kit::TXBrowse& grid) {
    rt::ProcedureScope scope("REPORT");
    const std::string path =
        kit::CFILEPATH(kit::GETMODULEFILENAME(kit::GETINSTANCE())) + "index.html";
    const std::string page = assemblePage(*grid.aArrayData());
    writePage(path, page);
    PRINTHTML(path, 1, true);
    grid.SetFocus();
}

} // namespace app
