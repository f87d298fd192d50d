#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Utf8.h"

namespace {

TEST(Utf16LengthTest, CountsOneUnitPerCodePointAndTwoAboveTheBasicPlane) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"Ay", 2},
        {"Çağrı Işık", 10},
        {"\xE2\x82\xAC", 1},          // U+20AC, three bytes
        {"\xEF\xBF\xBF", 1},          // U+FFFF, the last of the basic plane
        {"\xF0\x90\x80\x80", 2},      // U+10000, the first above it
        {"ok \xF0\x9F\x99\x82", 5},   // an emoji is a surrogate pair
        {"\xF0\x9F\x99", 3},          // a four-byte sequence cut short: three stray bytes
        {"\xFF" "a", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Engine::Utf8::Utf16Length(c.text), c.units);
    }
}

}  // namespace
