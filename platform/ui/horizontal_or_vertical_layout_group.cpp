#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include "platform/content/type_builder.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void HorizontalOrVerticalLayoutGroup::ArrangeChildren(const Rect& inner, const Rect& local,
                                                      const std::vector<RectTransform*>& children) {
    // Work in (main, cross) coordinates: main runs along the row or column, cross across it.
    const int main = m_Vertical ? 1 : 0;
    const int cross = 1 - main;
    const Vector2 innerMin(inner.x, inner.y);
    const Vector2 innerSize(inner.width, inner.height);
    const bool controlMain = m_Vertical ? childControlHeight : childControlWidth;
    const bool controlCross = m_Vertical ? childControlWidth : childControlHeight;
    const bool expandMain = m_Vertical ? childForceExpandHeight : childForceExpandWidth;
    const Vector2 alignment(AlignmentX(childAlignment), AlignmentY(childAlignment));

    const auto count = static_cast<float>(children.size());
    const float share = (innerSize[main] - spacing * (count - 1.0f)) / count;
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = 0;
    for (RectTransform* child : children) {
        Vector2 size = CurrentSize(*child, local);
        if (controlMain) size[main] = share;
        if (controlCross) size[cross] = innerSize[cross];
        total += size[main];
        sizes.push_back(size);
    }
    total += spacing * (count - 1.0f);

    // Rows run left to right; columns top to bottom. `cursor` is the distance along the row from its start.
    const bool slots = controlMain || expandMain;
    const float leftover = innerSize[main] - total;
    // Where the packed block starts, measured from the start of the row (column).
    const float blockStart = m_Vertical ? leftover * (1.0f - alignment.y) : leftover * alignment.x;
    float cursor = slots ? 0.0f : blockStart;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = sizes[i];
        const float slotLength = slots ? share : size[main];
        // Within its slot a child sits by the alignment (no gap when it fills the slot).
        const float inSlot = m_Vertical ? (slotLength - size[main]) * (1.0f - alignment.y)
                                        : (slotLength - size[main]) * alignment.x;
        const float start = cursor + inSlot;  // from the row's start to the child's leading edge
        Vector2 corner;
        if (m_Vertical)
            corner[main] = innerMin[main] + innerSize[main] - start - size[main];
        else
            corner[main] = innerMin[main] + start;
        corner[cross] = innerMin[cross] + (innerSize[cross] - size[cross]) * alignment[cross];
        Place(*children[i], Rect{corner.x, corner.y, size.x, size.y}, local);
        cursor += slotLength + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace platform

