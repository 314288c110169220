/*
 * Turns a list of 2D commands into batched triangles. Draw walks the commands in order; images and
 * text append to m_Vertices until the texture, its kind or the clip changes, and Flush then
 * uploads and draws what has gathered. Command order is kept, so later commands cover earlier
 * ones. Textures are made on first use, remembered on the image or glyph atlas, and deleted by the
 * destructor, which needs their context current.
 */
#include "platform/render/renderer_2d.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "platform/device/gl_api.h"
#include "platform/render/image_texture.h"
#include "platform/render/true_type_font.h"

namespace platform {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Projection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Projection * vec4(a_Position, 0.0, 1.0);
}
)";

// Images multiply their colour by the tint; glyph atlases hold coverage in red, which scales the alpha.
constexpr const char* kFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform float u_AlphaTexture;
out vec4 o_Color;
void main() {
    vec4 texel = texture(u_Texture, v_Uv);
    o_Color = u_AlphaTexture > 0.5 ? vec4(v_Color.rgb, v_Color.a * texel.r) : v_Color * texel;
}
)";

// Leaves the new texture bound to the active unit; Flush binds its batch's own texture again
// before drawing.
unsigned int MakeTexture(int width, int height, const std::uint8_t* pixels, bool alphaOnly) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. At GL's default alignment of 4, a one-byte-per-texel atlas 5 wide
    // would be read as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (alphaOnly)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Rows of images are stored from the top; command coordinates run from the bottom.
Renderer2D::Vertex MakeVertex(const DrawCommand2D& command, float x, float y) {
    const Rect& rect = command.rect;
    // Texture coordinates come from the place within the untransformed rectangle; the transform
    // moves only the position. A zero side gives 0 instead of a division by zero.
    const float s = rect.width != 0 ? (x - rect.x) / rect.width : 0;
    const float t = rect.height != 0 ? (y - rect.y) / rect.height : 0;
    const float u = command.uv.x + s * command.uv.width;
    const float v = command.uv.y + t * command.uv.height;
    const Vector4 placed = command.transform * Vector4(x, y, 0, 1);
    // The flip matches the two directions: with a full uv rectangle, the bottom edge has v 0 and
    // becomes 1, the image's last row.
    return {placed.x, placed.y, u, 1 - v, command.color.r, command.color.g, command.color.b, command.color.a};
}

void AddRectangle(const DrawCommand2D& command, float x0, float y0, float x1, float y1,
                  std::vector<Renderer2D::Vertex>& out) {
    // Corners run counter-clockwise from the bottom left. A partial rectangle crops the image
    // rather than squeezing it, because MakeVertex measures against the whole command.rect.
    const auto a = MakeVertex(command, x0, y0), b = MakeVertex(command, x1, y0), c = MakeVertex(command, x1, y1),
               d = MakeVertex(command, x0, y1);
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void Renderer2D::ImageTriangles(const DrawCommand2D& command, std::vector<Vertex>& out) {
    const Rect& rect = command.rect;
    const float amount = std::clamp(command.fill.amount, 0.0f, 1.0f);
    if (amount <= 0 || rect.width == 0 || rect.height == 0) return;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.xMax(), y1 = rect.yMax();
    switch (command.fill.method) {
        case FillMethod::Horizontal:
            // Origin 1 keeps the right edge fixed, other values the left. A quarter fill of a
            // rectangle from x 100 to 300 covers 250 to 300 with origin 1, else 100 to 150.
            if (command.fill.origin == 1)
                AddRectangle(command, x1 - rect.width * amount, y0, x1, y1, out);
            else
                AddRectangle(command, x0, y0, x0 + rect.width * amount, y1, out);
            return;
        case FillMethod::Vertical:
            if (command.fill.origin == 1)
                AddRectangle(command, x0, y1 - rect.height * amount, x1, y1, out);
            else
                AddRectangle(command, x0, y0, x1, y0 + rect.height * amount, out);
            return;
        case FillMethod::Radial360: break;
    }
    // A full pie is the whole rectangle, so two triangles do.
    if (amount >= 1) {
        AddRectangle(command, x0, y0, x1, y1, out);
        return;
    }
    // A pie from the centre, starting at the origin side and sweeping amount x 360 degrees; the rim follows the
    // rectangle's edges, so corners are points of the fan.
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngles[] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(command.fill.origin, 0, 3)];
    // With y upwards, positive angles turn counter-clockwise, so a clockwise sweep is negative.
    const float sweep = 2 * kPi * amount * (command.fill.clockwise ? -1.0f : 1.0f);
    const Vector2 centre((x0 + x1) / 2, (y0 + y1) / 2);
    auto rim = [&](float angle) {
        const Vector2 direction(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the point from the unit circle out to the square
        // with sides at -1 and 1: 30 degrees, (0.87, 0.5), becomes (1, 0.58). Scaling by the half
        // sizes comes after, so 45 degrees meets the corner in a rectangle of any proportions.
        const Vector2 onSquare = direction / std::max(std::abs(direction.x), std::abs(direction.y));
        return centre + onSquare * Vector2(rect.width / 2, rect.height / 2);
    };
    std::vector<float> angles{start};
    // Corners lie at 45 + k x 90 degrees on the unit square.
    for (int k = -8; k <= 8; ++k) {
        // These k cover -675 to 765 degrees, while a sweep stays within -450 to 540. A clockwise
        // quarter from the top runs from 90 to 0 degrees and picks up only the corner at 45,
        // giving two triangles.
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        const bool inside = sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
        if (inside) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // Neighbours in the list must be neighbours along the rim, so the order follows the sweep's
    // direction.
    if (sweep < 0)
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    else
        std::sort(angles.begin(), angles.end());
    const Vertex middle = MakeVertex(command, centre.x, centre.y);
    // No corner lies strictly between two neighbouring angles, so the straight edge from a to b
    // follows the rectangle's side.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 a = rim(angles[i]), b = rim(angles[i + 1]);
        out.insert(out.end(), {middle, MakeVertex(command, a.x, a.y), MakeVertex(command, b.x, b.y)});
    }
}

// Needs a current GL context, as it creates its GL objects at once.
Renderer2D::Renderer2D() {
    m_Program = std::make_unique<ShaderProgram>("2d", kVertex, kFragment);
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // Offsets count floats in Vertex: two for position, two for uv, then four for colour. A change
    // to Vertex must be matched here.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A white texel leaves the tint unchanged, so plain coloured rectangles go through the same
    // shader as images.
    m_WhiteTexture = MakeTexture(1, 1, white, false);
}

Renderer2D::~Renderer2D() {
    glDeleteVertexArrays(1, &m_VertexArray);
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteTextures(1, &m_WhiteTexture);
    if (!m_OwnedTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_OwnedTextures.size()), m_OwnedTextures.data());
}

