#pragma once
// The case rules for names (settings, table drivers, procedures, members called by name): only
// the 26 ASCII letters have a case. Every other byte, each byte from 0x80 up included, is its own
// upper case. The C locale is never consulted, so the answers stay the same whatever locale the
// GUI kit sets: "i" upper-cases to "I" (never to a dotted capital I), 0xE9 stays 0xE9.
//
//   asciiUpper("dbf\xe9ntx")                          == "DBF\xe9NTX"
//   equalIgnoringAsciiCase("PrintHtml", "PRINTHTML")  == true
//   equalIgnoringAsciiCase("\xe9", "\xc9")            == false

#include <algorithm>
#include <string>
#include <string_view>

namespace rt {

// The byte with a-z made A-Z; any other byte as it is.
[[nodiscard]] constexpr char asciiUpper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with each byte as asciiUpper(char) makes it; the length stays.
[[nodiscard]] inline std::string asciiUpper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return asciiUpper(c); });
    return upper;
}

// True when both texts have the same length and the same bytes once upper-cased as above.
[[nodiscard]] constexpr bool equalIgnoringAsciiCase(std::string_view a,
                                                    std::string_view b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

} // namespace rt
