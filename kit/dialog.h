#pragma once
// TDialog: the kit's dialog window. Positions and sizes are pixels; the inner area is
// width x height, real numbers that the dialog rounds down once (1229.4 x 691.2 -> 1229 x 691).
//
// The window is a fixed-size pop-up with a caption bar that shows no text, a help button and a
// close button, and no minimise or maximise button and no icon; it is painted in the button-face
// colour with button-text colour for text, and its whole window, frame included, is centred on
// the screen. Creating a dialog makes it the kit's default parent window.
//
// To an X11 window manager the window is a dialog (_NET_WM_WINDOW_TYPE_DIALOG) of one size
// (WM_NORMAL_HINTS minimum = maximum) whose Motif hints offer moving and closing but neither
// minimising nor maximising; a window manager that follows them draws neither button. Openbox
// draws both all the same (it lets no Motif hint remove a button): there the maximise button
// does nothing and the minimise button works. Only some window managers draw a help button,
// hence the help keys below.
//
//   kit::TDialog dialog(1728, 972, font);
//   auto say = kit::TSay::New(20, 20, [] { return std::string("Hello"); }, &dialog, font, 800, 40);
//   dialog.Activate(true, [&] { say->SetFocus(); return false; });
//
// Every way of closing (Esc in any control, the close button, Alt+F4, Close in the system menu)
// ends the dialog at once with kCancelled. A help request shows the stop box "No Help file
// defined with SetHelpFile()" titled "Attention", after which the dialog goes on with the focus
// where it was. With the focus in any control, F1 requests help at once (in the help mode too);
// the help button or Shift+F1 enters the help mode, in which the next click in the dialog
// requests help and presses nothing, F1 requests it, and Esc leaves the mode without closing
// the dialog. A request while the box is on its way or up adds no second box.

#include "kit/window.h"

#include <functional>

namespace kit {

class TFont;

class TDialog : public TWindow {
public:
    // The result of every way of closing the dialog.
    static constexpr int kCancelled = 2;

    // A dialog not shown yet, drawn in the font (of which it takes a share; null: the default).
    TDialog(double width, double height, TFont* font);

    // The height as the kit counts it while laying out the controls, before the dialog is shown:
    // bottom minus top plus one, with the inner area running from 0 to the height given: 973 for
    // a dialog 972 high.
    [[nodiscard]] double nHeight() const { return m_height + 1; }

    // Shows the dialog, centred on the screen when asked, and runs it modally as the program's
    // main loop until it closes. The init action runs (through runAction) after the controls
    // exist and before the dialog is shown; answering false tells the dialog not to put the focus
    // on a control of its own choice (the first control that takes the focus). When the dialog
    // has closed, its window and controls are destroyed, releasing their fonts, and the result
    // comes back. Throws rt::QuitRequest when the error handler ended the program meanwhile.
    int Activate(bool centred, const std::function<bool()>& init);

private:
    double m_height;
};

// Runs the task (through runAction) once, as soon as the first dialog of the run has been shown
// and painted and its event loop has nothing else to do: work that must not delay the first
// window. Tasks
// given after that moment never run.
void whenFirstDialogIdle(std::function<void()> task);

} // namespace kit
