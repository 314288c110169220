#pragma once
// Rows and columns: HorizontalLayoutGroup places its children left to right, VerticalLayoutGroup top to bottom,
// `spacing` apart.
//   - childControlWidth / childControlHeight: the group sets its children's size on that axis: along the row
//     (column) each gets an equal share of the length less the spacing, across it the full inner breadth.
//   - childForceExpandWidth / childForceExpandHeight, for an axis the group does not control: along the row
//     (column) each child keeps its size but sits in an equal share of the length, aligned in it by
//     childAlignment; across, it has no effect.
//   - otherwise children keep their sizes, packed `spacing` apart, the whole block aligned by childAlignment.
#include "platform/ui/layout_group.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    void ArrangeChildren(const Rect& inner, const Rect& local, const std::vector<RectTransform*>& children) override;

private:
    bool m_Vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& type);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& type);
};

}  // namespace platform
