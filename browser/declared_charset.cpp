/*
 * Finds a page's declared charset by checking its first kPrescanBytes for a byte-order mark or a
 * UTF-16 XML opening, then running a Prescan over them, then reading an XML declaration. Prescan
 * keeps one cursor, m_at, shared by all its methods: metaCharset dispatches on what starts at the
 * cursor, meta() pulls attributes one at a time through attribute(), and each step leaves the
 * cursor on the last byte it used, so the loop's increment steps past it. Any step that runs off
 * the end returns nothing, and metaCharset then ends the whole search.
 */
#include "browser/declared_charset.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace browser {
namespace {

// The five HTML whitespace bytes; a vertical tab is not among them.
bool isBlank(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Folds ASCII letters only; bytes at or above 0x80 pass through unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text at `at` starts with the lower-case word, in any case.
bool startsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    // Clamping `at` keeps the subtraction from wrapping: with size 3 and at 5 the room is 0, so
    // any non-empty word fails.
    if (text.size() - std::min(at, text.size()) < word.size())
        return false;
    for (std::size_t index = 0; index < word.size(); ++index) {
        // Only the text side is folded, so `word` must already be lower-case: "<META" matches
        // "<meta", but "<Meta" as the word would match nothing.
        if (lower(text[at + index]) != word[index])
            return false;
    }
    return true;
}

// Case-insensitive linear search from `from`; npos when the word is absent or `from` is past the
// end.
std::size_t findWord(std::string_view text, std::string_view word, std::size_t from) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (startsWithWord(text, at, word))
            return at;
    }
    return std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The label after "charset=" in a content attribute such as "text/html; charset=utf-8".
