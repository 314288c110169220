#include "apps/adsview/gui_button.h"

#include "platform/content/type_registry.h"

namespace apps::adsview {

void GUIButton::Initialize(const platform::GUIContent& content, const platform::Rect& rect, Callback onClick) {
    GUIView::Initialize(content, rect);
    _onClick = std::move(onClick);
}

void GUIButton::Draw() {
    if (!drawer().Button(_rect, _content) || !_onClick) return;
    // A copy: the click may initialise this button again.
    Callback onClick = _onClick;
    onClick();
}

}  // namespace apps::adsview

