#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

// UTF-8 helpers for what players type and what labels show.
class Utf8 {
public:
    // Code points in `text`. Each byte that does not start a well-formed sequence counts as one,
    // as it would show as one replacement glyph.
    static std::size_t CodePointCount(std::string_view text);
    // Length in bytes of the sequence starting at text[i] (1 for a malformed byte); 0 at the end.
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
    // Length in UTF-16 units, as text fields count it: one per code point, two for one above
    // U+FFFF; a malformed byte counts as one, like the replacement glyph it shows as.
    static std::size_t Utf16Length(std::string_view text);
};

}  // namespace Engine