std::optional<std::string> charsetInContent(std::string_view content) {
    std::size_t at = 0;
    // Each miss resumes just after the word, so "charsetx charset=a" skips the first hit and
    // returns "a".
    while ((at = findWord(content, "charset", at)) != std::string_view::npos) {
        at += 7;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        if (at >= content.size() || content[at] != '=')
            continue;
        ++at;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        // A "charset=" at the very end gives nothing rather than looking for a later one.
        if (at >= content.size())
            return std::nullopt;
        const char first = content[at];
        if (first == '"' || first == '\'') {
            // A quote that never closes gives nothing: "charset='utf-8" declares no charset.
            const std::size_t end = content.find(first, at + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            return std::string(content.substr(at + 1, end - at - 1));
        }
        std::size_t end = at;
        // An unquoted label stops at a blank or ';': "charset=utf-8; x" gives "utf-8".
        while (end < content.size() && !isBlank(content[end]) && content[end] != ';')
            ++end;
        return std::string(content.substr(at, end - at));
    }
    return std::nullopt;
}

// Both fields are lower-cased as they are read; the value is empty for an attribute written
// without one.
struct Attribute {
    std::string name;
    std::string value;
};

// Walks the bytes as a browser does before it parses them. Every step that needs a byte beyond
// the end stops the walk (outOfBytes()).
class Prescan {
public:
    // Holds a view only: the bytes must outlive the Prescan.
    explicit Prescan(std::string_view bytes) : m_bytes(bytes) {}

    std::optional<std::string> metaCharset();

private:
    [[nodiscard]] bool outOfBytes() const { return m_at >= m_bytes.size(); }
    [[nodiscard]] bool at(std::string_view word) const {
        return startsWithWord(m_bytes, m_at, word);
    }
    // Moves to the next `wanted` byte at or after `from`; false when there is none.
    bool moveTo(char wanted, std::size_t from);
    std::optional<Attribute> attribute();
    std::optional<std::string> meta();
    void skipBlanks() {
        while (!outOfBytes() && isBlank(m_bytes[m_at]))
            ++m_at;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

bool Prescan::moveTo(char wanted, std::size_t from) {
    // A missing byte makes find return npos, which is clamped to the size so that outOfBytes() is
    // then true.
    m_at = std::min(m_bytes.find(wanted, from), m_bytes.size());
    return !outOfBytes();
}

// The next attribute of a tag; none at the tag's ">" or where the bytes end.
std::optional<Attribute> Prescan::attribute() {
    while (!outOfBytes() && (isBlank(m_bytes[m_at]) || m_bytes[m_at] == '/'))
        ++m_at;
    if (outOfBytes() || m_bytes[m_at] == '>')
        return std::nullopt;
    Attribute attribute;
    // The name runs to '=', a blank, '/' or '>'; a '=' as the very first byte becomes part of the
    // name instead.
    for (;; ++m_at) {
        if (outOfBytes())
            return std::nullopt;
        const char c = m_bytes[m_at];
        if (c == '=' && !attribute.name.empty())
            break;
        // After a name, blanks either lead to '=' or end a value-less attribute with the cursor
        // left on the next one: "async defer" yields "async" and leaves m_at on 'd'.
        if (isBlank(c)) {
            skipBlanks();
            if (outOfBytes())
                return std::nullopt;
            if (m_bytes[m_at] != '=')
                return attribute;
            break;
        }
        // The cursor stays on '/' or '>', so the next call skips the '/' or stops at the '>'.
        if (c == '/' || c == '>')
            return attribute;
        attribute.name += lower(c);
    }
    ++m_at; // past "="
    skipBlanks();
    if (outOfBytes())
        return std::nullopt;
    const char first = m_bytes[m_at];
    if (first == '"' || first == '\'') {
        for (++m_at; !outOfBytes(); ++m_at) {
            if (m_bytes[m_at] == first) {
                ++m_at;
                return attribute;
            }
            attribute.value += lower(m_bytes[m_at]);
        }
        return std::nullopt;
    }
    // "x=>" gives an empty value and leaves the cursor on '>' for the next call to stop at.
    if (first == '>')
        return attribute;
    for (; !outOfBytes(); ++m_at) {
        const char c = m_bytes[m_at];
        if (isBlank(c) || c == '>')
            return attribute;
        attribute.value += lower(c);
    }
    return std::nullopt;
}

// The charset of the <meta> element whose attributes start here, if it declares one.
std::optional<std::string> Prescan::meta() {
    // Names already seen are skipped, so only the first of a repeated attribute counts.
    std::vector<std::string> names;
    bool gotPragma = false;
    std::optional<bool> needPragma;
    std::optional<std::string> charset;
    // Ends at the tag's '>' or at the end of the bytes; the caller tells the two apart by
    // outOfBytes().
    while (const std::optional<Attribute> attribute = this->attribute()) {
        if (std::find(names.begin(), names.end(), attribute->name) != names.end())
            continue;
        names.push_back(attribute->name);
        if (attribute->name == "http-equiv") {
            gotPragma = gotPragma || attribute->value == "content-type";
        } else if (attribute->name == "content") {
            std::optional<std::string> found = charsetInContent(attribute->value);
            // A charset attribute, before or after, always replaces a charset taken from content,
            // since it overwrites and this branch fills only an empty one.
            if (found && !charset) {
                charset = std::move(found);
                needPragma = true;
            }
        } else if (attribute->name == "charset") {
            charset = attribute->value;
            needPragma = false;
        }
    }
    // needPragma is unset when no attribute gave a charset; one taken from content also needs
    // http-equiv="content-type".
    if (!needPragma || (*needPragma && !gotPragma) || !charset)
        return std::nullopt;
    // A quoted charset=" utf-8 " gives "utf-8"; one of blanks only declares nothing.
    const std::string_view label = trimmed(*charset);
    if (label.empty())
        return std::nullopt;
    return std::string(label);
}

std::optional<std::string> Prescan::metaCharset() {
    for (m_at = 0; !outOfBytes(); ++m_at) {
        // For "<!-->" at 0 the search from 2 finds "-->" at 2, and m_at becomes 4, the closing
        // '>'.
        if (at("<!--")) {
            // The dashes that close a comment may be those that opened it: "<!-->".
            const std::size_t end = m_bytes.find("-->", m_at + 2);
            if (end == std::string_view::npos)
                return std::nullopt;
            m_at = end + 2;
        } else if (at("<meta") && m_at + 5 < m_bytes.size() &&
                   (isBlank(m_bytes[m_at + 5]) || m_bytes[m_at + 5] == '/')) {
            // Steps past "<meta" and the blank or '/' after it; meta() then leaves the cursor on
            // the tag's '>'.
            m_at += 6;
            std::optional<std::string> charset = meta();
            // A <meta> still open where the bytes end gives nothing, even when a charset was
            // already read from it.
            if (outOfBytes())
                return std::nullopt;
            if (charset)
                return charset;
        } else if ((at("<") && m_at + 1 < m_bytes.size() && isLetter(m_bytes[m_at + 1])) ||
                   (at("</") && m_at + 2 < m_bytes.size() && isLetter(m_bytes[m_at + 2]))) {
            // A tag: its name, then its attributes, read only to find where it ends.
            m_at = std::min(m_bytes.find_first_of("\t\n\f\r >", m_at + 1), m_bytes.size());
            // The tag name runs to the first blank or '>'; if that is '>', attribute() stops at
            // once.
            while (attribute()) {
            }
            if (outOfBytes())
                return std::nullopt;
        } else if (at("<!") || at("</") || at("<?")) {
            // "<!", "</" or "<?" without a letter after it is skipped to the next '>'.
            if (!moveTo('>', m_at + 1))
                return std::nullopt;
        }
    }
    return std::nullopt;
}

// The encoding of an XML declaration that opens the bytes: <?xml version="1.0" encoding="x"?>.
std::optional<std::string> xmlEncoding(std::string_view bytes) {
    // Case-sensitive and only at offset 0, unlike the <meta> search.
    if (!bytes.starts_with("<?xml"))
        return std::nullopt;
    // Without a '>' the substring is all of the bytes, and the equal sizes reject it.
    const std::string_view declaration = bytes.substr(0, bytes.find('>'));
    if (declaration.size() == bytes.size())
        return std::nullopt;
    // Starts after "<?xml"; the word matches in any case.
    std::size_t at = findWord(declaration, "encoding", 5);
    if (at == std::string_view::npos)
        return std::nullopt;
    at += 8;
    // Skips every byte up to 0x20, a wider set than isBlank.
    const auto skipControls = [&] {
        while (at < declaration.size() && static_cast<unsigned char>(declaration[at]) <= 0x20)
            ++at;
    };
    skipControls();
    if (at >= declaration.size() || declaration[at] != '=')
        return std::nullopt;
    ++at;
    skipControls();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return std::nullopt;
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view label = declaration.substr(at + 1, end - at - 1);
    // The label is kept as written, not lower-cased; an empty one or one holding a control byte or
    // space is refused.
    if (label.empty() || std::any_of(label.begin(), label.end(),
                                     [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
        return std::nullopt;
    return std::string(label);
}

} // namespace

DeclaredCharset declaredCharset(std::string_view page) {
    // A page shorter than kPrescanBytes is taken whole.
    const std::string_view bytes = page.substr(0, kPrescanBytes);
    using namespace std::string_view_literals;
    // A byte-order mark outweighs any <meta> element or XML declaration after it.
    if (bytes.starts_with("\xEF\xBB\xBF"sv))
        return {CharsetSource::ByteOrderMark, "UTF-8"};
    if (bytes.starts_with("\xFE\xFF"sv))
        return {CharsetSource::ByteOrderMark, "UTF-16BE"};
    if (bytes.starts_with("\xFF\xFE"sv))
        return {CharsetSource::ByteOrderMark, "UTF-16LE"};
    // The sv literals keep their embedded NUL bytes, which a plain C string would end at.
    if (bytes.starts_with("<\0?\0x\0"sv))
        return {CharsetSource::XmlDeclaration, "UTF-16LE"};
    if (bytes.starts_with("\0<\0?\0x"sv))
        return {CharsetSource::XmlDeclaration, "UTF-16BE"};
    // Runs before xmlEncoding; Prescan skips a leading "<?xml ...>", so a later <meta> outweighs
    // the declaration.
    if (std::optional<std::string> charset = Prescan(bytes).metaCharset())
        return {CharsetSource::MetaElement, std::move(*charset)};
    if (std::optional<std::string> encoding = xmlEncoding(bytes))
        return {CharsetSource::XmlDeclaration, std::move(*encoding)};
    return {};
}

} // namespace browser
