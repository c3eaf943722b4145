/*
 * Left-pads std::to_string's digits with blanks to ten characters; longer numbers stay whole.
 */
#include "rt/number_text.h"

namespace rt {

std::string STR(long long number) {
    constexpr std::size_t kWidth = 10;
    std::string digits = std::to_string(number);
    if (digits.size() < kWidth)
        digits.insert(0, kWidth - digits.size(), ' ');
    return digits;
}

} // namespace rt
