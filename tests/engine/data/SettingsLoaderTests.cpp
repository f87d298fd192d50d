/*
 * Loads small JSON texts into Sample, which has a member of each kind under test, and checks the
 * asset, the errors, the warnings and the log together. A load hands the text to the type's
 * VisitMembers, which names each member and passes the field to fill. Any error withholds the
 * asset, while warnings leave it in place. Most tests are tables of rows that share one log, so
 * they clear it before each load.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/data/SettingsLoader.h"
#include "engine/physics/LayerTable.h"
#include "engine/tween/Ease.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

enum class Shade { Dark = 0, Light = 1, Bright = 2 };
// The count is the upper bound for numbers read into the enum: with 3, the values 0 to 2 are
// accepted and 3 is out of range. It has to grow with the enum, or new values would be refused.
constexpr int EnumValueCount(Shade) { return 3; }

// One member of every kind the loader reads.
struct Sample {
    bool _flag = false;
    // The defaults are mostly values that zeroed memory would not give, so the {} row can tell a
    // kept default from a member that was overwritten.
    int _count = 7;
    float _speed = 1.5f;
    std::string _label = "none";
    Shade _shade = Shade::Light;
    Ease _ease = Ease::Linear;
    Vector3 _offset{9, 9, 9};
    Color _tint{0.5f, 0.5f, 0.5f, 0.5f};
    AnimationCurve _curve = AnimationCurve::Constant(0, 1, 4);
    AssetReference _next{"settings/Default.json"};
    LayerMask _mask{1u};

    // The order of these calls is what DeclaredMembers returns and the order in which bad members
    // are reported. The strings are the names looked up in the JSON, so a renamed field needs its
    // string changed only if the files change too.
    template <class V>
    void VisitMembers(V& v) {
        v("_flag", _flag);
        v("_count", _count);
        v("_speed", _speed);
        v("_label", _label);
        v("_shade", _shade);
        v("_ease", _ease);
        v("_offset", _offset);
        v("_tint", _tint);
        v("_curve", _curve);
        v("_next", _next);
        v("_mask", _mask);
    }
};

// Throws halfway through its members, as a faulty type could.
struct Throwing {
    int _a = 0;
    template <class V>
    void VisitMembers(V& v) {
        // One member is read before the throw, so the exception arrives when the object is already
        // partly filled.
        v("_a", _a);
        throw std::runtime_error("visit broke");
    }
};

class SettingsLoaderTest : public EngineTest {
protected:
    // The layer names are set after the base set-up. Their positions become mask bits: Water is 1
    // and Sky is 2, so ["Water", "Sky"] reads as 2 + 4 = 6, or 0b110.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(LayerTable::SetNames({"Default", "Water", "Sky"}));
    }
};

TEST_F(SettingsLoaderTest, GoodValuesOfEveryKindAreRead) {
    struct Row {
        const char* json;
        std::function<void(const Sample&)> check;
    };
    // The rows sit on the edges of what is accepted. 3.0 is a whole number although it is written
    // with a point, 2147483647 is the largest int, and an ease may be given by number or by name.
    // In a path, two dots are refused only as a whole segment, so "a/..b/c..d.json" passes.
    const std::vector<Row> rows = {
        {R"({})",
         [](const Sample& s) {
             EXPECT_FALSE(s._flag);
             EXPECT_EQ(s._count, 7);
             EXPECT_FLOAT_EQ(s._speed, 1.5f);
             EXPECT_EQ(s._label, "none");
             EXPECT_EQ(s._shade, Shade::Light);
             EXPECT_EQ(s._ease, Ease::Linear);
             EXPECT_EQ(s._offset, Vector3(9, 9, 9));
             EXPECT_EQ(s._tint, Color(0.5f, 0.5f, 0.5f, 0.5f));
             EXPECT_EQ(s._curve.length(), 2);
             EXPECT_EQ(s._next.path, "settings/Default.json");
             EXPECT_EQ(s._mask.value, 1u);
         }},
        {R"({"_flag": true})", [](const Sample& s) { EXPECT_TRUE(s._flag); }},
        {R"({"_count": -3})", [](const Sample& s) { EXPECT_EQ(s._count, -3); }},
        {R"({"_count": 3.0})", [](const Sample& s) { EXPECT_EQ(s._count, 3); }},
        {R"({"_count": 2147483647})", [](const Sample& s) { EXPECT_EQ(s._count, 2147483647); }},
        {R"({"_speed": 2})", [](const Sample& s) { EXPECT_FLOAT_EQ(s._speed, 2.0f); }},
        {R"({"_speed": -0.25})", [](const Sample& s) { EXPECT_FLOAT_EQ(s._speed, -0.25f); }},
        {R"({"_label": "Obstacle"})", [](const Sample& s) { EXPECT_EQ(s._label, "Obstacle"); }},
        {R"({"_shade": 0})", [](const Sample& s) { EXPECT_EQ(s._shade, Shade::Dark); }},
        {R"({"_shade": 2})", [](const Sample& s) { EXPECT_EQ(s._shade, Shade::Bright); }},
        {R"({"_ease": 6})", [](const Sample& s) { EXPECT_EQ(s._ease, Ease::OutQuad); }},
        {R"({"_ease": 0})", [](const Sample& s) { EXPECT_EQ(s._ease, Ease::Unset); }},
        {R"({"_ease": 31})", [](const Sample& s) { EXPECT_EQ(s._ease, Ease::InOutBounce); }},
        {R"({"_ease": "OutQuad"})", [](const Sample& s) { EXPECT_EQ(s._ease, Ease::OutQuad); }},
        {R"({"_ease": "InOutBack"})", [](const Sample& s) { EXPECT_EQ(s._ease, Ease::InOutBack); }},
        {R"({"_offset": [1, 2.5, -3]})", [](const Sample& s) { EXPECT_EQ(s._offset, Vector3(1, 2.5f, -3)); }},
        {R"({"_tint": [0.1, 0.2, 0.3, 0.4]})",
         [](const Sample& s) { EXPECT_EQ(s._tint, Color(0.1f, 0.2f, 0.3f, 0.4f)); }},
        {R"({"_curve": [[1, 10, 0, 0], [0, 5, 1, 2]]})",
         [](const Sample& s) {
             // Keys come back sorted by time, with their tangents.
             ASSERT_EQ(s._curve.length(), 2);
             // The text lists the key at time 1 first, so finding the key at time 0 here proves
             // the sorting. Its four numbers are time, value, inTangent and outTangent.
             const Keyframe& first = s._curve.keys()[0];
             EXPECT_FLOAT_EQ(first.time, 0);
             EXPECT_FLOAT_EQ(first.value, 5);
             EXPECT_FLOAT_EQ(first.inTangent, 1);
             EXPECT_FLOAT_EQ(first.outTangent, 2);
             EXPECT_FLOAT_EQ(s._curve.Evaluate(1), 10);
         }},
        {R"({"_curve": []})", [](const Sample& s) { EXPECT_EQ(s._curve.length(), 0); }},
        {R"({"_next": "sections/Start.json"})", [](const Sample& s) { EXPECT_EQ(s._next.path, "sections/Start.json"); }},
        {R"({"_next": "a/..b/c..d.json"})", [](const Sample& s) { EXPECT_EQ(s._next.path, "a/..b/c..d.json"); }},
        {R"({"_next": ""})", [](const Sample& s) { EXPECT_TRUE(s._next.IsEmpty()); }},
        {R"({"_mask": ["Water", "Sky"]})", [](const Sample& s) { EXPECT_EQ(s._mask.value, 0b110u); }},
        {R"({"_mask": []})", [](const Sample& s) { EXPECT_EQ(s._mask.value, 0u); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // Without this, entries from an earlier row would be counted against this one.
        log.Clear();
        auto result = SettingsLoader::LoadText<Sample>(row.json, "sample.json");
        // This must be an ASSERT, because row.check dereferences the asset below. A failure ends
        // the whole test, and the later rows do not run.
        ASSERT_TRUE(result.asset);
        EXPECT_TRUE(result.errors.empty());
        EXPECT_TRUE(result.warnings.empty());
        EXPECT_EQ(log.Entries().size(), 0u);
        row.check(*result.asset);
    }
}

TEST_F(SettingsLoaderTest, BadValuesFailTheLoadNamingFileAndMember) {
    struct Row {
        const char* json;
        const char* member;
        const char* reason;
    };
    // Each row has exactly one bad member, as the check for a single error needs. The numbers lie
    // just past a limit: 2147483648 is one above the largest int, 3 is one above the last Shade,
    // and 1e300 is beyond the largest float of about 3.4e38. The path rows cover absolute paths, a
    // drive letter, and ".." segments at the start, in the middle and at the end, with backslashes
    // counted as separators.
    const std::vector<Row> rows = {
        {R"({"_flag": 1})", "_flag", "must be true or false"},
        {R"({"_flag": "true"})", "_flag", "must be true or false"},
        {R"({"_count": 3.5})", "_count", "must be a whole number"},
        {R"({"_count": "3"})", "_count", "must be a whole number"},
        {R"({"_count": true})", "_count", "must be a whole number"},
        {R"({"_count": null})", "_count", "must be a whole number"},
        {R"({"_count": 2147483648})", "_count", "is out of range"},
        {R"({"_count": -2147483649})", "_count", "is out of range"},
        {R"({"_speed": "fast"})", "_speed", "must be a number"},
        {R"({"_speed": false})", "_speed", "must be a number"},
        {R"({"_speed": 1e300})", "_speed", "is out of range"},
        {R"({"_label": 5})", "_label", "must be a string"},
        {R"({"_shade": 3})", "_shade", "is out of range"},
        {R"({"_shade": -1})", "_shade", "is out of range"},
        {R"({"_shade": 1.5})", "_shade", "must be a whole number"},
        {R"({"_shade": "Dark"})", "_shade", "must be a whole number"},
        {R"({"_ease": 32})", "_ease", "is out of range"},
        {R"({"_ease": -1})", "_ease", "is out of range"},
        {R"({"_ease": "OutQuadd"})", "_ease", "names an unknown ease \"OutQuadd\""},
        {R"({"_ease": true})", "_ease", "must be an ease number or name"},
        {R"({"_offset": [1, 2]})", "_offset", "must be [x, y, z]"},
        {R"({"_offset": [1, 2, "3"]})", "_offset", "must be [x, y, z]"},
        {R"({"_offset": {"x": 1, "y": 2, "z": 3}})", "_offset", "must be [x, y, z]"},
        {R"({"_tint": [1, 1, 1]})", "_tint", "must be [r, g, b, a]"},
        {R"({"_curve": 5})", "_curve", "must be a list of keys"},
        {R"({"_curve": [[0, 1, 0, 0], [1, 2, 0]]})", "_curve", "key 1 must be [time, value, inTangent, outTangent]"},
        {R"({"_curve": [[0, 1, 0, "a"]]})", "_curve", "key 0 must be"},
        {R"({"_next": 3})", "_next", "must be a path string"},
        {R"({"_next": "/etc/passwd"})", "_next", "must be a relative path inside the assets folder"},
        {R"({"_next": "../secret.json"})", "_next", "must be a relative path inside the assets folder"},
        {R"({"_next": "settings/../../x.json"})", "_next", "must be a relative path inside the assets folder"},
        {R"({"_next": "settings/.."})", "_next", "must be a relative path inside the assets folder"},
        {R"({"_next": "settings\\..\\..\\x.json"})", "_next", "must be a relative path inside the assets folder"},
        {R"({"_next": "C:/x.json"})", "_next", "must be a relative path inside the assets folder"},
        {R"({"_mask": ["Water", "Lava"]})", "_mask", "names an unknown layer \"Lava\""},
        {R"({"_mask": "Water"})", "_mask", "must be a list of layer names"},
        {R"({"_mask": [1]})", "_mask", "must be a list of layer names"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        log.Clear();
        // The result is declared outside the macro so that it is still in scope for the checks
        // after it.
        SettingsLoadResult<Sample> result;
        EXPECT_NO_THROW(result = SettingsLoader::LoadText<Sample>(row.json, "sample.json"));
        EXPECT_FALSE(result.asset);
        ASSERT_EQ(result.errors.size(), 1u);
        // The trailing space ends the member's name, so a longer name with the same beginning
        // would not match.
        const std::string prefix = std::string("sample.json: member ") + row.member + " ";
        // A search with rfind from position 0 can match only at the start, so a result of 0 means
        // the message begins with the prefix.
        EXPECT_EQ(result.errors[0].rfind(prefix, 0), 0u) << result.errors[0];
        // The reason may be just a part of the message, as in the row with "key 0 must be".
        EXPECT_NE(result.errors[0].find(row.reason), std::string::npos) << result.errors[0];
        // One logged error also guarantees that the log is not empty, which back() on the next
        // line needs.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Entries().back().text, result.errors[0]);
    }
}

// Reading goes on after the first bad member. Here _count is good, _label and _mask are bad, and
// the result is two errors in declaration order and no asset.
TEST_F(SettingsLoaderTest, EveryBadMemberIsReportedAndGoodOnesDoNotSaveTheLoad) {
    auto result = SettingsLoader::LoadText<Sample>(R"({"_count": 4, "_label": 1, "_mask": ["Nope"]})", "two.json");
    EXPECT_FALSE(result.asset);
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_NE(result.errors[0].find("two.json: member _label"), std::string::npos);
    EXPECT_NE(result.errors[1].find("two.json: member _mask"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A misspelled name is not matched to the real one: _cuont is only warned about, and the 4 comes
// from _count.
TEST_F(SettingsLoaderTest, UnknownMembersWarnButTheLoadSucceeds) {
    auto result = SettingsLoader::LoadText<Sample>(R"({"_cuont": 1, "_count": 4, "extra": {}})", "typo.json");
    ASSERT_TRUE(result.asset);
    EXPECT_EQ(result.asset->_count, 4);
    ASSERT_EQ(result.warnings.size(), 2u);
    // In the order the file has them.
    EXPECT_EQ(result.warnings[0], "typo.json: unknown member _cuont is ignored");
    EXPECT_EQ(result.warnings[1], "typo.json: unknown member extra is ignored");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SettingsLoaderTest, UnreadableTextIsAnErrorNamingTheSource) {
    struct Row {
        const char* text;
        const char* error;
    };
    // Text that does not parse and JSON that is no object get different messages. The byte 0xff
    // never occurs in UTF-8, so the third row fails in parsing although its brackets and quotes
    // are right. The source is only a label for messages, so it need not be a path.
    const std::vector<Row> rows = {
        {"", "download:Sample: the text is not valid JSON"},
        {R"({"_count": )", "download:Sample: the text is not valid JSON"},
        {"{\"_label\": \"\xff\"}", "download:Sample: the text is not valid JSON"},
        {"[1, 2]", "download:Sample: the text is not a JSON object"},
        {"42", "download:Sample: the text is not a JSON object"},
        {"null", "download:Sample: the text is not a JSON object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        log.Clear();
        auto result = SettingsLoader::LoadText<Sample>(row.text, "download:Sample");
        EXPECT_FALSE(result.asset);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0], row.error);
        EXPECT_EQ(log.Count(row.error), 1);
    }
}

TEST_F(SettingsLoaderTest, FilesThatCannotBeReadAreErrorsNamingThePath) {
    // The second path stops at the folder. On some platforms a directory can be opened as a stream
    // and fails only when it is read, so a check of the opening alone would not catch it.
    const std::vector<std::string> paths = {
        std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/settings/NoSuchFile.json",
        std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/settings",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        log.Clear();
        auto result = SettingsLoader::LoadFile<Sample>(path);
        EXPECT_FALSE(result.asset);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0], path + ": cannot read the file");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

// The exception must not leave the loader. Its what() text ends the error message, and the asset
// is withheld although _a had been read.
TEST_F(SettingsLoaderTest, AnExceptionWhileLoadingBecomesAnError) {
    SettingsLoadResult<Throwing> result;
    EXPECT_NO_THROW(result = SettingsLoader::LoadText<Throwing>(R"({"_a": 1})", "throwing.json"));
    EXPECT_FALSE(result.asset);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "throwing.json: loading failed: visit broke");
    EXPECT_EQ(log.Count("throwing.json: loading failed: visit broke"), 1);
}

// No text is passed, so the names come from the type alone. Adding, renaming or moving a member in
// VisitMembers changes this list.
TEST_F(SettingsLoaderTest, DeclaredMembersFollowTheDeclaration) {
    EXPECT_EQ(SettingsLoader::DeclaredMembers<Sample>(),
              (std::vector<std::string>{"_flag", "_count", "_speed", "_label", "_shade", "_ease", "_offset", "_tint",
                                        "_curve", "_next", "_mask"}));
}

// Both results are held at once, so the second load must neither reuse nor overwrite the object of
// the first.
TEST_F(SettingsLoaderTest, LoadedAssetsStayOwnedAfterLaterLoads) {
    auto first = SettingsLoader::LoadText<Sample>(R"({"_label": "first"})", "a.json");
    auto second = SettingsLoader::LoadText<Sample>(R"({"_label": "second"})", "b.json");
    ASSERT_TRUE(first.asset);
    ASSERT_TRUE(second.asset);
    EXPECT_NE(first.asset, second.asset);
    // Under AddressSanitizer a freed first asset would fail here.
    EXPECT_EQ(first.asset->_label, "first");
    EXPECT_EQ(second.asset->_label, "second");
}

}  // namespace
