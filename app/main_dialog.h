#pragma once
// MAIN: the program's start procedure. It builds the one dialog, 90 % of the screen's width and
// height, with the title "Tarvelo   ***** Reportgenerator", the read-only grid of the placeholder
// table and the "Run" button, runs it until the user closes it, releases its fonts and returns 0.
//
//   On a 1920 x 1080 screen: dialog 1728 x 972; title at 20,20, 800 x 40; grid at 50,80,
//   1528 x 722; "Run" at 25,903, as wide as the text "Run" plus 30 and 52 high.

#include <string>
#include <vector>

namespace app {

// The arguments are not read. Returns 0 however the dialog ended; throws rt::QuitRequest when the
// error handler ends the program while the dialog is open (the fonts are then not released).
int MAIN(const std::vector<std::string>& arguments);

} // namespace app
