#pragma once
// REPORT: the work behind the "Run" button.

namespace kit {
class TXBrowse;
}

namespace app {

// The work of "Run": assembles the page from the grid's placeholder table in its current row
// order, writes it as "index.html" into the executable's folder (CFILEPATH of GETMODULEFILENAME),
// followed by 0x1A, previews that file with PRINTHTML(path, 1, true) and asks the grid to take
// the focus back. A page that cannot be written raises a run-time error naming the path and the
// reason: Retry writes again, Default goes on to the preview of whatever the path holds.
//   On /opt/invoice/bin/invoice-report: writes and previews /opt/invoice/bin/index.html.
void REPORT(kit::TXBrowse& grid);

} // namespace app
