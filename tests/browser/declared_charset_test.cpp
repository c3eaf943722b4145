#include "browser/declared_charset.h"

#include <gtest/gtest.h>
#include <ostream>

namespace browser {

void PrintTo(const DeclaredCharset& charset, std::ostream* out) {
    const char* sources[] = {"None", "ByteOrderMark", "MetaElement", "XmlDeclaration"};
    *out << sources[static_cast<int>(charset.source)] << " \"" << charset.label << '"';
}

} // namespace browser

namespace {

using namespace std::string_literals;
using browser::CharsetSource;
using browser::DeclaredCharset;

constexpr DeclaredCharset kNone{};

DeclaredCharset bom(const char* label) {
    return {CharsetSource::ByteOrderMark, label};
}
DeclaredCharset meta(const char* label) {
    return {CharsetSource::MetaElement, label};
}
DeclaredCharset xml(const char* label) {
    return {CharsetSource::XmlDeclaration, label};
}

// The page with `before` bytes of blanks ahead of it.
std::string after(std::size_t before, const std::string& page) {
    return std::string(before, ' ') + page;
}

struct Case {
    std::string page;
    DeclaredCharset declared;
};

const Case CASES[] = {
    // nothing declared: plain legacy pages, whatever their bytes
    {"", kNone},
    {"<html><body><p>Total \x80 12,50 \xA7 \x9F</p></body></html>", kNone},
    {"<meta name=\"viewport\" content=\"width=device-width\"><p>\xE8\xF9", kNone},
    {"<meta charset=\"\"><meta charset=' '><p>\xE8", kNone},
    // a byte-order mark, which outweighs any <meta>; elsewhere than at the start it is text
    {"\xEF\xBB\xBF<p>\xE2\x82\xAC</p>", bom("UTF-8")},
    {"\xEF\xBB\xBF<meta charset=iso-8859-2>", bom("UTF-8")},
    {"\xFE\xFF\0<\0p"s, bom("UTF-16BE")},
    {"\xFF\xFE<\0p\0"s, bom("UTF-16LE")},
    {"<p>\xEF\xBB\xBF</p>", kNone},
    {"\xEF\xBB<p>", kNone},
    // <meta charset>: any case, quoted either way or not at all, blanks around the label
    {"<meta charset=\"utf-8\">", meta("utf-8")},
    {"<META CHARSET='UTF-8'>", meta("utf-8")},
    {"<head><meta charset=iso-8859-2><title>x</title>", meta("iso-8859-2")},
    {"<meta charset = \" windows-1250 \" >", meta("windows-1250")},
    {"<meta/charset=utf-8>", meta("utf-8")},
    {"<meta\ncharset=utf-8>", meta("utf-8")},
    {"<meta name=x charset=KOI8-R>", meta("koi8-r")},
    // ... but not a longer tag name, and a repeated attribute counts as first given
    {"<metadata charset=utf-8><p>\xE8", kNone},
    {"<meta charset=utf-8 charset=iso-8859-2>", meta("utf-8")},
    // content="...; charset=x" only together with http-equiv="Content-Type", in either order
    {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">",
     meta("windows-1250")},
    {"<meta content='text/html;charset=ISO-8859-2' HTTP-EQUIV='content-type'>", meta("iso-8859-2")},
    {"<meta http-equiv=Content-Type content=text/html;charset=windows-1250>", meta("windows-1250")},
    {"<meta content=\"text/html; charset=utf-8\"><p>\xE8", kNone},
    {"<meta http-equiv=\"refresh\" content=\"5; charset=utf-8\"><p>\xE8", kNone},
    {"<meta http-equiv=content-type content=\"text/html; charset\"><p>\xE8", kNone},
    // the label inside content: quoted, ended by ";" or a blank, after a false start
    {"<meta http-equiv=content-type content=\"text/html; charset='koi8-r'\">", meta("koi8-r")},
    {"<meta http-equiv=content-type content=\"text/html; charset = utf-8; x\">", meta("utf-8")},
    {"<meta http-equiv=content-type content=\"charsets; charset=utf-8\">", meta("utf-8")},
    {"<meta http-equiv=content-type content=\"text/html; charset='utf-8\"><p>\xE8", kNone},
    // a charset attribute outweighs content, whichever comes first
    {"<meta http-equiv=content-type content=\"text/html; charset=iso-8859-2\" charset=utf-8>",
     meta("utf-8")},
    {"<meta charset=utf-8 content=\"text/html; charset=iso-8859-2\" http-equiv=content-type>",
     meta("utf-8")},
    // a <meta> that declares nothing leaves the search going
    {"<meta name=author content=\"charset=utf-8\"><meta charset=iso-8859-2>", meta("iso-8859-2")},
    // comments and the insides of other tags hide a <meta>
    {"<!-- <meta charset=utf-8> --><p>\xE8", kNone},
    {"<!--><meta charset=utf-8>", meta("utf-8")},
    {"<!-- - -- ><meta charset=utf-8>", kNone},
    {"<!-- x --><meta charset=utf-8>", meta("utf-8")},
    {"<p title=\"<meta charset=utf-8>\">\xE8", kNone},
    {"<p title='>'><meta charset=utf-8>", meta("utf-8")},
    {"<!DOCTYPE html><html lang=de><meta charset=utf-8>", meta("utf-8")},
    {"<?php echo 1 ?></p><meta charset=utf-8>", meta("utf-8")},
    {"<! <meta charset=utf-8> ><p>\xE8", kNone},
    // a tag or comment still open where the bytes end ends the search
    {"<!-- <p>\xE8", kNone},
    {"<p title=\"\xE8", kNone},
    {"<meta charset=\"utf-8", kNone},
    {"<meta charset=utf-8 name=\"cut", kNone},
    // only the first 1024 bytes count: a <meta> that ends on the last of them, not one cut off
    {after(1024 - 20, "<meta charset=utf-8>"), meta("utf-8")},
    {after(1024 - 19, "<meta charset=utf-8>"), kNone},
    {after(1100, "<meta charset=utf-8>"), kNone},
    // an XML declaration at the very start, when no <meta> declares one
    {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><html>", xml("ISO-8859-1")},
    {"<?xml version='1.0' ENCODING = 'utf-8' ?>", xml("utf-8")},
    {"<?xml version=\"1.0\" encoding=\"utf-8\"?><meta charset=iso-8859-2>", meta("iso-8859-2")},
    {" <?xml version=\"1.0\" encoding=\"utf-8\"?>", kNone},
    {"<?xml version=\"1.0\"?><p>\xE8", kNone},
    {"<?xml version=\"1.0\" encoding=\"utf 8\"?>", kNone},
    {"<?xml version=\"1.0\"?><p encoding=\"utf-8\">", kNone},
    {"<\0?\0x\0m\0l\0"s, xml("UTF-16LE")},
    {"\0<\0?\0x\0m\0l"s, xml("UTF-16BE")},
};

TEST(DeclaredCharset, FindsTheDeclarationInThePagesFirstBytes) {
    for (const Case& test : CASES)
        EXPECT_EQ(browser::declaredCharset(test.page), test.declared)
            << testing::PrintToString(test.page.substr(0, 120));
}

} // namespace
