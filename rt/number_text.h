#pragma once
// STR: a whole number as text, right-aligned in ten characters; a number that needs more
// characters takes as many as it needs. Callers that want the bare digits trim the blanks.
//
//   STR(3) == "         3"      STR(-12) == "       -12"      ALLTRIM(STR(10)) == "10"

#include <string>

namespace rt {

[[nodiscard]] std::string STR(long long number);

} // namespace rt
