/*
 * Checks which folder is chosen for user data. An override comes first, then an absolute
 * XDG_DATA_HOME, then .local/share under HOME. Environment variables belong to the whole process,
 * so each change is held by a scoped object that undoes it.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/storage/DataFolder.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// Sets or removes an environment variable for the test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* _name;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> _old;
};

using DataFolderTest = EngineTest;

TEST_F(DataFolderTest, TheUserDataFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"absolute XDG_DATA_HOME", "/data/xdg", "/data/xdg/tulvermink"},
        {"unset", std::nullopt, "/home/player/.local/share/tulvermink"},
        {"empty", "", "/home/player/.local/share/tulvermink"},
        {"relative, which the rules ignore", "relative/xdg", "/home/player/.local/share/tulvermink"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored at the end of each pass, before the next case sets its own value.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Resolve("tulvermink").string(), c.expected);
    }
}

TEST_F(DataFolderTest, AnOverrideWinsUntilClearedOrTheEngineIsReset) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    DataFolder::SetOverride("/tmp/sim-data");
    // The override is used as it stands, without the application name appended.
    EXPECT_EQ(DataFolder::Resolve("tulvermink").string(), "/tmp/sim-data");
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Resolve("tulvermink").string(), "/data/xdg/tulvermink");
    DataFolder::SetOverride("/tmp/sim-data");
    Application::ResetForTests();
    EXPECT_TRUE(DataFolder::Override().empty());
    EXPECT_EQ(DataFolder::Resolve("tulvermink").string(), "/data/xdg/tulvermink");
}

}  // namespace
