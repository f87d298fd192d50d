/*
 * Checks how the loader handles records inside records, lists of values and lists of records. A
 * field whose type has its own VisitMembers is read as a nested object, and each step down adds a
 * name or an index to the path in the messages. The tests compare those paths exactly for bad
 * values, for unknown members and, in strict texts, for missing ones. One test uses SettingsReader
 * directly to see the object after an error.
 */
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/data/SettingsLoader.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

enum class Kind { Coin = 0, Gem = 1 };
// With a count of 2, the kinds 0 and 1 are accepted, and the row with kind 2 fails as out of
// range.
constexpr int EnumValueCount(Kind) { return 2; }

// This record is used at two depths, as Label inside the list elements and as _single at the top,
// so its members show up under different paths.
struct Labels {
    std::string ObstaclesLabel = "none";
    bool IsLocal = false;

    template <class V>
    void VisitMembers(V& v) {
        v("ObstaclesLabel", ObstaclesLabel);
        v("IsLocal", IsLocal);
    }
};

struct MapAndLabel {
    int Map = 0;
    Labels Label;

    template <class V>
    void VisitMembers(V& v) {
        v("Map", Map);
        // Label is itself a record, so this call leads into Labels::VisitMembers, and a bad value
        // there is reported under "Label." after the path of this record.
        v("Label", Label);
    }
};

struct PossibleTarget {
    Kind kind = Kind::Coin;
    std::vector<int> possibleValues;

    template <class V>
    void VisitMembers(V& v) {
        v("kind", kind);
        v("possibleValues", possibleValues);
    }
};

struct Nested {
    std::vector<MapAndLabel> _mapAndLabels;
    std::vector<PossibleTarget> _possibleTargetValues;
    // The non-empty default lets a test tell a list that was missing or refused from one that was
    // read as empty.
    std::vector<std::string> _names{"kept"};
    // The elements are written in the file like those of _mapAndLabels, but each one becomes an
    // object on the heap that the list points to.
    std::vector<std::shared_ptr<MapAndLabel>> _entries;
    Labels _single;

    template <class V>
    void VisitMembers(V& v) {
        v("_mapAndLabels", _mapAndLabels);
        v("_possibleTargetValues", _possibleTargetValues);
        v("_names", _names);
        v("_entries", _entries);
        v("_single", _single);
    }
};

using SettingsRecordTest = EngineTest;

TEST_F(SettingsRecordTest, RecordsAndListsAreReadInFileOrder) {
    auto result = SettingsLoader::LoadText<Nested>(R"({
        "_mapAndLabels": [{"Map": 9, "Label": {"ObstaclesLabel": "Default", "IsLocal": true}},
                          {"Map": 10, "Label": {"ObstaclesLabel": "Viking"}}],
        "_possibleTargetValues": [{"kind": 1, "possibleValues": [5, 10, 20]}, {"possibleValues": []}],
        "_names": ["a", "ĞÜŞ"],
        "_entries": [{"Map": 3}, {"Map": 4}],
        "_single": {"ObstaclesLabel": "one"}})",
                                                   "nested.json");
    // The message is guarded because errors[0] on an empty vector is undefined, and a missing
    // asset need not come with an error here if the loader breaks.
    ASSERT_TRUE(result.asset) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(result.warnings.empty());
    const Nested& n = *result.asset;
    ASSERT_EQ(n._mapAndLabels.size(), 2u);
    EXPECT_EQ(n._mapAndLabels[0].Map, 9);
    EXPECT_EQ(n._mapAndLabels[0].Label.ObstaclesLabel, "Default");
    EXPECT_TRUE(n._mapAndLabels[0].Label.IsLocal);
    EXPECT_EQ(n._mapAndLabels[1].Label.ObstaclesLabel, "Viking");
    EXPECT_FALSE(n._mapAndLabels[1].Label.IsLocal);  // missing: the default
    ASSERT_EQ(n._possibleTargetValues.size(), 2u);
    // Kind 1 is Gem. The second element has no kind and so keeps its own default; values do not
    // carry over from one element to the next.
    EXPECT_EQ(n._possibleTargetValues[0].kind, Kind::Gem);
    EXPECT_EQ(n._possibleTargetValues[0].possibleValues, (std::vector<int>{5, 10, 20}));
    EXPECT_TRUE(n._possibleTargetValues[1].possibleValues.empty());
    EXPECT_EQ(n._names, (std::vector<std::string>{"a", "ĞÜŞ"}));
    ASSERT_EQ(n._entries.size(), 2u);
    // Both pointers are checked before one is dereferenced below, so a null entry fails the test
    // instead of crashing it.
    ASSERT_TRUE(n._entries[0] && n._entries[1]);
    EXPECT_NE(n._entries[0], n._entries[1]);  // every entry is an object of its own
    EXPECT_EQ(n._entries[1]->Map, 4);
    EXPECT_EQ(n._single.ObstaclesLabel, "one");

    // A missing list keeps its default, an empty one empties it.
    auto defaults = SettingsLoader::LoadText<Nested>(R"({"_mapAndLabels": []})", "defaults.json");
    ASSERT_TRUE(defaults.asset);
    EXPECT_EQ(defaults.asset->_names, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(defaults.asset->_mapAndLabels.empty());
}

