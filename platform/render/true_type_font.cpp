/*
 * Loads TrueType fonts through stb_truetype, measures and wraps text with them, and packs their
 * glyphs into one alpha atlas per pixel size. Loaded fonts are shared through a process-wide cache
 * keyed by path, and atlases are built on first request and kept in the font. Text is decoded from
 * UTF-8 to code points first; line layout then works on indices into those code points, not on
 * bytes.
 */
#include "platform/render/true_type_font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>

#include "platform/core/errors.h"

namespace platform {
namespace {

// Code points every atlas holds: printable ASCII, Latin-1 and common punctuation.
std::vector<int> AtlasCodepoints() {
    std::vector<int> points;
    for (int c = 32; c < 127; ++c) points.push_back(c);
    for (int c = 160; c < 256; ++c) points.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122}) points.push_back(c);
    return points;
}

// A function-local static, so it exists before its first use even during static initialisation. An
// empty path means that no override is set.
std::filesystem::path& DefaultFileOverride() {
    static std::filesystem::path file;
    return file;
}

// Holds a strong reference to each loaded font, so a font outlives its users. Paths compare as
// written: two spellings of one file load twice.
std::map<std::filesystem::path, std::shared_ptr<Font>>& LoadedFonts() {
    static std::map<std::filesystem::path, std::shared_ptr<Font>> fonts;
    return fonts;
}

// Debian font packages, in order of preference.
const char* const kInstalledFonts[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
    "/usr/share/fonts/truetype/roboto/hinted/Roboto-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

// Turns malformed input into U+FFFD instead of failing. The lead byte tells how many continuation
// bytes follow, and each of those adds six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            // A stray continuation byte or an impossible lead byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                valid = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so that what follows is decoded afresh: E2 41 gives U+FFFD
            // and then 'A'.
            ++i;
            continue;
        }
        out.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    auto& loaded = LoadedFonts();
    if (auto found = loaded.find(file); found != loaded.end()) return found->second;
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream) throw ContentError(fmt::format("{}: cannot open the font file", file.string()));
    // Read at its size: a buffer grown while reading ends up to twice the file (a font is kept for the run).
    const std::streamoff size = stream.tellg();
    std::vector<unsigned char> data(size > 0 ? static_cast<std::size_t>(size) : 0);
    stream.seekg(0);
    if (size > 0 && !stream.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        throw ContentError(fmt::format("{}: cannot read the font file", file.string()));
    auto font = std::make_shared<TrueTypeFont>(file, std::move(data));
    // Cached only after the constructor succeeded, so a failed load is tried again on the next
    // call.
    loaded[file] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The override is looked up on each call: setting it later changes what Default returns, but
    // not fonts already handed out.
    if (!DefaultFileOverride().empty()) return Load(DefaultFileOverride());
    for (const char* candidate : kInstalledFonts)
        if (std::filesystem::exists(candidate)) return Load(candidate);
    throw ContentError("no font found: install fonts-roboto-unhinted (expected " + std::string(kInstalledFonts[0]) +
                       ")");
}

void Font::SetDefaultFile(const std::filesystem::path& file) { DefaultFileOverride() = file; }

TrueTypeFont::TrueTypeFont(std::filesystem::path file, std::vector<unsigned char> data) : m_Data(std::move(data)) {
    m_File = std::move(file);
    // Index 0 picks the first font of a collection file. m_Info keeps a pointer to the bytes of
    // m_Data, which must therefore not be resized or replaced afterwards.
    const int offset = m_Data.empty() ? -1 : stbtt_GetFontOffsetForIndex(m_Data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&m_Info, m_Data.data(), offset))
        throw ContentError(fmt::format("{}: not a TrueType font", m_File.string()));
    // Kept in font units and scaled to a pixel size on use.
    stbtt_GetFontVMetrics(&m_Info, &m_Ascent, &m_Descent, &m_LineGap);
}

char32_t TrueTypeFont::Drawable(char32_t codepoint) const {
    if (codepoint == U'\t') return U' ';
    // Glyph index 0 is the font's own "missing" glyph, hence the switch to a question mark.
    if (stbtt_FindGlyphIndex(&m_Info, static_cast<int>(codepoint)) != 0) return codepoint;
    return U'?';
}

float TrueTypeFont::Advance(char32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_Info, static_cast<int>(Drawable(codepoint)), &advance, &bearing);
    return static_cast<float>(advance) * stbtt_ScaleForPixelHeight(&m_Info, size);
}

float TrueTypeFont::Ascent(float size) const {
    return static_cast<float>(m_Ascent) * stbtt_ScaleForPixelHeight(&m_Info, size);
}

