#pragma once
// InputField: a one-line text field of the UI. A tap on it gives it the focus (it listens to the Button on its
// own object); a press anywhere else takes the focus away. While it has the focus, what the keyboard types
// (TextInput) goes into its text: characters are added, an erasure takes the last one away, and enter ends the
// edit (onEndEdit runs). The label `textComponent` shows the text with a caret while focused, and `placeholder`
// while the text is empty and the field is not focused. characterLimit (when above 0) caps the text's length
// in characters.
//
// Content: {"type": "InputField", "textComponent": {"id": "fieldLabel"}, "placeholder": "Event name..."}
//          beside {"type": "Image"} and {"type": "Button"} on the same object.
#include <string>
#include <string_view>

#include "platform/content/wired_event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace platform {

class InputField : public Component {
public:
    static constexpr const char* kCaret = "|";

    Ref<Text> textComponent;
    std::string placeholder;
    int characterLimit = 0;
    WiredEvent onEndEdit;

    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text);
    bool isFocused() const { return m_Focused; }

    // Takes the focus (what was typed before is dropped) or gives it up.
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<InputField>& type);

private:
    void SetTextFromContent(const std::string& text) { SetText(text); }
    void Apply(const std::string& typed);
    void ShowText();

    std::string m_Text;
    bool m_Focused = false;
};

}  // namespace platform
