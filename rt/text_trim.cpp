/*
 * Cuts trailing blanks first by shrinking the view, then searches that shortened view for the
 * first byte that is not white space.
 */
#include "rt/text_trim.h"

namespace rt {

std::string ALLTRIM(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos)
        text = {};
    else
        text.remove_suffix(text.size() - end - 1);
    const std::size_t begin = text.find_first_not_of(" \t\n\r");
    return std::string(begin == std::string_view::npos ? std::string_view{} : text.substr(begin));
}

} // namespace rt
