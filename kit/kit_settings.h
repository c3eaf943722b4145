#pragma once
// The kit's own process-wide defaults, set once at start-up: kinetic scrolling of grids, the
// number display and the colouring of the input field that holds the focus.

#include <QColor>
#include <optional>
#include <string>

namespace kit {

// Sets the default for kinetic (drag) scrolling of grids and returns the previous default
// (on at start). The grid class reads the default once, when the first grid of the run is made;
// later grids copy the class setting, so a change after that reaches no grid.
bool SETKINETIC(bool on);

// The default as it stands now.
[[nodiscard]] bool kineticDefault();

// How the kit writes numbers as display text. Texts are Windows-1252 bytes.
struct NumberFormat {
    char style = 'A';           // 'A', 'B', 'E' or 'I'
    bool thousands = false;     // separators between groups of thousands
    std::string currency = "$"; // the symbol wherever the kit adds a currency symbol
};

// The number display as it stands now; style "A" without separators and "$" at start.
[[nodiscard]] NumberFormat numberFormat();

// Sets the number display. The style letter is upper-cased and must be one of:
//   "A"  1,234,567.89   "$"       "B"  1,234,567.89   "\xA3" (pound sign)
//   "E"  1.234.567,89   "\x80"    "I"  12,34,567.89   "Rs."  (groups of two above the thousands)
// Without a currency symbol the style's own one is taken. Any other letter changes nothing.
void FWNUMFORMAT(char style, bool thousands, std::optional<std::string> currency = std::nullopt);

// Hands both arguments, unchanged, to FWNUMFORMAT.
void XBRNUMFORMAT(char style, bool thousands);

// A number as the kit displays it, rounded to the given decimals through the number display:
// with style "E" and separators on, numberToText(1234567.891, 2) == "1.234.567,89".
// Nothing in the program calls this: it shows no number (every cell of its grid is text). It is
// where the number display that start-up fixes with XBRNUMFORMAT takes effect, so that the
// setting governs the kit's one way of writing numbers for display instead of being a value
// that nothing reads.
[[nodiscard]] std::string numberToText(double value, int decimals);

// The colouring of the kit's input fields while they hold the focus: off at start, with the
// colour red 235, green 235, blue 145.
struct FocusColouring {
    bool on = false;
    QColor colour{235, 235, 145};
};

[[nodiscard]] FocusColouring focusColouring();

// Turns focus colouring on and leaves the colour as it is.
void SETGETCOLORFOCUS();

} // namespace kit
