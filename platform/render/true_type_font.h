#pragma once
// TrueTypeFont: the Font of draw_2d.h on stb_truetype. Layout works from the font's metrics alone; glyph atlases
// are rasterised on the CPU per whole pixel size, on first draw at that size, and uploaded by the 2D renderer.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <stb_truetype.h>

#include "platform/render/draw_2d.h"

namespace platform {

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

class TrueTypeFont final : public Font {
public:
    TrueTypeFont(std::filesystem::path file, std::vector<unsigned char> data);

    Vector2 Measure(std::string_view text, float size, float wrapWidth, float lineSpacing) const override;

    struct Line {
        std::size_t begin = 0, end = 0;  // code point indices
        float width = 0;
    };
    // Splits `text` into lines at '\n', and at spaces to fit `wrapWidth` > 0 (a word longer than the width
    // gets its own line).
    std::vector<Line> LayoutLines(const std::vector<char32_t>& text, float size, float wrapWidth) const;
    float Advance(char32_t codepoint, float size) const;
    // Distance from the top of a line to its baseline at `size`.
    float Ascent(float size) const;

    struct Glyph {
        float x0, y0, x1, y1;  // quad relative to the pen on the baseline, pixels, y down
        float u0, v0, u1, v1;  // atlas coordinates, v from the top
        float advance;
    };
    struct Atlas {
        int pixelSize = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;  // width x height, rows from the top
        std::map<char32_t, Glyph> glyphs;
        // GPU copy, owned by the 2D renderer of the context that made it.
        unsigned int texture = 0;
        std::uint64_t contextGeneration = 0;
    };
    // The atlas for `size` rounded to whole pixels (rasterised on first use).
    Atlas& AtlasFor(float size);
    // The glyph to draw for `codepoint` in `atlas` ('?' when the font or the atlas lacks it), or nullptr.
    static const Glyph* FindGlyph(const Atlas& atlas, char32_t codepoint);
    // The font file's bytes, for other rasterisers that read the same font (the GUI's atlas).
    const std::vector<unsigned char>& FileBytes() const { return m_Data; }

private:
    char32_t Drawable(char32_t codepoint) const;

    std::vector<unsigned char> m_Data;
    stbtt_fontinfo m_Info{};
    int m_Ascent = 0, m_Descent = 0, m_LineGap = 0;
    std::map<int, std::unique_ptr<Atlas>> m_Atlases;
};

}  // namespace platform
