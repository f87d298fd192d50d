/*
 * Walks UTF-8 text one sequence at a time. Decode judges the bytes, and the other methods step
 * through the text by the lengths it gives, directly or through SequenceLength.
 */
#include "engine/io/Utf8.h"

namespace Engine {

Utf8::Sequence Utf8::Decode(std::string_view text, std::size_t i) {
    if (i >= text.size()) return {0, false};
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead < 0x80) return {1, true};
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {1, false};  // a byte that cannot lead
    }
    for (std::size_t k = 1; k <= need; ++k) {
        // The bytes E2 82 at the end of the text give length 2 and not valid: the lead asks for
        // two more bytes and only one is there.
        if (i + k >= text.size()) return {k, false};  // cut short by the end of the text
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return {k, false};
    }
    return {need + 1, true};
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Sequence s = Decode(text, i);
        if (!s.valid) return false;
        i += s.length;
    }
    return true;
}

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t i) {
    const Sequence s = Decode(text, i);
    // A broken sequence counts byte by byte here, so a final E2 82 is two steps where Decode
    // reports one of length 2. Inside the text the result is at least 1, which is what makes the
    // loops below end.
    return s.valid || s.length == 0 ? s.length : 1;
}

std::size_t Utf8::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
    return count;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Only the four-byte sequences lie above U+FFFF.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxCodePoints; ++count) i += SequenceLength(text, i);
    return text.substr(0, i);
}

}  // namespace Engine
