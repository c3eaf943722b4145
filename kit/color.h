#pragma once
// Colours as the program gives them: Windows colour values of the form 0x00BBGGRR.
//
//   fromWindowsColor(4923071) == QColor(191, 30, 75)      (0x4B1EBF)

#include <QColor>
#include <cstdint>

namespace kit {

// The low byte is red, the next green, the next blue; the top byte is ignored.
[[nodiscard]] inline QColor fromWindowsColor(std::uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace kit
