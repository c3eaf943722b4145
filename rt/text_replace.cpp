#include "rt/text_replace.h"

namespace rt {
namespace {

// Appends `text` to `out` with every occurrence of `key` replaced by `value`; `first` is the
// position of the first occurrence, already found by the caller.
void appendReplaced(std::string_view text, std::size_t first, std::string_view key,
                    std::string_view value, std::string& out) {
    std::size_t from = 0;
    for (std::size_t hit = first; hit != std::string_view::npos; hit = text.find(key, from)) {
        out.append(text.data() + from, hit - from);
        out.append(value);
        from = hit + key.size();
    }
    out.append(text.data() + from, text.size() - from);
}

// The size of the replaced text. A value longer than its key makes the text grow, so the
// occurrences are counted first: the result then takes one allocation of the right size, and a
// large text never passes through a growing buffer's copies.
std::size_t replacedSize(std::string_view text, std::size_t first, std::string_view key,
                         std::string_view value) {
    if (value.size() <= key.size())
        return text.size();
    std::size_t count = 0;
    for (std::size_t hit = first; hit != std::string_view::npos;
         hit = text.find(key, hit + key.size()))
        ++count;
    return text.size() + count * (value.size() - key.size());
}

} // namespace

std::string STRTRAN(std::string_view text, std::string_view key, std::string_view value) {
    const std::size_t first = key.empty() ? std::string_view::npos : text.find(key);
    if (first == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(replacedSize(text, first, key, value));
    appendReplaced(text, first, key, value, out);
    return out;
}

void replaceAll(std::string& text, std::string_view key, std::string_view value,
                std::string& scratch) {
    const std::size_t first = key.empty() ? std::string::npos : text.find(key);
    if (first == std::string::npos)
        return;
    scratch.clear();
    scratch.reserve(replacedSize(text, first, key, value));
    appendReplaced(text, first, key, value, scratch);
    text.swap(scratch);
}

} // namespace rt