unsigned int Renderer2D::TextureOf(const std::shared_ptr<Texture>& texture) {
    auto* image = dynamic_cast<ImageTexture*>(texture.get());
    if (!image) return m_WhiteTexture;
    // A texture name is valid only for the context that made it, so a new context generation
    // forces a fresh upload.
    if (image->texture == 0 || image->contextGeneration != CurrentGlContextGeneration()) {
        image->texture = MakeTexture(image->Width(), image->Height(), image->Rgba().data(), false);
        image->contextGeneration = CurrentGlContextGeneration();
        m_OwnedTextures.push_back(image->texture);
    }
    return image->texture;
}

void Renderer2D::Flush() {
    // Nothing gathered means no draw call, so callers may flush freely, as consecutive clip
    // changes do.
    if (m_Vertices.empty()) return;
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(Vertex)), m_Vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Batch.texture);
    // Sets a uniform of the program in use, so Draw must have called m_Program->Use() first.
    glUniform1f(m_Program->Uniform("u_AlphaTexture"), m_Batch.alphaTexture ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_Vertices.size()));
    m_Vertices.clear();
}

void Renderer2D::Use(unsigned int texture, bool alphaTexture) {
    // Call this before appending vertices: those already gathered are drawn with the old texture,
    // those added later with the new one.
    if (m_Batch.texture == texture && m_Batch.alphaTexture == alphaTexture) return;
    Flush();
    m_Batch = {texture, alphaTexture};
}

