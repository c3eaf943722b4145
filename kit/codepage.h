#pragma once
// Where the program's 8-bit texts become Qt's UTF-16 and back. Two kinds of text cross, each by
// its own rule, and nothing crosses any other way:
//
// - page data and what the program shows (the templates' bytes, the grid's cells, labels,
//   prompts, wait messages, the texts its components are given and give back): Windows-1252,
//   through an explicit table for the bytes 0x80 to 0x9F;
//
//     fromWindows1252("\x80  20") == u"€  20"      toWindows1252(u"€  20") == "\x80  20"
//
// - names for the system and what it says about them (file paths and URLs, error messages and the
//   error report, which quote paths): bytes as the file system names files (UTF-8 here), through
//   Qt's own file-name decoding, so a folder keeps its name on both sides.
//
//     fromSystemText("/home/m\xC3\xBCller/index.html") == u"/home/müller/index.html"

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

// A path, URL or message as the file system's bytes, decoded as QFile decodes file names.
[[nodiscard]] QString fromSystemText(std::string_view bytes);

// The reverse, as QFile encodes file names: every character is kept.
[[nodiscard]] std::string toSystemText(QStringView text);

} // namespace kit