TEST_F(SettingsRecordTest, BadValuesInsideRecordsAndListsNameTheirPath) {
    struct Row {
        const char* json;
        const char* error;
    };
    // Indexes in a path count from 0. In the second row, "3" is the third value of the first
    // record, which gives _possibleTargetValues[0].possibleValues[2]. A value of the wrong shape
    // is reported at the point where it stands, so a Label that is a list is named itself and not
    // its members.
    const std::vector<Row> rows = {
        {R"({"_mapAndLabels": [{"Map": 9}, {"Label": {"ObstaclesLabel": 4}}]})",
         "nested.json: member _mapAndLabels[1].Label.ObstaclesLabel must be a string"},
        {R"({"_possibleTargetValues": [{"possibleValues": [1, 2, "3"]}]})",
         "nested.json: member _possibleTargetValues[0].possibleValues[2] must be a whole number"},
        {R"({"_possibleTargetValues": [{"possibleValues": [1]}, {"kind": 2}]})",
         "nested.json: member _possibleTargetValues[1].kind is out of range"},
        {R"({"_possibleTargetValues": [{"possibleValues": [2147483648]}]})",
         "nested.json: member _possibleTargetValues[0].possibleValues[0] is out of range"},
        {R"({"_mapAndLabels": {"Map": 9}})", "nested.json: member _mapAndLabels must be a list"},
        {R"({"_mapAndLabels": [5]})", "nested.json: member _mapAndLabels[0] must be an object"},
        {R"({"_mapAndLabels": [{"Label": []}]})", "nested.json: member _mapAndLabels[0].Label must be an object"},
        {R"({"_names": ["a", null]})", "nested.json: member _names[1] must be a string"},
        {R"({"_entries": [{"Map": 1}, "x"]})", "nested.json: member _entries[1] must be an object"},
        {R"({"_entries": [{"Map": 1.5}]})", "nested.json: member _entries[0].Map must be a whole number"},
        {R"({"_single": "one"})", "nested.json: member _single must be an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        log.Clear();
        auto result = SettingsLoader::LoadText<Nested>(row.json, "nested.json");
        EXPECT_FALSE(result.asset);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0], row.error);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(SettingsRecordTest, AListWithABadElementIsLeftAsItWas) {
    // The reader is used directly because LoadText returns no asset after an error, and the fields
    // could not be looked at then.
    SettingsReader reader(R"({"_names": ["x", 1], "_mapAndLabels": [{"Map": 2}]})", "reader.json");
    Nested n;
    n.VisitMembers(reader);
    // The good "x" before the bad 1 is dropped as well: a list is replaced as a whole or not at
    // all.
    EXPECT_EQ(n._names, (std::vector<std::string>{"kept"}));
    ASSERT_EQ(n._mapAndLabels.size(), 1u);  // the good list of the same text is read
    EXPECT_EQ(n._mapAndLabels[0].Map, 2);
    EXPECT_EQ(reader.Errors().size(), 1u);
}

// Lable is a misspelling inside a record. The nested warnings come before the one for top, which
// stands last in the text. ObstaclesLabel is absent from _single, and that gives no warning in a
// lenient load.
TEST_F(SettingsRecordTest, UnknownMembersOfRecordsWarnWithTheirPath) {
    auto result = SettingsLoader::LoadText<Nested>(
        R"({"_mapAndLabels": [{"Map": 1, "Lable": {}}], "_single": {"IsLocal": true, "extra": 1}, "top": 0})",
        "typo.json");
    ASSERT_TRUE(result.asset);
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"typo.json: unknown member _mapAndLabels[0].Lable is ignored",
                                                         "typo.json: unknown member _single.extra is ignored",
                                                         "typo.json: unknown member top is ignored"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(SettingsRecordTest, StrictTextsNeedEveryMemberAtEveryDepth) {
    // Empty lists count as present. They hold no records, so no members are required inside them.
    const std::string complete = R"({"_mapAndLabels": [{"Map": 9, "Label": {"ObstaclesLabel": "a", "IsLocal": true}}],
        "_possibleTargetValues": [], "_names": [], "_entries": [], "_single": {"ObstaclesLabel": "b", "IsLocal": false}})";
    auto good = SettingsLoader::LoadStrictText<Nested>(complete, "download:Nested");
    EXPECT_TRUE(good.asset);
    EXPECT_TRUE(good.errors.empty());

    struct Row {
        const char* json;
        const char* error;
    };
    // Each text lacks exactly one thing. When the whole _single record is absent, there is one
    // error for the record and none for each of its members.
    const std::vector<Row> rows = {
        {R"({"_possibleTargetValues": [], "_names": [], "_entries": [], "_single": {"ObstaclesLabel": "b", "IsLocal": false}})",
         "download:Nested: member _mapAndLabels is missing"},
        {R"({"_mapAndLabels": [{"Map": 9, "Label": {"ObstaclesLabel": "a"}}], "_possibleTargetValues": [], "_names": [],
             "_entries": [], "_single": {"ObstaclesLabel": "b", "IsLocal": false}})",
         "download:Nested: member _mapAndLabels[0].Label.IsLocal is missing"},
        {R"({"_mapAndLabels": [], "_possibleTargetValues": [], "_names": [], "_entries": []})",
         "download:Nested: member _single is missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        log.Clear();
        auto result = SettingsLoader::LoadStrictText<Nested>(row.json, "download:Nested");
        EXPECT_FALSE(result.asset);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0], row.error);
    }
    // The same texts read leniently are fine.
    EXPECT_TRUE(SettingsLoader::LoadText<Nested>(rows[1].json, "shipped.json").asset);
}

}  // namespace
