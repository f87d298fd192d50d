#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Utf8.h"

using namespace Engine;

namespace {

// The one decoder: what it answers at the first byte, and what the counting and checking built on
// it make of the whole text.
TEST(Utf8Test, TheDecoderTellsWellFormedSequencesFromBrokenOnes) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t length;  // of the sequence at byte 0
        bool valid;
        std::size_t codePoints;  // each byte of a broken sequence counts as one glyph
    };
    const std::vector<Case> cases = {
        {"empty", "", 0, false, 0},
        {"ASCII", "A", 1, true, 1},
        {"two bytes", "\xC3\xA9", 2, true, 1},
        {"three bytes", "\xE2\x82\xAC", 3, true, 1},
        {"four bytes", "\xF0\x9F\x98\x80", 4, true, 1},
        {"Turkish word", "\xC5\x9Eule", 2, true, 4},
        {"a lone continuation byte", "\x80", 1, false, 1},
        {"a byte that never leads", "\xC0\xAF", 1, false, 2},
        {"an overlong three-byte form", "\xE0\x80\x80", 1, false, 3},
        {"a surrogate", "\xED\xA0\x80", 1, false, 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1, false, 4},
        {"cut short by the end", "\xE2\x82", 2, false, 2},
        {"broken by the byte after", "\xE2\x82" "A", 2, false, 3},
        {"four bytes broken at the third", "\xF0\x9F" "A", 2, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8::Sequence s = Utf8::Decode(c.text, 0);
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.valid, c.valid);
        EXPECT_EQ(Utf8::CodePointCount(c.text), c.codePoints);
        // A text is valid when every sequence is; the empty text has none to break.
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid || c.text.empty());
        EXPECT_EQ(Utf8::SequenceLength(c.text, 0), c.valid ? c.length : (c.text.empty() ? 0 : 1));
    }
}

TEST(Utf8Test, DecodingGoesOnFromAnyByteOfTheText) {
    const std::string text = "a\xC3\xA9\xE2\x82" "b";
    EXPECT_EQ(Utf8::Decode(text, 1).length, 2u);
    EXPECT_TRUE(Utf8::Decode(text, 1).valid);
    EXPECT_EQ(Utf8::Decode(text, 3).length, 2u);
    EXPECT_FALSE(Utf8::Decode(text, 3).valid);
    EXPECT_EQ(Utf8::Decode(text, text.size()).length, 0u);
    EXPECT_FALSE(Utf8::IsValid(text));
}

}  // namespace
