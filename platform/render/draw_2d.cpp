/*
 * Records 2D drawing as a list of commands instead of drawing at once. The static Draw2D calls
 * fill in a command and hand it to the current engine's DrawList2D, which stamps images and text
 * with the transform in force and keeps clip pushes and pops in the same sequence. Each push needs
 * its own pop, and a surplus pop is logged and otherwise ignored.
 */
#include "platform/render/draw_2d.h"

#include "platform/core/log.h"
#include "platform/render/draw_list_2d.h"
#include "platform/scene/engine.h"

namespace platform {

DrawList2D& DrawList2D::Get() { return Engine::Current().Service<DrawList2D>(); }

void DrawList2D::Clear() {
    m_Commands.clear();
    // One identity matrix stays at the bottom, because Add and PushTransform read back() without
    // checking for an empty stack.
    m_Transforms.assign(1, Matrix4(1.0f));
    m_ClipDepth = 0;
}

void DrawList2D::Add(DrawCommand2D command) {
    // The combined matrix is copied into the command, so later pushes and pops do not affect it.
    command.transform = m_Transforms.back();
    m_Commands.push_back(std::move(command));
}

// The new transform acts on points before the enclosing ones: after a shift of 10 and then a scale
// of 2, x = 3 becomes 6 and then 16.
void DrawList2D::PushTransform(const Matrix4& transform) { m_Transforms.push_back(m_Transforms.back() * transform); }

void DrawList2D::PopTransform() {
    // An unbalanced pop is our caller's bug; keep the identity at the bottom so later commands stay sane.
    if (m_Transforms.size() > 1)
        m_Transforms.pop_back();
    else
        log::Warning("Draw2D::PopTransform without a matching PushTransform");
}

void DrawList2D::PushClip(const Rect& rect) {
    // Added without going through Add, so the command keeps the identity transform and the clip
    // stays aligned to the screen.
    DrawCommand2D command;
    command.kind = DrawCommand2D::Kind::PushClip;
    command.rect = rect;
    m_Commands.push_back(std::move(command));
    ++m_ClipDepth;
}

void DrawList2D::PopClip() {
    if (m_ClipDepth == 0) {
        log::Warning("Draw2D::PopClip without a matching PushClip");
        return;
    }
    --m_ClipDepth;
    DrawCommand2D command;
    command.kind = DrawCommand2D::Kind::PopClip;
    m_Commands.push_back(std::move(command));
}

void Draw2D::Rectangle(const Rect& rect, const Color& color) { Image(rect, nullptr, color); }

void Draw2D::Image(const Rect& rect, const std::shared_ptr<Texture>& texture, const Color& tint,
                   const ImageFill& fill, const Rect& uv) {
    DrawCommand2D command;
    command.kind = DrawCommand2D::Kind::Image;
    command.rect = rect;
    command.color = tint;
    command.texture = texture;
    command.uv = uv;
    command.fill = fill;
    DrawList2D::Get().Add(std::move(command));
}

void Draw2D::Text(const Rect& rect, std::string_view text, const TextStyle& style) {
    DrawCommand2D command;
    command.kind = DrawCommand2D::Kind::Text;
    command.rect = rect;
    command.color = style.color;
    command.text = std::string(text);
    command.style = style;
    // The default font is settled at recording time, so a later SetDefaultFile does not change
    // this command. If no font is found, the exception leaves the list untouched.
    if (!command.style.font) command.style.font = Font::Default();
    DrawList2D::Get().Add(std::move(command));
}

void Draw2D::PushClip(const Rect& rect) { DrawList2D::Get().PushClip(rect); }
void Draw2D::PopClip() { DrawList2D::Get().PopClip(); }
void Draw2D::PushTransform(const Matrix4& transform) { DrawList2D::Get().PushTransform(transform); }
void Draw2D::PopTransform() { DrawList2D::Get().PopTransform(); }

Vector2 Draw2D::MeasureText(std::string_view text, float fontSize, float wrapWidth, const std::shared_ptr<Font>& font,
                            float lineSpacing) {
    // The conditional yields a temporary shared_ptr; binding it to the reference keeps the font
    // alive until the function returns.
    const auto& used = font ? font : Font::Default();
    return used->Measure(text, fontSize, wrapWidth, lineSpacing);
}

const std::vector<DrawCommand2D>& Draw2D::Commands() { return DrawList2D::Get().Commands(); }

}  // namespace platform
