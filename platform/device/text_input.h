#pragma once
// TextInput: what the keyboard typed, for the UI's text fields (one per engine: TextInput::Get()). The window
// backend adds the typed characters, erasures and the end of an edit while it handles the device's events; the
// text field that has the focus takes them every frame. Tests type here too.
//
// Taken text is UTF-8 with two marks: kErase (take away the last character) and kSubmit (the edit ends).
// Typed text never carries them (control characters are dropped). What nobody takes is kept up to kCapacity
// bytes; a field that gains the focus first throws away what was typed before.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TextInput {
public:
    static constexpr char kErase = '\b';
    static constexpr char kSubmit = '\n';
    static constexpr std::size_t kCapacity = 1024;

    static TextInput& Get();

    void Type(std::string_view text);
    void Erase();
    void Submit();
    // Everything typed since the last call.
    std::string Take();

private:
    void Append(std::string_view text);
    std::string m_Pending;
};

// Removes the last UTF-8 character of `text` (nothing when it is empty).
void EraseLastCharacter(std::string& text);

}  // namespace platform
