#pragma once
// GUIView: a component that draws one element of an ads window in every immediate-mode GUI pass while its
// scene object is active and the view is enabled. Each pass first sets the skin's label, box and button font
// sizes to heightScaling x 35 (whole pixels), then draws.
#include <optional>

#include "apps/adsview/gui_drawer.h"
#include "platform/scene/component.h"

namespace apps {
class LayerRun;
}

namespace apps::adsview {

class GUIView : public platform::Component {
public:
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kReferenceFontSize = 35;

    // Screen height / 1920, taken the first time it is asked for in a run.
    static float heightScaling();
    // The font size every pass sets on the skin.
    static int FontSize();

    virtual void Initialize(const platform::GUIContent& content, const platform::Rect& rect);

    bool isEnable() const { return m_IsEnable; }
    void isEnable(bool enable) { m_IsEnable = enable; }
    const platform::GUIContent& content() const { return _content; }
    const platform::Rect& rect() const { return _rect; }

    void OnGUI() override;

protected:
    // Draws the element through the current drawer (only called inside a pass).
    virtual void Draw() = 0;
    GUIDrawer& drawer() const { return *m_Drawer; }

    platform::GUIContent _content;
    platform::Rect _rect;  // screen pixels from the top left

private:
    friend class apps::LayerRun;
    static void EndRun();
    static std::optional<float> s_HeightScaling;

    bool m_IsEnable = false;
    GUIDrawer* m_Drawer = nullptr;
};

}  // namespace apps::adsview
