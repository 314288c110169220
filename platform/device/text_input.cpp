/*
 * Gathers typed text, erasures and submits in one string, in the order they came, until Take
 * empties it.
 */
#include "platform/device/text_input.h"

#include "platform/scene/engine.h"

namespace platform {

TextInput& TextInput::Get() { return Engine::Current().Service<TextInput>(); }

void TextInput::Type(std::string_view text) {
    std::string printable;
    // Drops control bytes; bytes from 0x80 up pass, so UTF-8 characters stay whole.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) printable += c;
    Append(printable);
}

void TextInput::Erase() { Append(std::string_view(&kErase, 1)); }
void TextInput::Submit() { Append(std::string_view(&kSubmit, 1)); }

void TextInput::Append(std::string_view text) {
    // Input that does not fit is dropped whole, so no character is cut.
    if (m_Pending.size() + text.size() > kCapacity) return;
    m_Pending += text;
}

std::string TextInput::Take() {
    std::string taken;
    taken.swap(m_Pending);
    return taken;
}

void EraseLastCharacter(std::string& text) {
    // Continuation bytes of a UTF-8 character are 10xxxxxx.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // Removes the lead or only byte: for C3 A9, the loop took A9 and this takes C3.
    if (!text.empty()) text.pop_back();
}

}  // namespace platform
