#pragma once
// GUIText: a label with a style of its own, centred both ways on its rectangle, at the skin's label font size
// (and in the skin's label colours).
#include <string>

#include "apps/adsview/gui_view.h"

namespace apps::adsview {

class GUIText : public GUIView {
public:
    void Initialize(const platform::GUIContent& content, const platform::Rect& rect) override;
    void Initialize(const platform::GUIContent& content, const platform::Rect& rect, const std::string& text);
    void SetText(const std::string& text) { _text = text; }
    const std::string& text() const { return _text; }

protected:
    void Draw() override;

private:
    std::string _text;
    platform::GUIStyle _style;
};

}  // namespace apps::adsview
