/*
 * Escapes text byte by byte for messages, letting valid UTF-8 through and writing other non-ASCII
 * bytes as hex. Quoted, Escaped and OneLine share one loop and differ in whether quotes and
 * backslashes are escaped and what is put around the result.
 */
#include "platform/core/message_text.h"

namespace platform {
namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // The smallest code point that needs this length; a smaller result is an overlong form and is
    // refused.
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    // Strips the length marker from the lead byte, and each later byte adds six bits: E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    unsigned code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Surrogates (D800 to DFFF) are not characters in UTF-8, so they are refused too.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// Appends the escaped form of `text`; stops before the escaped text would pass `maximumBytes` of the input and
// returns whether all of it went in.
bool AppendEscaped(std::string& out, std::string_view text, std::size_t maximumBytes, bool escapeQuotes) {
    std::size_t at = 0;
    while (at < text.size()) {
        // The limit counts input bytes, not output: 80 newlines fit a limit of 80 and come out as
        // 160 characters. Text of exactly the limit ends the loop first and counts as whole.
        if (at >= maximumBytes) return false;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (escapeQuotes && (byte == '"' || byte == '\\')) {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (const std::size_t length = Utf8Length(text, at)) {
            // Never splits a character: with a limit of 80, a three-byte sequence at offset 79 is
            // left out entirely.
            if (at + length > maximumBytes) return false;
            out.append(text.substr(at, length));
            at += length;
            continue;
        } else {
            AppendHex(out, byte);
        }
        ++at;
    }
    return true;
}

std::string CutNote(std::size_t size) { return " (" + std::to_string(size) + " bytes)"; }

}  // namespace

std::string Quoted(std::string_view text, std::size_t maximumBytes) {
    std::string out = "\"";
    const bool whole = AppendEscaped(out, text, maximumBytes, true);
    out += whole ? "\"" : "...\"" + CutNote(text.size());
    return out;
}

std::string Escaped(std::string_view text, std::size_t maximumBytes) {
    std::string out;
    if (!AppendEscaped(out, text, maximumBytes, true)) out += "..." + CutNote(text.size());
    return out;
}

std::string OneLine(std::string_view message, std::size_t maximumBytes) {
    std::string out;
    // Quotes and backslashes stay as they are, so values already escaped by Quoted are not escaped
    // twice.
    if (!AppendEscaped(out, message, maximumBytes, false)) out += "..." + CutNote(message.size());
    return out;
}

}  // namespace platform
