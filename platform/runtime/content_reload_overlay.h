#pragma once
// ContentReloadOverlay: the hot reload's line on screen (content_hot_reload.h), drawn in the GUI pass over the top
// of the screen: an error on red, a note on amber, word-wrapped to the screen's width. No text, no drawing. It
// sits on an object kept across scene loads, so a restart of the scene does not take it away.
#include <string>

#include "platform/scene/component.h"

namespace platform {

class ContentReloadOverlay final : public Component {
public:
    void Show(std::string text, bool error);
    const std::string& Text() const { return m_Text; }
    bool IsError() const { return m_Error; }

    void OnGUI() override;

private:
    std::string m_Text;
    bool m_Error = false;
};

}  // namespace platform
