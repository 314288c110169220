/*
 * Edits a line of text from keyboard input polled in Update while the field is focused. Typed
 * characters and control marks are applied to a copy, which SetText then trims to the limit and
 * shows. Changes of text or focus end in ShowText, which picks the text with caret, the plain text
 * or the placeholder.
 */
#include "platform/ui/input_field.h"

#include "platform/content/type_builder.h"
#include "platform/device/backend.h"
#include "platform/device/text_input.h"
#include "platform/ui/button.h"

namespace platform {
namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" is two
// bytes, C3 A9, and counts as one.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& type) {
    type.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Property("text", &InputField::text, &InputField::SetTextFromContent)
        .Operation("ActivateInputField", &InputField::ActivateInputField)
        .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Awake() {
    if (Ref<Button> button = GetComponent<Button>()) {
        // The listener holds a Ref and checks it on each click instead of keeping a bare pointer
        // to a field that may be gone.
        Ref<InputField> self(this);
        button->onClick.AddListener([self] {
            if (InputField* field = self.Get()) field->ActivateInputField();
        });
    }
    ShowText();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::SetText(std::string_view text) {
    m_Text = text;
    if (characterLimit > 0)
        while (CharacterCount(m_Text) > static_cast<std::size_t>(characterLimit)) EraseLastCharacter(m_Text);
    ShowText();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled()) return;
    // Take is called for its side effect: its result, the input pending from before the focus, is
    // thrown away.
    TextInput::Get().Take();
    m_Focused = true;
    ShowText();
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    m_Focused = false;
    ShowText();
}

void InputField::Update() {
    if (!m_Focused) return;
    // A press ends the edit; a press on the field itself gives the focus back when its tap completes.
    if (PointerFeed::Get().PressedThisFrame()) {
        // Losing the focus this way keeps the text but does not run onEndEdit; only a submit mark
        // does.
        DeactivateInputField();
        return;
    }
    Apply(TextInput::Get().Take());
}

// Walks the input mark by mark. With "ab" in the field, typing c, erase, d, submit, e gives "abd":
// the erase takes the c, and what follows the submit is dropped. The limit applies only to the
// final result, so a character typed over it and erased in the same batch costs nothing.
void InputField::Apply(const std::string& typed) {
    if (typed.empty()) return;
    std::string text = m_Text;
    bool submitted = false;
    for (std::size_t start = 0; start < typed.size() && !submitted;) {
        const std::size_t mark = typed.find_first_of(std::string{TextInput::kErase, TextInput::kSubmit}, start);
        text += typed.substr(start, mark == std::string::npos ? std::string::npos : mark - start);
        if (mark == std::string::npos) break;
        if (typed[mark] == TextInput::kErase) EraseLastCharacter(text);
        if (typed[mark] == TextInput::kSubmit) submitted = true;
        start = mark + 1;
    }
    SetText(text);
    if (submitted) {
        // The focus goes first, so handlers see a finished edit and one that activates the field
        // again is not undone.
        DeactivateInputField();
        onEndEdit.Invoke();
    }
}

void InputField::ShowText() {
    Text* label = textComponent.Get();
    if (!label) return;
    if (m_Focused)
        label->SetText(m_Text + kCaret);
    else
        label->SetText(m_Text.empty() ? placeholder : m_Text);
}

}  // namespace platform
