#pragma once
// STRTRAN: every occurrence of a key in a text replaced by a value, by the run-time's rule.
//
// The key is compared byte for byte and case-sensitively, with no regard to word boundaries. The
// text is scanned from its start; where the key begins, that occurrence is replaced and the scan
// goes on directly after it, so occurrences never overlap and the inserted value is never scanned
// again. An empty key, or a key that occurs nowhere, leaves the text unchanged. The cost is linear:
// one pass over the text plus the bytes of the values inserted.
//
//   STRTRAN("aaa", "aa", "b")        == "ba"        (the third "a" stays)
//   STRTRAN("[a]", "[a]", "x[a]y")   == "x[a]y"     (the value is not rescanned)
//   STRTRAN("[d] [D]", "[d]", "1")   == "1 [D]"

#include <string>
#include <string_view>

namespace rt {

[[nodiscard]] std::string STRTRAN(std::string_view text, std::string_view key,
                                  std::string_view value);

// STRTRAN in place, for a loop that replaces many keys in one large text: the result is built in
// `scratch` and swapped into `text`, so two buffers that keep their capacity serve every pass
// without a new allocation. `scratch` holds no meaningful contents before or after; `key` and
// `value` must not point into it. When nothing is replaced, nothing is copied.
void replaceAll(std::string& text, std::string_view key, std::string_view value,
                std::string& scratch);

} // namespace rt
