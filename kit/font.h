#pragma once
// TFont: the kit's fonts, shared and use-counted. A request whose attributes all equal those of a
// font that is still alive returns that same object with its count raised; End releases one
// reference, and the font is deleted when its count falls below 1.
//
//   TFont* a = TFont::New("TAHOMA", 0, -18);   // count 1
//   TFont* b = TFont::New("TAHOMA", 0, -18);   // b == a, count 2
//   b->End();                                  // count 1, a still usable
//   a->End();                                  // deleted
//
// The face's name is Windows-1252 text, as everything the program shows (kit/codepage.h). The
// height is the height of the characters in pixels (-18 or 18: characters 18 pixels high; 0: the
// face's default size). A face that is not installed falls back to the system's nearest
// sans-serif face.

#include <QFont>
#include <cstddef>
#include <string>

namespace kit {

class TFont {
public:
    struct Attributes {
        std::string face;
        int width = 0; // 0: the face's own proportions
        int height = 0;
        int weight = 0; // 0: the default weight
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool operator==(const Attributes&) const = default;
    };

    static TFont* New(const Attributes& attributes);
    static TFont* New(std::string face, int width, int height);

    // One more reference, for a window or control that takes a share of the font.
    TFont* acquire();
    // Releases one reference; the last release deletes the font.
    void End();

    [[nodiscard]] int useCount() const { return m_useCount; }
    [[nodiscard]] const Attributes& attributes() const { return m_attributes; }
    // The Qt font to draw with.
    [[nodiscard]] const QFont& hFont() const { return m_font; }

    // How many fonts are alive now.
    [[nodiscard]] static std::size_t liveCount();

    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

private:
    friend void cleanUpKit(); // deletes the fonts still alive at the kit's exit

    // Deletes every font alive now, whatever its count.
    static void deleteLiveFonts();

    explicit TFont(const Attributes& attributes);
    ~TFont();

    Attributes m_attributes;
    QFont m_font;
    int m_useCount = 1;
};

} // namespace kit
