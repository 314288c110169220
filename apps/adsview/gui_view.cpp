/*
 * Runs a view's part of a GUI pass: OnGUI picks the drawer, sizes the skin's fonts and calls the
 * subclass's Draw. The scale is shared by all views and kept until EndRun clears it.
 */
#include "apps/adsview/gui_view.h"

#include "apps/layer_run.h"
#include "platform/core/screen.h"

namespace apps::adsview {

std::optional<float> GUIView::s_HeightScaling;

float GUIView::heightScaling() {
    if (!s_HeightScaling) {
        LayerRun::TieToCurrentEngine();
        s_HeightScaling = static_cast<float>(platform::Screen::Height()) / kReferenceHeight;
    }
    return *s_HeightScaling;
}

// The cast truncates: a screen 1080 pixels high gives 0.5625 x 35 = 19.6875, so 19.
int GUIView::FontSize() { return static_cast<int>(heightScaling() * kReferenceFontSize); }

void GUIView::EndRun() { s_HeightScaling.reset(); }

void GUIView::Initialize(const platform::GUIContent& content, const platform::Rect& rect) {
    _content = content;
    m_IsEnable = true;
    _rect = rect;
}

void GUIView::OnGUI() {
    if (!m_IsEnable) return;
    GUIDrawer* current = GUIDrawer::Current();
    if (!current) return;
    const int fontSize = FontSize();
    current->Skin(SkinStyle::Label).fontSize = fontSize;
    current->Skin(SkinStyle::Box).fontSize = fontSize;
    current->Skin(SkinStyle::Button).fontSize = fontSize;
    // Must be set before Draw, because drawer() dereferences it.
    m_Drawer = current;
    Draw();
    m_Drawer = nullptr;
}

}  // namespace apps::adsview