// Greedy wrapping in one pass; a line covers the indices from begin up to but not including end.
// With every character 10 wide and a wrap width of 50, "aaa bbb" overflows at the second b (50 +
// 10 > 50): the first line is 0 to 3 with width 30, and the second starts at index 4.
std::vector<TrueTypeFont::Line> TrueTypeFont::LayoutLines(const std::vector<char32_t>& text, float size,
                                                          float wrapWidth) const {
    std::vector<Line> lines;
    Line line;
    float width = 0;
    std::size_t lastSpace = std::string::npos;  // index of the last space on the current line
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            line.end = i;
            line.width = width;
            lines.push_back(line);
            line = Line{i + 1, i + 1, 0};
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = Advance(c, size);
        // A wrap width of zero or less turns wrapping off. Spaces never cause a break, so they may
        // hang past the edge, and i > line.begin leaves at least one character on each wrapped
        // line, however narrow the limit.
        if (wrapWidth > 0 && c != U' ' && width + advance > wrapWidth && i > line.begin) {
            if (lastSpace != std::string::npos) {
                // Break at the last space: the space itself is dropped.
                lines.push_back(Line{line.begin, lastSpace, widthAtSpace});
                line.begin = lastSpace + 1;
                width = 0;
                // The characters after the space move to the new line, so their width is measured
                // again; the current one is added below.
                for (std::size_t k = line.begin; k < i; ++k) width += Advance(text[k], size);
            } else {
                // No space to break at: the word is cut before the current character.
                lines.push_back(Line{line.begin, i, width});
                line.begin = i;
                width = 0;
            }
            // The remembered space belongs to the finished line and must not be used for the next
            // break.
            lastSpace = std::string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a line broken here does not count
            // it.
            widthAtSpace = width;
        }
        width += advance;
    }
    // The last line is added even when empty, so text ending in a newline gets a blank line after
    // it.
    line.end = text.size();
    line.width = width;
    lines.push_back(line);
    return lines;
}

Vector2 TrueTypeFont::Measure(std::string_view text, float size, float wrapWidth, float lineSpacing) const {
    if (text.empty() || size <= 0) return {0, 0};
    const auto lines = LayoutLines(DecodeUtf8(text), size, wrapWidth);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    // Every line counts in full, the last one too: 3 lines at size 20 and spacing 1.5 are 90 high.
    return {widest, static_cast<float>(lines.size()) * size * lineSpacing};
}

TrueTypeFont::Atlas& TrueTypeFont::AtlasFor(float size) {
    // Sizes that round to the same pixel count share an atlas: 15.6 and 16.2 both use 16.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    auto& slot = m_Atlases[pixelSize];
    if (slot) return *slot;
    slot = std::make_unique<Atlas>();
    Atlas& atlas = *slot;
    atlas.pixelSize = pixelSize;

    std::vector<int> points = AtlasCodepoints();
    std::vector<stbtt_packedchar> packed(points.size());
    stbtt_pack_range range{};
    range.font_size = static_cast<float>(pixelSize);
    // The range only points into points and packed, so neither may be resized before packing is
    // done.
    range.array_of_unicode_codepoints = points.data();
    range.num_chars = static_cast<int>(points.size());
    range.chardata_for_range = packed.data();

    // Grow the atlas until every glyph fits.
    int width = 256, height = 256;
    // Doubles height and width in turn: 256 x 256, 256 x 512, 512 x 512 and so on, up to 4096 x
    // 4096. Each try packs everything again into a buffer of the new size.
    for (;;) {
        atlas.alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        bool fitted = false;
        // Stride 0 means rows without gaps; the padding of 1 keeps neighbouring glyphs apart.
        if (stbtt_PackBegin(&context, atlas.alpha.data(), width, height, 0, 1, nullptr)) {
            stbtt_PackSetOversampling(&context, 1, 1);
            fitted = stbtt_PackFontRanges(&context, m_Data.data(), 0, &range, 1) != 0;
            stbtt_PackEnd(&context);
        }
        if (fitted || width >= 4096) break;
        if (height <= width)
            height *= 2;
        else
            width *= 2;
    }
    atlas.width = width;
    atlas.height = height;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& p = packed[i];
        // Characters the font lacks stay out of the map, which sends FindGlyph to its fallback.
        if (stbtt_FindGlyphIndex(&m_Info, points[i]) == 0) continue;
        Glyph glyph;
        // Offsets from the pen position on the baseline with y growing downwards, so y0 is usually
        // negative.
        glyph.x0 = p.xoff;
        glyph.y0 = p.yoff;
        glyph.x1 = p.xoff2;
        glyph.y1 = p.yoff2;
        // Atlas pixels become fractions of the final size: x0 = 128 in an atlas 512 wide gives
        // 0.25.
        glyph.u0 = static_cast<float>(p.x0) / static_cast<float>(width);
        glyph.v0 = static_cast<float>(p.y0) / static_cast<float>(height);
        glyph.u1 = static_cast<float>(p.x1) / static_cast<float>(width);
        glyph.v1 = static_cast<float>(p.y1) / static_cast<float>(height);
        glyph.advance = p.xadvance;
        atlas.glyphs[static_cast<char32_t>(points[i])] = glyph;
    }
    return atlas;
}

// Treats a tab as a space, as Drawable does, and falls back to the question mark. Returns null
// when the atlas lacks that too, so callers must check. The pointer refers into the atlas and
// lives no longer than it.
const TrueTypeFont::Glyph* TrueTypeFont::FindGlyph(const Atlas& atlas, char32_t codepoint) {
    if (codepoint == U'\t') codepoint = U' ';
    if (auto found = atlas.glyphs.find(codepoint); found != atlas.glyphs.end()) return &found->second;
    if (auto fallback = atlas.glyphs.find(U'?'); fallback != atlas.glyphs.end()) return &fallback->second;
    return nullptr;
}

}  // namespace platform
