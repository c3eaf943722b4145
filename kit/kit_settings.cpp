/*
 * Keeps the kinetic default, the number display and the focus colouring in the standing Kit's
 * Settings part. FWNUMFORMAT stores only a letter found in kStyles, and numberToText relies on
 * that. numberToText rounds with snprintf, then regroups the digits and swaps in the style's
 * decimal point.
 */
#include "kit/kit_settings.h"

#include "kit/kit_state.h"
#include "rt/ascii.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace kit {
namespace {

struct Settings {
    bool kineticDefault = true;
    NumberFormat numberFormat;
    FocusColouring focusColouring;
};

Settings& settings() {
    return kitPart<Settings>();
}

struct Style {
    char letter;
    char decimalPoint;
    char separator;
    const char* currency;
};

constexpr Style kStyles[] = {
    {'A', '.', ',', "$"},
    {'B', '.', ',', "\xA3"},
    {'E', ',', '.', "\x80"},
    {'I', '.', ',', "Rs."},
};

const Style* findStyle(char letter) {
    for (const Style& style : kStyles)
        if (style.letter == letter)
            return &style;
    return nullptr;
}

// Inserts the separator into a text of digits: every three digits from the right, or, in the
// Indian style, three and then every two.
std::string grouped(const std::string& digits, char separator, bool indian) {
    // Walks the digits from the right and puts a separator in front once a group is full: 1234567
    // gives 1,234,567. In the Indian style the group size drops to 2 after the first separator,
    // giving 12,34,567.
    std::string text;
    std::size_t group = 3;
    std::size_t inGroup = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (inGroup == group) {
            text.insert(text.begin(), separator);
            inGroup = 0;
            if (indian)
                group = 2;
        }
        text.insert(text.begin(), digits[i]);
        ++inGroup;
    }
    return text;
}

} // namespace

bool SETKINETIC(bool on) {
    return std::exchange(settings().kineticDefault, on);
}

bool kineticDefault() {
    return settings().kineticDefault;
}

NumberFormat numberFormat() {
    return settings().numberFormat;
}

void FWNUMFORMAT(char style, bool thousands, std::optional<std::string> currency) {
    style = rt::asciiUpper(style);
    const Style* known = findStyle(style);
    if (!known)
        return;
    // A currency that is given, even an empty one, replaces the style's own symbol.
    settings().numberFormat = {style, thousands, currency ? std::move(*currency) : known->currency};
}

void XBRNUMFORMAT(char style, bool thousands) {
    FWNUMFORMAT(style, thousands);
}

std::string numberToText(double value, int decimals) {
    decimals = std::max(decimals, 0);
    // The 320 extra bytes cover the widest fixed notation of a double: about 309 integer digits,
    // plus sign, point and terminator.
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 320);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    std::string plain = buffer.data();
    // Infinity and NaN come back as snprintf wrote them, with no grouping and no style decimal
    // point.
    if (!std::isfinite(value))
        return plain;

    std::string sign;
    if (plain.front() == '-') {
        sign = "-";
        plain.erase(0, 1);
    }
    const std::size_t point = plain.find('.');
    std::string digits = plain.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : plain.substr(point + 1);

    const NumberFormat& format = settings().numberFormat;
    // Only FWNUMFORMAT stores a style, after findStyle has found it, and the default is 'A', so
    // this lookup always finds one.
    const Style& style = *findStyle(format.style);
    if (format.thousands)
        digits = grouped(digits, style.separator, style.letter == 'I');
    std::string text = sign + digits;
    if (!fraction.empty())
        text += style.decimalPoint + fraction;
    return text;
}

FocusColouring focusColouring() {
    return settings().focusColouring;
}

void SETGETCOLORFOCUS() {
    settings().focusColouring.on = true;
}

} // namespace kit
