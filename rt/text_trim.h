#pragma once
// ALLTRIM: a text without its surrounding white space, by the run-time's rule. Trailing blanks
// (0x20) go first; then leading blanks, tabs (0x09), line feeds (0x0A) and carriage returns
// (0x0D). Tabs, line feeds and carriage returns at the end stay.
//
//   ALLTRIM(" \t\r\ncomplete  ") == "complete"      ALLTRIM("x \t") == "x \t"

#include <string>
#include <string_view>

namespace rt {

[[nodiscard]] std::string ALLTRIM(std::string_view text);

} // namespace rt
