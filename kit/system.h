#pragma once
// The system services that the program asks the kit for: the screen's size, the width of a text,
// the running executable's own path and its folder.
//
//   GETSYSMETRICS(0) == 1920, GETSYSMETRICS(1) == 1080      on a 1920 x 1080 primary screen
//   CFILEPATH(GETMODULEFILENAME(GETINSTANCE())) == "/opt/invoice/bin/"

#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

class QFont;
class QWidget;

namespace kit {

// The primary screen's width (0) or height (1) in whole pixels; 0 for any other index.
[[nodiscard]] int GETSYSMETRICS(int index);

// Makes GETSYSMETRICS, and the centring of dialogs on the screen, use this size instead of the
// primary screen's; an empty size goes back to the real screen. For tests that need a given
// screen on a display that has another.
void overrideScreenSize(QSize size);

// The primary screen's rectangle as the kit counts it: the real screen's origin with the size
// that GETSYSMETRICS reports.
[[nodiscard]] QRect screenRect();

// The width in pixels of the text (Windows-1252 bytes) drawn in the font. Without a window the
// text is measured on the display; with one, on that window's paint device.
[[nodiscard]] int GETTEXTWIDTH(const QWidget* window, std::string_view text, const QFont& font);

// The handle of the running executable's own module.
using Instance = const void*;
[[nodiscard]] Instance GETINSTANCE();

// The full path of the executable that the module runs from, as the system reports it (on Linux
// the target of /proc/self/exe), at any length; the empty text when the system cannot tell.
[[nodiscard]] std::string GETMODULEFILENAME(Instance instance);

// The folder part of a path: everything up to and including its last separator ("" when it has
// none).
// - A path that begins with "/" is a POSIX path: separated by "/" only and kept byte for byte,
//   since there the case names a different folder and a backslash is an ordinary byte of a name:
//   "/opt/Inv/x" -> "/opt/Inv/", "/home/anna/a\b/bin/x" -> "/home/anna/a\b/bin/".
// - A Windows path (rt::isWindowsPath: a drive letter and colon at its start or a backslash
//   anywhere) is separated by "\" or "/", with its letters a-z upper-cased, as its file system
//   ignores case: "d:\Apps\Inv\x.exe" -> "D:\APPS\INV\", "\\srv\Share\x" -> "\\SRV\SHARE\".
// - Any other path is a POSIX path as above: "bin/Inv/x" -> "bin/Inv/".
[[nodiscard]] std::string CFILEPATH(std::string_view path);

} // namespace kit
