/*
 * Cuts a label's text into runs by scanning for spacing tags, which change state instead of being
 * shown. Next moves through the text and asks ReadTag at each `<`; ReadTag changes no member, so
 * only Next updates the position and the current spacing, which carry over between calls. Runs are
 * views into the caller's text, which must outlive them and the reader.
 */
#include "engine/ui/TextRunReader.h"

#include <charconv>

namespace Engine {

namespace {
constexpr std::string_view kOpen = "<mspace=";
constexpr std::string_view kOpenEnd = "px>";
constexpr std::string_view kClose = "</mspace>";
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

TextRunReader::Tag TextRunReader::ReadTag(std::size_t at, std::size_t& length, float& advance) const {
    const std::string_view rest = _text.substr(at);
    if (rest.starts_with(kClose)) {
        length = kClose.size();
        return Tag::Close;
    }
    if (!rest.starts_with(kOpen)) return Tag::None;
    // Digits, optionally a point and more digits, then "px>".
    std::size_t i = kOpen.size();
    const std::size_t numberStart = i;
    while (i < rest.size() && IsDigit(rest[i])) ++i;
    // At least one digit is required before the point, so `<mspace=.5px>` stays plain text.
    if (i == numberStart) return Tag::None;
    if (i < rest.size() && rest[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < rest.size() && IsDigit(rest[i])) ++i;
        if (i == fractionStart) return Tag::None;
    }
    if (!rest.substr(i).starts_with(kOpenEnd)) return Tag::None;
    float value = 0;
    // The scan has already fixed the number's extent, so parsing must consume exactly that; a
    // number too large for a float fails here and the tag stays visible text.
    const auto parsed = std::from_chars(rest.data() + numberStart, rest.data() + i, value);
    if (parsed.ec != std::errc() || parsed.ptr != rest.data() + i) return Tag::None;
    advance = value;
    // For `<mspace=12.5px>` this is 8 + 4 + 3 = 15 bytes.
    length = i + kOpenEnd.size();
    return Tag::Open;
}

bool TextRunReader::Next(TextRun& run) {
    std::size_t start = _pos;
    std::size_t i = _pos;
    while (i < _text.size()) {
        if (_richText && _text[i] == '<') {
            std::size_t length = 0;
            float advance = 0;
            const Tag tag = ReadTag(i, length, advance);
            if (tag != Tag::None) {
                if (i > start) {
                    // Hand out the glyphs before the tag; the tag is read again by the next call.
                    run = {_text.substr(start, i - start), _monospace, _monospace ? _advance : 0.0f};
                    _pos = i;
                    return true;
                }
                // Reached only with no glyphs pending, so the new spacing cannot affect text
                // before the tag. A second open tag replaces the first; there is no nesting, and
                // one close returns to plain text.
                _monospace = tag == Tag::Open;
                _advance = tag == Tag::Open ? advance : 0.0f;
                i += length;
                start = i;
                continue;
            }
        }
        ++i;
    }
    _pos = _text.size();
    // Text that ends in a tag leaves nothing to hand out.
    if (i == start) return false;
    run = {_text.substr(start, i - start), _monospace, _monospace ? _advance : 0.0f};
    return true;
}

}  // namespace Engine
