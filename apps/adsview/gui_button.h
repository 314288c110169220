#pragma once
// GUIButton: a button showing its content; a click in a pass calls its click callback.
#include "apps/adsview/gui_view.h"
#include "apps/callback.h"

namespace apps::adsview {

class GUIButton : public GUIView {
public:
    using GUIView::Initialize;
    void Initialize(const platform::GUIContent& content, const platform::Rect& rect, Callback onClick);

protected:
    void Draw() override;

private:
    Callback _onClick;
};

}  // namespace apps::adsview
