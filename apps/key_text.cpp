#include "apps/key_text.h"

namespace apps {

std::string MaskedKey(std::string_view key) {
    // A quarter of the key at most, and never more than four characters of it.
    const std::size_t shown = std::min<std::size_t>(4, key.size() / 4);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto character = static_cast<unsigned char>(key[i]);
        text.push_back(character >= 0x20 && character < 0x7f ? key[i] : '?');
    }
    return text + "\xE2\x80\xA6(" + std::to_string(key.size()) + " characters)";
}

}  // namespace apps
