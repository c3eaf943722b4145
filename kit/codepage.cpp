/*
 * Converts between the program's 8-bit text and QString by two separate routes. Page text goes
 * through a per-byte Windows-1252 mapping that uses the local table only for 0x80 to 0x9F and
 * passes every other byte through as its own code point. System text goes through QFile's
 * file-name codec, in both directions.
 */
#include "kit/codepage.h"

#include <QFile>
#include <array>

namespace kit {
namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString fromWindows1252(std::string_view bytes) {
    // Each byte yields exactly one UTF-16 unit, so the string is sized up front and filled in
    // place.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::string toWindows1252(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        // Any other unit, in 0x80 to 0x9F or above 0xFF, is encoded only if the table holds it, as
        // 0x80 plus its index.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.push_back(static_cast<char>(unit));
            continue;
        }
        char byte = '?';
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == unit) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.push_back(byte);
    }
    return bytes;
}

QString fromSystemText(std::string_view bytes) {
    // decodeName is the counterpart of the encodeName used by toSystemText, so both directions
    // follow one rule.
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toSystemText(QStringView text) {
    return QFile::encodeName(text.toString()).toStdString();
}

} // namespace kit
