/*
 * Picks the drawer that the views draw through: one installed by a Scope wins over the engine's
 * GUI, which is offered only while its pass runs.
 */
#include "apps/adsview/gui_drawer.h"

namespace apps::adsview {
namespace {

// The engine's immediate-mode GUI.
class EngineGUIDrawer final : public GUIDrawer {
public:
    platform::GUIStyle& Skin(SkinStyle style) override {
        platform::GUISkin& skin = platform::gui::skin();
        switch (style) {
            case SkinStyle::Box: return skin.box;
            case SkinStyle::Button: return skin.button;
            // Label shares the return below the switch with any value outside the enum, so a style
            // always comes back.
            case SkinStyle::Label: break;
        }
        return skin.label;
    }
    void Box(const platform::Rect& rect, const platform::GUIContent& content) override {
        platform::gui::Box(rect, content);
    }
    bool Button(const platform::Rect& rect, const platform::GUIContent& content) override {
        return platform::gui::Button(rect, content);
    }
    void Label(const platform::Rect& rect, std::string_view text, const platform::GUIStyle& style) override {
        platform::gui::Label(rect, text, style);
    }
};

GUIDrawer* s_Scoped = nullptr;

}  // namespace

GUIDrawer* GUIDrawer::Current() {
    static EngineGUIDrawer engineDrawer;
    if (s_Scoped) return s_Scoped;
    return platform::gui::InPass() ? &engineDrawer : nullptr;
}

// Saving the previous drawer lets scopes nest; they must end in reverse order, or s_Scoped is left
// pointing at the wrong drawer.
GUIDrawer::Scope::Scope(GUIDrawer& drawer) : m_Previous(s_Scoped) { s_Scoped = &drawer; }

GUIDrawer::Scope::~Scope() { s_Scoped = m_Previous; }

}  // namespace apps::adsview
