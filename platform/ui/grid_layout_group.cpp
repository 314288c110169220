/*
 * Works out the grid's column and row counts first, then aligns the whole grid within the inner
 * rectangle, and finally turns each child's index into a cell. Cells are computed as if filling
 * from one corner and mirrored afterwards for the chosen start corner.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_builder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_enum_names.h"

namespace platform {

void GridLayoutGroup::ArrangeChildren(const Rect& inner, const Rect& local,
                                      const std::vector<RectTransform*>& children) {
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = fixed; break;
        // Rounds up so that the last children still get a column: 7 children in 3 rows give (7 +
        // 2) / 3 = 3 columns.
        case Constraint::FixedRowCount: columns = (count + fixed - 1) / fixed; break;
        case Constraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // n cells need only n - 1 gaps, hence the extra spacing added to the width: 320 wide
            // with 100 cells and 10 spacing gives 330 / 110 = 3. A step of zero or less cannot be
            // divided by, so all children go in one row.
            const float fit = step > 0 ? std::floor((inner.width + spacing.x) / step) : static_cast<float>(count);
            columns = static_cast<int>(std::clamp(fit, 1.0f, static_cast<float>(std::max(1, count))));
            break;
        }
    }
    columns = std::max(1, std::min(columns, std::max(1, count)));
    int rows = (count + columns - 1) / columns;
    // Recomputing rows from columns can lose some: 5 children in 4 fixed rows need 2 columns,
    // which alone would give 3 rows. The fixed count is kept, but never more rows than children.
    if (constraint == Constraint::FixedRowCount) rows = std::min(fixed, count);
    const float gridWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float gridHeight = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float left = inner.x + (inner.width - gridWidth) * AlignmentX(childAlignment);
    const float bottom = inner.y + (inner.height - gridHeight) * AlignmentY(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int index = 0; index < count; ++index) {
        int column = startAxis == Axis::Horizontal ? index % columns : index / rows;
        int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
        if (fromRight) column = columns - 1 - column;
        // y grows upwards, so a start from the top flips the row: of 3 rows, row 0 becomes 2, the
        // highest.
        if (!fromBottom) row = rows - 1 - row;  // rows counted from the bottom below
        const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float y = bottom + static_cast<float>(row) * (cellSize.y + spacing.y);
        Place(*children[static_cast<std::size_t>(index)], Rect{x, y, cellSize.x, cellSize.y}, local);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace platform

