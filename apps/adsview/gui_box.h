#pragma once
// GUIBox: a box showing its content.
#include "apps/adsview/gui_view.h"

namespace apps::adsview {

class GUIBox : public GUIView {
protected:
    void Draw() override;
};

}  // namespace apps::adsview
