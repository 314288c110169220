#pragma once
// Image: a coloured rectangle, or, as a filled image, the part of it given by fillAmount (0 shows nothing,
// 1 all): horizontally, vertically or as a radial sweep (progress bars, timers).
#include "platform/content/bounded_field.h"
#include "platform/ui/graphic.h"

namespace platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    Type imageType = Type::Simple;  // "imageType" in content ("type" names the component there)
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    BoundedInt<0, 3> fillOrigin = 0;  // a corner or side, by fillMethod: 0 to 3
    bool fillClockwise = true;

    float fillAmount() const { return m_FillAmount; }
    // Kept between 0 and 1.
    void SetFillAmount(float amount);

    void Draw(const Rect& pixels, const UiDrawContext& context) const override;

    static void Reflect(TypeBuilder<Image>& type);

private:
    float m_FillAmount = 1.0f;
};

}  // namespace platform
