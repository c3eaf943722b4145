#pragma once
// The charset an HTML page declares in its first bytes, found the way a browser looks before it
// parses: a byte-order mark, else a <meta> element, else an XML declaration at the very start.
// Plain byte work, no Qt: the browser uses it to tell a page that declares nothing, which it then
// reads as Windows-1252, from one whose own declaration must hold.
//
// Only the first kPrescanBytes bytes count. In them:
//   - a byte-order mark at the start: EF BB BF is "UTF-8", FE FF "UTF-16BE", FF FE "UTF-16LE";
//   - otherwise the first <meta> element (name case-insensitive, followed by a blank or "/")
//     with charset="x", or with content="...; charset=x" and http-equiv="Content-Type", in
//     either order; attribute names and values compare case-insensitively, values may be quoted
//     with " or ', or not at all; an attribute given twice counts once, as first given;
//   - comments (<!-- ... -->, where "<!-->" is a whole comment) and the insides of other tags,
//     "<!...>", "<?...>" and "</...>" are skipped, so a <meta> written inside them counts for
//     nothing; a tag or comment still open where the bytes end ends the search;
//   - failing those, an XML declaration at the very start: <?xml ... encoding="x" ... ?>, or its
//     UTF-16 form without a byte-order mark ("<\0?\0x\0" is "UTF-16LE", "\0<\0?\0x" "UTF-16BE").
// The label is returned as written, lower-cased where it came from a <meta> element and trimmed
// of blanks; an empty label declares nothing. Whether the engine knows the label is the engine's
// business: any label that is not blank counts as a declaration.
//
//   declaredCharset("\xEF\xBB\xBF<p>x")             -> {ByteOrderMark, "UTF-8"}
//   declaredCharset("<META CHARSET='UTF-8'>")       -> {MetaElement, "utf-8"}
//   declaredCharset("<meta http-equiv=Content-Type content='text/html; charset=iso-8859-2'>")
//                                                   -> {MetaElement, "iso-8859-2"}
//   declaredCharset("<meta content='charset=utf-8'>")        -> {None, ""} (no http-equiv)
//   declaredCharset("<!-- <meta charset=utf-8> --><p>\xE8") -> {None, ""}

#include <cstddef>
#include <string>
#include <string_view>

namespace browser {

// How many of a page's first bytes carry its declaration.
inline constexpr std::size_t kPrescanBytes = 1024;

enum class CharsetSource { None, ByteOrderMark, MetaElement, XmlDeclaration };

struct DeclaredCharset {
    CharsetSource source = CharsetSource::None;
    std::string label;

    bool operator==(const DeclaredCharset&) const = default;
};

// The declaration in the page's first bytes; the page may be given whole or cut anywhere after
// kPrescanBytes.
[[nodiscard]] DeclaredCharset declaredCharset(std::string_view page);

} // namespace browser
