#pragma once
// REPORT: the work behind the "Run" button.

namespace kit {
class TXBrowse;
}

namespace app {

// The work of "Run": assembles the page from the grid's placeholder table in its current row
// order, writes it as "index.html" into the executable's folder (CFILEPATH of GETMODULEFILENAME),
// followed by 0x1A, previews that file with PRINTHTML(path, 1, true) and asks the grid to take
// the focus back. The page is written and held by writePageFile (page_file.h): other copies of
// the program that run from the same folder wait to write it until this copy's browser has read
// it, so that each previews its own page. A page that cannot be written raises a run-time error
// naming the path and the reason: Retry writes again, Default gives the run up, with no preview
// and nothing of the page left behind; the focus still goes back to the grid.
//   On /opt/invoice/bin/invoice-report: writes and previews /opt/invoice/bin/index.html.
void REPORT(kit::TXBrowse& grid);

} // namespace app
