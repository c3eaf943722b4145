#include "app/main_dialog.h"

#include "app/placeholder_grid.h"
#include "app/placeholders.h"
#include "app/report.h"
#include "kit/btn_bmp.h"
#include "kit/dialog.h"
#include "kit/font.h"
#include "kit/say.h"
#include "kit/system.h"
#include "rt/call_stack.h"

namespace app {

int MAIN(const std::vector<std::string>&) {
    rt::ProcedureScope scope("MAIN");

    const double width = kit::GETSYSMETRICS(0) * 0.9;
    const double height = kit::GETSYSMETRICS(1) * 0.9;

    const std::string title = "Tarvelo   ***** Reportgenerator";
    kit::TFont* dialogFont = kit::TFont::New("TAHOMA", 0, -18);
    kit::TFont* measuringFont = kit::TFont::New("TAHOMA", 0, -18);
    kit::TFont* titleFont = kit::TFont::New("TAHOMA", 0, -26);

    const rt::ArrayRef table = PLACEHOLDERS();

    kit::TDialog dialog(width, height, dialogFont);
    kit::TSay::New(
        20, 20, [title] { return title; }, &dialog, titleFont, 800, 40);

    const std::shared_ptr<kit::TXBrowse> grid =
        PLACEHOLDERGRID(dialog, table, dialogFont, width, height);

    const double buttonLeft = 25;
    // The button's whole width, despite the name. The dialog has no window yet, so the text is
    // measured on the display.
    const int NPIXPERCHAR = kit::GETTEXTWIDTH(nullptr, "Run", measuringFont->hFont()) + 30;
    // White on red 191, green 30, blue 75.
    kit::TBtnBmp::New(
        dialog.nHeight() - 70, buttonLeft, NPIXPERCHAR, 52, [grid] { REPORT(*grid); }, &dialog,
        "Run", 16777215, 4923071);

    dialog.Activate(true, [grid] {
        grid->SetFocus();
        return false;
    });

    // The dialog and its controls have given back their shares; these are the last references.
    dialogFont->End();
    titleFont->End();
    measuringFont->End();
    return 0;
}

} // namespace app
