#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

// UTF-8 helpers for what players type, what labels show and what the stores write.
class Utf8 {
public:
    // One step of decoding: a well-formed sequence and its length in bytes, or a broken one and
    // the bytes it held before it broke (at least 1), which a reader shows as one U+FFFD before
    // reading the byte that broke it again, as strict decoders do.
    struct Sequence {
        std::size_t length = 0;
        bool valid = false;
    };
    // The sequence starting at text[i]; length 0 at the end. The only UTF-8 decoder of the engine.
    static Sequence Decode(std::string_view text, std::size_t i);

    // Code points in `text`. Each byte that does not start a well-formed sequence counts as one,
    // as it would show as one replacement glyph.
    static std::size_t CodePointCount(std::string_view text);
    // Length in bytes of the sequence starting at text[i] (1 for a malformed byte); 0 at the end.
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
    // True when every byte belongs to a well-formed sequence.
    static bool IsValid(std::string_view text);
};

}  // namespace Engine
