/*
 * Fills a PlayerData with one awkward string after another, compares WriteTo with Write and reads
 * the buffer back where the string is valid UTF-8. An InvalidScore then repeats the comparison
 * with an empty list and with two entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Services/Player/Data/InvalidScore.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/RecordText.h"

namespace {

using namespace TulverminkRemaster;
using Services::Data::PlayerData;
using Services::Data::RecordText;
using Services::Data::ScoreData;

// The text form written straight into a buffer is byte for byte the document form, for every kind
// of string a record may hold, and a record whose strings are UTF-8 reads back as itself.
TEST(RecordTextFormTest, TheBufferFormWritesTheDocumentFormsBytes) {
    struct Case {
        const char* name;
        std::string text;
        // False skips the read-back: bytes that are not UTF-8 are replaced on writing, so the
        // record read would differ.
        bool utf8;
    };
    // The zero byte is appended as a char, because a string built from a literal would end there.
    const std::vector<Case> cases = {
        {"empty", "", true},
        {"plain", "tulvermink_01", true},
        {"quotes and slashes", "a \"b\" \\ c / d", true},
        {"control characters", std::string("tab\tline\nret\rbell\x07 nul") + '\0' + "\x1f\x7f", true},
        {"Turkish and more", "İstanbul ğüşöç Ωmega 🎮", true},
        {"not UTF-8", "bad \xC3\x28 and \xFF end \xE2\x82", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData record;
        record.SetToken(c.text);
        record.SetUsername(c.text);
        record.SetName(c.text);
        record.SetCoin(-2147483647 - 1);
        record.SetGem(2147483647);
        record.SetVersion(42);
        record.SetPurchasedNonConsumableItems({});
        record.SetAllTimeScoreData(ScoreData{});
        // Old content shows that WriteTo replaces the buffer.
        std::string buffer = "left over from before";
        RecordText::WriteTo(buffer, record);
        EXPECT_EQ(buffer, RecordText::Write(record));
        if (c.utf8) {
            const auto back = RecordText::Read<PlayerData>(buffer);
            ASSERT_TRUE(back.record.has_value());
            EXPECT_EQ(*back.record, record);
        }
    }

    Core::InvalidScore invalid;
    std::string buffer;
    RecordText::WriteTo(buffer, invalid);
    EXPECT_EQ(buffer, RecordText::Write(invalid));
    invalid.AddInvalidScore(ScoreData{});
    invalid.AddInvalidScore(ScoreData{});
    // The buffer still holds the empty list's text, so this covers reuse as well.
    RecordText::WriteTo(buffer, invalid);
    EXPECT_EQ(buffer, RecordText::Write(invalid));
}

}  // namespace
