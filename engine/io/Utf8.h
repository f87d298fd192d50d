#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

// UTF-8 helpers for what players type and what labels show.
class Utf8 {
public:
    // The one UTF-8 decoder of the engine (the stores' JSON writer uses it too). A well-formed
    // sequence and its length, or a broken one and the bytes it held before it broke (at least
    // 1), which a reader replaces by one U+FFFD before reading the byte that broke it again.
    struct Sequence {
        std::size_t length = 0;  // 0 at the end
        bool valid = false;
    };
    static Sequence Decode(std::string_view text, std::size_t i);
    // True when every byte belongs to a well-formed sequence.
    static bool IsValid(std::string_view text);

    // Code points in `text`. Each byte that does not start a well-formed sequence counts as one,
    // as it would show as one replacement glyph.
    static std::size_t CodePointCount(std::string_view text);
    // Length in bytes of the sequence starting at text[i] (1 for a malformed byte); 0 at the end.
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
    // Length in UTF-16 units, as text fields count it: one per code point, two for one above
    // U+FFFF; a malformed byte counts as one, like the replacement glyph it shows as.
    static std::size_t Utf16Length(std::string_view text);
    // The longest prefix of `text` holding at most `maxCodePoints` code points, never cutting a
    // sequence in two.
    static std::string_view Prefix(std::string_view text, std::size_t maxCodePoints);
};

}  // namespace Engine
