/*
 * Answers the program's system queries from Qt and the file system: the screen rectangle (with a
 * size override kept in the kit's state), text widths, the executable's path and a path's folder
 * part. GETSYSMETRICS reads through screenRect, so a size set by overrideScreenSize changes both.
 */
#include "kit/system.h"

#include "kit/codepage.h"
#include "kit/kit_state.h"
#include "rt/ascii.h"
#include "rt/file_io.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <system_error>

namespace kit {
namespace {

struct Screen {
    QSize sizeOverride; // empty: the screen's own size
};

} // namespace

void overrideScreenSize(QSize size) {
    kitPart<Screen>().sizeOverride = size;
}

QRect screenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QRect rect = screen ? screen->geometry() : QRect();
    // Only the size is replaced and the origin stays the real screen's; with no primary screen the
    // rectangle starts as an empty QRect at 0,0.
    if (const QSize size = kitPart<Screen>().sizeOverride; !size.isEmpty())
        rect.setSize(size);
    return rect;
}

int GETSYSMETRICS(int index) {
    const QSize size = screenRect().size();
    switch (index) {
    case 0:
        return size.width();
    case 1:
        return size.height();
    default:
        return 0;
    }
}

int GETTEXTWIDTH(const QWidget* window, std::string_view text, const QFont& font) {
    // With a window the metrics use that widget as paint device, so its resolution can change the
    // width.
    const QFontMetrics metrics = window ? QFontMetrics(font, window) : QFontMetrics(font);
    return metrics.horizontalAdvance(fromWindows1252(text));
}

Instance GETINSTANCE() {
    // Any address inside the executable names its module; there is only the one.
    return reinterpret_cast<Instance>(&GETINSTANCE);
}

std::string GETMODULEFILENAME(Instance) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed readlink gives the empty text, never part of a path.
    return error ? std::string() : path.string();
}

std::string CFILEPATH(std::string_view path) {
    const bool windows = rt::isWindowsPath(path);
    // For "d:\Apps\x.exe" the last separator is the second backslash, so folder is "d:\Apps\" and
    // the result "D:\APPS\".
    const std::size_t last = path.find_last_of(windows ? "\\/" : "/");
    if (last == std::string_view::npos)
        return {};
    const std::string_view folder = path.substr(0, last + 1);
    return windows ? rt::asciiUpper(folder) : std::string(folder);
}

} // namespace kit
