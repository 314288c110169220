/*
 * Draws a text in its own style, refreshed from the skin's label at each draw.
 */
#include "apps/adsview/gui_text.h"

#include "platform/content/type_registry.h"

namespace apps::adsview {

void GUIText::Initialize(const platform::GUIContent& content, const platform::Rect& rect) {
    GUIView::Initialize(content, rect);
    // A fresh style drops what an earlier Initialize or Draw left in it; _text is kept.
    _style = platform::GUIStyle();
    _style.alignment = platform::TextAnchor::MiddleCenter;
}

void GUIText::Initialize(const platform::GUIContent& content, const platform::Rect& rect, const std::string& text) {
    Initialize(content, rect);
    _text = text;
}

void GUIText::Draw() {
    const platform::GUIStyle& label = drawer().Skin(SkinStyle::Label);
    // OnGUI has already set this size on the skin for the pass.
    _style.fontSize = label.fontSize;
    _style.normal = label.normal;  // readable on the skin's boxes
    drawer().Label(_rect, _text, _style);
}

}  // namespace apps::adsview

