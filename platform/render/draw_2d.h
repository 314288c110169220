#pragma once
// Draw2D: screen-space drawing of rectangles, images and text, for UI canvases.
//
// - Coordinates are pixels of the screen, origin at the bottom left, y up (the engine's screen convention).
// - Calls made at any point of a frame are recorded in call order (painter's order: later calls draw on top)
//   and drawn after the 3D scene and the UI canvases' recording, before the immediate-mode GUI (the GUI
//   system's DrawOverlays, last of the frame's drawing). The list starts empty at each frame's step 1.
// - Recording needs no GPU: headless runs record the same commands (Commands() shows them to tests) and draw
//   them only if a screenshot is taken. Text is measured on the CPU from the TTF font, so layout is the same
//   with and without a GPU.
// - Must be called while an engine is running (Engine::Current()).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// A rectangle in pixels. In Draw2D the origin is the bottom left corner (y up); the immediate-mode GUI
// (gui.h) uses the same type from the top left (y down).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where text sits inside its rectangle (the vertical word first).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A TrueType font (glyphs rasterised on the CPU per pixel size, uploaded when drawn on a GPU).
class Font {
public:
    // Loads a TTF file. Throws ContentError naming the file and the reason.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // The default font: the file set with SetDefaultFile, else the first installed Debian font found
    // (Roboto Regular first). Throws ContentError when none is found.
    static std::shared_ptr<Font> Default();
    // Overrides the default font file (a setting); takes effect at the next Default().
    static void SetDefaultFile(const std::filesystem::path& file);

    virtual ~Font() = default;
    const std::filesystem::path& File() const { return m_File; }

    // Width of the widest line and height of all lines (line height = size x lineSpacing) of UTF-8 `text`
    // at `size` pixels (ascender to descender). Lines break at '\n', and at spaces to fit `wrapWidth` > 0.
    virtual Vector2 Measure(std::string_view text, float size, float wrapWidth = 0, float lineSpacing = 1) const = 0;

protected:
    std::filesystem::path m_File;
};

// An RGBA image (from a PNG or JPEG file, or from pixels), uploaded to the GPU when first drawn there.
class Texture {
public:
    // Throws ContentError naming the file and the reason.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // `rgba` holds width x height x 4 bytes, rows from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

struct TextStyle {
    float fontSize = 14;  // pixels, ascender to descender
    Color color{0, 0, 0, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;          // break lines at spaces to fit the rectangle's width
    float lineSpacing = 1;      // line height = fontSize x lineSpacing
    std::shared_ptr<Font> font;  // null: Font::Default()
};

// How much of an image shows (a progress bar, a timer). Amount 1 shows it all, 0 none.
enum class FillMethod { Horizontal, Vertical, Radial360 };
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;  // Radial360 only
};

// One recorded command (what tests read back).
struct DrawCommand2D {
    enum class Kind { Image, Text, PushClip, PopClip };
    Kind kind = Kind::Image;
    Rect rect;                         // image or text rectangle; clip rectangle
    Color color;                       // tint or text colour
    std::shared_ptr<Texture> texture;  // null: a plain colour rectangle
    Rect uv{0, 0, 1, 1};               // part of the texture shown (0..1, origin bottom left)
    ImageFill fill;
    std::string text;
    TextStyle style;
    Matrix4 transform{1.0f};           // pixel-space transform applied to the corners (PushTransform)
};

class Draw2D {
public:
    // A plain colour rectangle.
    static void Rectangle(const Rect& rect, const Color& color);
    // An image tinted by `tint` (null texture: a white image, so the tint alone), partly shown by `fill`.
    static void Image(const Rect& rect, const std::shared_ptr<Texture>& texture, const Color& tint,
                      const ImageFill& fill = {}, const Rect& uv = {0, 0, 1, 1});
    // UTF-8 text laid out inside `rect` (it may overflow unless wrapped; it is not clipped).
    static void Text(const Rect& rect, std::string_view text, const TextStyle& style);

    // Clip later commands to `rect` (screen-aligned; nested clips intersect) until the matching PopClip.
    static void PushClip(const Rect& rect);
    static void PopClip();
    // Transform later commands' corners by `transform` (pixel space, composed with the enclosing ones) until
    // the matching PopTransform: rotated or scaled UI elements.
    static void PushTransform(const Matrix4& transform);
    static void PopTransform();

    // Size of `text` as Text would lay it out (default font when `font` is null).
    static Vector2 MeasureText(std::string_view text, float fontSize, float wrapWidth = 0,
                               const std::shared_ptr<Font>& font = nullptr, float lineSpacing = 1);

    // The commands recorded so far this frame (after the frame: that frame's, until the next one starts).
    static const std::vector<DrawCommand2D>& Commands();
};

}  // namespace platform
