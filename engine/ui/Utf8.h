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
    // The text's length in UTF-16 units, as the backend and the password rules count it: one per
    // code point, two for one above U+FFFF (an emoji), one for each malformed byte.
    static std::size_t Utf16Length(std::string_view text);
    // The longest prefix of `text` holding at most `maxCodePoints` code points, never cutting a
    // sequence in two.
    static std::string_view Prefix(std::string_view text, std::size_t maxCodePoints);
    // Length in bytes of the sequence starting at text[i] (1 for a malformed byte); 0 at the end.
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
};

}  // namespace Engine
