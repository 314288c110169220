#pragma once
// DrawList2D: the per-engine list behind Draw2D (draw_2d.h). The window system clears it at frame step 1;
// the GUI system draws it after the 3D scene. The list of the latest frame is kept for screenshots.
#include <vector>

#include "platform/render/draw_2d.h"

namespace platform {

class DrawList2D {
public:
    // The current engine's list.
    static DrawList2D& Get();

    void Clear();
    void Add(DrawCommand2D command);
    void PushTransform(const Matrix4& transform);
    void PopTransform();
    void PushClip(const Rect& rect);
    void PopClip();

    const std::vector<DrawCommand2D>& Commands() const { return m_Commands; }
    const Matrix4& CurrentTransform() const { return m_Transforms.back(); }

private:
    std::vector<DrawCommand2D> m_Commands;
    std::vector<Matrix4> m_Transforms{Matrix4(1.0f)};
    int m_ClipDepth = 0;
};

}  // namespace platform
