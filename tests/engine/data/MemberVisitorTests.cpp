/*
 * Drives SettingsReader by hand, without SettingsLoader, and compares its messages word for word.
 * ReadFile builds a reader over a text, reads a hooked member and a list of records, asks for the
 * unknown-member warnings and copies out the messages. The tests feed it lenient and strict texts.
 * The last test instead points a reader at one node of a document that is already parsed.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/data/SettingsReader.h"

using namespace Engine;

namespace {

class MemberVisitorTest : public TestSupport::EngineTest {};

// A file read the way a loader with members of its own kind reads one: plain members through
// the visitor, a "named thing" through a hook, and a list of records each read by the loader.
struct Item {
    int count = 0;
    std::string tag;
};

struct Read {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<Item> items;
    std::string name;
};

// Strict mode is set before the first member is read, because a missing member is reported only
// under it. The reader dies with this call, so its messages are copied into the result.
Read ReadFile(std::string_view text, bool strict = false) {
    SettingsReader reader(text, "file.json", false);
    reader.SetStrict(strict);
    Read read;
    if (reader.IsReadable()) {
        // A hook returns nullopt when it accepts the value, or a reason that the reader puts after
        // the member's path: an empty _name gives "file.json: member _name must name something".
        reader.ReadMember("_name", [&](const nlohmann::ordered_json& j) -> std::optional<std::string> {
            if (!j.is_string() || j.get_ref<const std::string&>().empty()) return std::string("must name something");
            read.name = j.get<std::string>();
            return std::nullopt;
        });
        reader.ReadRecordList("_items", [&](SettingsReader& entry) {
            Item item;
            entry("count", item.count);
            entry.ReadMember("tag", [&](const nlohmann::ordered_json& j) -> std::optional<std::string> {
                if (!j.is_string()) return std::string("must be a tag");
                item.tag = j.get<std::string>();
                // The warning goes through entry, not reader, so it carries the path
                // _items[0].tag. Returning nullopt afterwards keeps the member valid.
                if (item.tag == "old") entry.MemberWarning("tag", "is old; it still reads");
                return std::nullopt;
            });
            // The item is added even if one of its members failed, so counts 1 and 1.5 give two
            // items and one error. An element that is no object never gets here: [3, {"count": 2},
            // "x"] gives one item.
            read.items.push_back(item);
        });
        // This has to follow the reads, since a member counts as known only once it was asked for
        // or declared.
        reader.WarnUnknownMembers();
    }
    read.errors = reader.Errors();
    read.warnings = reader.Warnings();
    return read;
}

TEST_F(MemberVisitorTest, HookedMembersAndRecordListsNameTheirPathLikeEveryOtherMember) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        std::size_t items;
    };
    const std::vector<Case> cases = {
        {R"({"_name": "a", "_items": [{"count": 1, "tag": "x"}]})", {}, {}, 1},
        {R"({})", {}, {}, 0},
        {R"({"_name": ""})", {"file.json: member _name must name something"}, {}, 0},
        {R"({"_items": {}})", {"file.json: member _items must be a list"}, {}, 0},
        // A bad element is named and the others are still read.
        {R"({"_items": [3, {"count": 2}, "x"]})",
         {"file.json: member _items[0] must be an object", "file.json: member _items[2] must be an object"}, {}, 1},
        {R"({"_items": [{"count": 1}, {"count": 1.5}]})", {"file.json: member _items[1].count must be a whole number"},
         {}, 2},
        {R"({"_items": [{"tag": 4}]})", {"file.json: member _items[0].tag must be a tag"}, {}, 1},
        {R"({"_items": [{"tag": "old"}]})", {}, {"file.json: member _items[0].tag is old; it still reads"}, 1},
        {R"({"_items": [{"colour": 1}], "note": 2})", {},
         {"file.json: unknown member _items[0].colour is ignored", "file.json: unknown member note is ignored"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Read read = ReadFile(c.text);
        EXPECT_EQ(read.errors, c.errors);
        EXPECT_EQ(read.warnings, c.warnings);
        EXPECT_EQ(read.items.size(), c.items);
    }
}

// The text leaves out _name and the record's tag. The hooks add no reason of their own for an
// absent member; the reader reports it as missing.
TEST_F(MemberVisitorTest, StrictReadingNeedsHookedMembersAndRecordMembersToo) {
    const Read read = ReadFile(R"({"_items": [{"count": 1}]})", true);
    EXPECT_EQ(read.errors, (std::vector<std::string>{"file.json: member _name is missing",
                                                     "file.json: member _items[0].tag is missing"}));
}

TEST_F(MemberVisitorTest, APartOfALargerDocumentIsReadInPlaceUnderItsOwnName) {
    const auto document = nlohmann::ordered_json::parse(R"({"parts": [{"type": "A", "count": "x", "extra": 1}]})");
    SettingsReader reader(&document["parts"][0], "doc.json: parts[0]");
    // Declaring type makes it known without reading it, so extra is the only member warned about.
    reader.Declare("type");
    // The 7 is there to show that a bad value leaves the variable untouched.
    int count = 7;
    reader("count", count);
    reader.WarnUnknownMembers();
    EXPECT_EQ(count, 7);
    EXPECT_EQ(reader.Errors(), std::vector<std::string>{"doc.json: parts[0]: member count must be a whole number"});
    EXPECT_EQ(reader.Warnings(), std::vector<std::string>{"doc.json: parts[0]: unknown member extra is ignored"});
    EXPECT_EQ(log.Count("doc.json: parts[0]: member count must be a whole number"), 1);

    // The node is the list itself, so the reader is unreadable from the start and says so under
    // the name it was given.
    SettingsReader notAnObject(&document["parts"], "doc.json: parts");
    EXPECT_FALSE(notAnObject.IsReadable());
    EXPECT_EQ(notAnObject.Errors(), std::vector<std::string>{"doc.json: parts: the text is not a JSON object"});
}

}  // namespace
