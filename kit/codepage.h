#pragma once
// The program's texts are 8-bit Windows-1252 bytes; Qt speaks UTF-16. These two functions are the
// only crossing between them, with an explicit table for the bytes 0x80 to 0x9F.
//
//   fromWindows1252("\x80  20") == u"€  20"      toWindows1252(u"€  20") == "\x80  20"

#include <QString>
#include <string>
#include <string_view>

namespace kit {

// Every byte becomes one character: 0x00-0x7F and 0xA0-0xFF as the same code point, 0x80-0x9F
// through the Windows-1252 table (the five bytes the code page leaves undefined map to the code
// point of the same number, so every byte text survives the round trip).
[[nodiscard]] QString fromWindows1252(std::string_view bytes);

// The reverse; a character that Windows-1252 cannot hold becomes '?'.
[[nodiscard]] std::string toWindows1252(QStringView text);

} // namespace kit
