/*
 * Shares fonts by their full attributes. New looks through the live list held in the standing
 * Kit's Fonts part; a match comes back with its count raised, and otherwise a new font is made and
 * listed. The destructor takes a font off that list, so End's last release and deleteLiveFonts
 * both keep the list equal to the fonts alive.
 */
#include "kit/font.h"

#include "kit/codepage.h"
#include "kit/kit_state.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kit {
namespace {

struct Fonts {
    std::vector<TFont*> live;
};

// The fonts alive now; a new request is first matched against them.
std::vector<TFont*>& liveFonts() {
    return kitPart<Fonts>().live;
}

QFont makeQFont(const TFont::Attributes& attributes) {
    QFont font(fromWindows1252(attributes.face));
    font.setStyleHint(QFont::SansSerif);
    // The sign of the height is ignored, so -18 and 18 both give 18-pixel characters; 0 leaves the
    // face's default size.
    if (attributes.height != 0)
        font.setPixelSize(std::abs(attributes.height));
    // A weight of 0 or below keeps the default; any other weight is clamped to 1..1000, so 1500
    // becomes 1000.
    if (attributes.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(attributes.weight, 1, 1000)));
    font.setItalic(attributes.italic);
    font.setUnderline(attributes.underline);
    font.setStrikeOut(attributes.strikeOut);
    return font;
}

} // namespace

TFont* TFont::New(const Attributes& attributes) {
    for (TFont* font : liveFonts()) {
        if (font->m_attributes == attributes)
            return font->acquire();
    }
    auto* font = new TFont(attributes);
    liveFonts().push_back(font);
    return font;
}

TFont* TFont::New(std::string face, int width, int height) {
    Attributes attributes;
    attributes.face = std::move(face);
    attributes.width = width;
    attributes.height = height;
    return New(attributes);
}

TFont::TFont(const Attributes& attributes)
    : m_attributes(attributes), m_font(makeQFont(attributes)) {}

TFont::~TFont() {
    // standingKitPart is used rather than kitPart, so deleting a font while no Kit stands does not
    // end the process.
    if (Fonts* fonts = standingKitPart<Fonts>())
        std::erase(fonts->live, this);
}

void TFont::deleteLiveFonts() {
    // Deleting a font takes it off the list.
    while (!liveFonts().empty())
        delete liveFonts().back();
}

std::size_t TFont::liveCount() {
    return liveFonts().size();
}

TFont* TFont::acquire() {
    ++m_useCount;
    return this;
}

void TFont::End() {
    if (--m_useCount < 1)
        delete this;
}

} // namespace kit