void Renderer2D::ApplyClip() {
    if (m_Clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Rect clip = m_Clips.front();
    for (const Rect& next : m_Clips) {
        const float x0 = std::max(clip.x, next.x), y0 = std::max(clip.y, next.y);
        const float x1 = std::min(clip.xMax(), next.xMax()), y1 = std::min(clip.yMax(), next.yMax());
        // Nested clips intersect. Clips that do not meet give an empty box that hides everything:
        // x from 0 to 100 with 150 to 200 gives width 0, where a negative width would be a GL
        // error.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Scissor boxes count pixels from the bottom left, as Draw2D does.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
              static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
}

void Renderer2D::AddText(const DrawCommand2D& command) {
    auto* font = dynamic_cast<TrueTypeFont*>(command.style.font.get());
    const float size = command.style.fontSize;
    if (!font || size <= 0 || command.text.empty()) return;
    const auto text = DecodeUtf8(command.text);
    const float wrap = command.style.wrap ? command.rect.width : 0;
    const auto lines = font->LayoutLines(text, size, wrap);
    TrueTypeFont::Atlas& atlas = font->AtlasFor(size);
    if (atlas.texture == 0 || atlas.contextGeneration != CurrentGlContextGeneration()) {
        atlas.texture = MakeTexture(atlas.width, atlas.height, atlas.alpha.data(), true);
        atlas.contextGeneration = CurrentGlContextGeneration();
        m_OwnedTextures.push_back(atlas.texture);
    }
    Use(atlas.texture, true);

    const float lineHeight = size * command.style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const Rect& rect = command.rect;
    const int anchor = static_cast<int>(command.style.alignment);
    // Anchors are numbered row by row: 5 gives column 2 and row 1, the right side at middle
    // height.
    const int column = anchor % 3, row = anchor / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    float top = rect.yMax();
    // The block's top edge lies half its height above the centre: two lines of 20 in a rectangle
    // from y 0 to 100 start at 70.
    if (row == 1) top = rect.y + rect.height / 2 + blockHeight / 2;
    if (row == 2) top = rect.y + blockHeight;
    // Glyph boxes are in atlas pixels; this brings them to the size asked for.
    const float scale = size / static_cast<float>(atlas.pixelSize);
    // Whole-pixel positions help only when no transform follows; after a scale or turn they would
    // no longer lie on pixels.
    const bool snap = command.transform == Matrix4(1.0f);

    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto& line = lines[index];
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) / 2;
        if (column == 2) x = rect.xMax() - line.width;
        // The baseline lies one ascent below the line's top, and with y upwards each further line
        // is subtracted.
        float baseline = top - static_cast<float>(index) * lineHeight - font->Ascent(size);
        if (snap) {
            x = std::round(x);
            baseline = std::round(baseline);
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = text[i];
            if (const auto* glyph = TrueTypeFont::FindGlyph(atlas, c); glyph && c != U' ') {
                // Glyph offsets grow downwards from the baseline, unlike the screen's y, so y1
                // gives the lower edge and is paired with v1 below.
                const float gx0 = x + glyph->x0 * scale, gx1 = x + glyph->x1 * scale;
                const float gy0 = baseline - glyph->y1 * scale, gy1 = baseline - glyph->y0 * scale;
                // MakeVertex does not fit here: glyph coordinates already point into the atlas and
                // must be neither remapped nor flipped.
                auto vertex = [&](float px, float py, float u, float v) {
                    const Vector4 placed = command.transform * Vector4(px, py, 0, 1);
                    return Vertex{placed.x, placed.y, u, v, command.color.r, command.color.g, command.color.b,
                                  command.color.a};
                };
                const Vertex a = vertex(gx0, gy0, glyph->u0, glyph->v1), b = vertex(gx1, gy0, glyph->u1, glyph->v1),
                             c2 = vertex(gx1, gy1, glyph->u1, glyph->v0), d = vertex(gx0, gy1, glyph->u0, glyph->v0);
                m_Vertices.insert(m_Vertices.end(), {a, b, c2, a, c2, d});
            }
            // Spaces and characters without a glyph move the pen too, though they add no
            // triangles.
            x += font->Advance(c, size);
        }
    }
}

void Renderer2D::Draw(const std::vector<DrawCommand2D>& commands, int width, int height) {
    glViewport(0, 0, width, height);
    // Order alone decides what covers what, so depth must not reject anything.
    glDisable(GL_DEPTH_TEST);
    // Rectangles wind counter-clockwise but clockwise pies the other way; culling would drop one
    // of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Program->Use();
    // One unit is one pixel, with the origin at the bottom left.
    const Matrix4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(m_Program->Uniform("u_Projection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(m_Program->Uniform("u_Texture"), 0);
    // Drops clips a former list pushed without popping.
    m_Clips.clear();
    // Set directly, without Use: the former call ended in a Flush, so no vertices wait for the old
    // batch.
    m_Batch = {m_WhiteTexture, false};
    ApplyClip();

    for (const DrawCommand2D& command : commands) {
        switch (command.kind) {
            case DrawCommand2D::Kind::Image:
                Use(TextureOf(command.texture), false);
                ImageTriangles(command, m_Vertices);
                break;
            case DrawCommand2D::Kind::Text:
                AddText(command);
                break;
            case DrawCommand2D::Kind::PushClip:
                // Vertices gathered so far belong to the old clip and must be drawn before the
                // scissor box changes.
                Flush();
                m_Clips.push_back(command.rect);
                ApplyClip();
                break;
            case DrawCommand2D::Kind::PopClip:
                Flush();
                // A PopClip without a matching push is ignored.
                if (!m_Clips.empty()) m_Clips.pop_back();
                ApplyClip();
                break;
        }
    }
    // Draws the last batch, which no later change would push out.
    Flush();
    // The scissor box also limits glClear, so leaving it on would cut a later clear down to the
    // last clip.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace platform
