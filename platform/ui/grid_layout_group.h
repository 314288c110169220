#pragma once
// GridLayoutGroup: places its children in cells of cellSize, `spacing` apart, filling rows (startAxis
// Horizontal) or columns (Vertical) from startCorner. The number of columns is as many as fit the inner width
// (Flexible, at least one), or fixed (FixedColumnCount), or follows from a fixed number of rows
// (FixedRowCount); the grid as a whole is aligned by childAlignment.
#include "platform/core/math.h"
#include "platform/ui/layout_group.h"

namespace platform {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // at least 1 is used

    static void Reflect(TypeBuilder<GridLayoutGroup>& type);

protected:
    void ArrangeChildren(const Rect& inner, const Rect& local, const std::vector<RectTransform*>& children) override;
};

}  // namespace platform
