#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/services/Browser.h"
#include "engine/services/Clipboard.h"
#include "engine/services/GameServiceSignIn.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

class GameServiceSignInTest : public EngineTest {
protected:
    // One attempt on a live owner; the answer, once it came.
    std::optional<GameServiceSignIn::Status> Attempt(GameObject* owner, int frames = 3) {
        // Stays empty when no answer comes. The callback writes to this local, so frames has to
        // cover the delay of the answer.
        std::optional<GameServiceSignIn::Status> answer;
        GameServiceSignIn::Authenticate(*owner, [&](GameServiceSignIn::Status s) { answer = s; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        Step(frames);
        return answer;
    }
    // The first line without its line break, or an empty string when there is no file.
    std::string FileText() const {
        std::ifstream in(temp.Path() / GameServiceSignIn::IdFileName);
        std::string line;
        std::getline(in, line);
        return line;
    }
    TestSupport::StorageTempFolder temp;
};

TEST_F(GameServiceSignInTest, UnavailableModeAnswersUnavailableInALaterFrame) {
    GameObject* owner = GameObject::Create("Panel");
    GameServiceSignIn::SetMode(GameServiceSignIn::Mode::Unavailable);
    GameServiceSignIn::SetIdFolder(temp.Path());
    // An optional equals a status only when it holds one, so this fails for a missing answer as
    // well as for a wrong one.
    EXPECT_EQ(Attempt(owner), GameServiceSignIn::Status::Unavailable);
    EXPECT_TRUE(GameServiceSignIn::PlayerId().empty());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / GameServiceSignIn::IdFileName));
}

TEST_F(GameServiceSignInTest, LocalModeKeepsOneRandomIdPrivateAndUnlogged) {
    GameObject* owner = GameObject::Create("Panel");
    GameServiceSignIn::SetMode(GameServiceSignIn::Mode::Local);
    GameServiceSignIn::SetIdFolder(temp.Path());
    ASSERT_EQ(Attempt(owner), GameServiceSignIn::Status::Success);
    const std::string id = GameServiceSignIn::PlayerId();
    // Six characters of prefix and 32 more after it.
    ASSERT_EQ(id.size(), 38u);
    // With start position 0, rfind can match at the very beginning only, which makes this a prefix
    // test.
    EXPECT_EQ(id.rfind("local-", 0), 0u);
    EXPECT_EQ(FileText(), id);
    struct stat st {};
    ASSERT_EQ(::stat((temp.Path() / GameServiceSignIn::IdFileName).c_str(), &st), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A later process signs in with the same id; another folder gets another one.
    GameServiceSignIn::Clear();
    // Mode and folder are set again after the Clear. The same id can then come back from the file,
    // which is what makes it last across processes.
    GameServiceSignIn::SetMode(GameServiceSignIn::Mode::Local);
    GameServiceSignIn::SetIdFolder(temp.Path());
    ASSERT_EQ(Attempt(owner), GameServiceSignIn::Status::Success);
    EXPECT_EQ(GameServiceSignIn::PlayerId(), id);
    TestSupport::StorageTempFolder other;
    // The folder changes without a Clear, so an id still held from the first folder must not be
    // reused.
    GameServiceSignIn::SetIdFolder(other.Path());
    ASSERT_EQ(Attempt(owner), GameServiceSignIn::Status::Success);
    EXPECT_NE(GameServiceSignIn::PlayerId(), id);

    EXPECT_FALSE(log.Contains(id));
    // The part after the prefix is searched on its own too, so a message that cuts the prefix off
    // would still be caught.
    EXPECT_FALSE(log.Contains(id.substr(6)));
}

TEST_F(GameServiceSignInTest, ABrokenIdFileIsReplacedAndAnAnswerToADeadOwnerIsDropped) {
    {
        std::ofstream out(temp.Path() / GameServiceSignIn::IdFileName);
        // Has the right prefix but not the right remainder, so checking the prefix alone would
        // accept it.
        out << "local-not-hex\n";
    }
    GameServiceSignIn::SetMode(GameServiceSignIn::Mode::Local);
    GameServiceSignIn::SetIdFolder(temp.Path());
    GameObject* owner = GameObject::Create("Panel");
    ASSERT_EQ(Attempt(owner), GameServiceSignIn::Status::Success);
    EXPECT_EQ(FileText(), GameServiceSignIn::PlayerId());

    // Scripted: a failure after five frames, to an owner destroyed before it comes.
    GameServiceSignIn::Script(GameServiceSignIn::Status::Canceled, "", 5);
    bool called = false;
    GameObject* gone = GameObject::Create("Gone");
    GameServiceSignIn::Authenticate(*gone, [&](GameServiceSignIn::Status) { called = true; });
    Destroy(gone);
    // Eight frames go past the scripted five, so the answer had its chance to arrive.
    Step(8);
    EXPECT_FALSE(called);
    // The dropped request also leaves the queue.
    EXPECT_EQ(GameServiceSignIn::PendingCount(), 0);
    // The script is still in force for the next attempt. Six frames cover its delay, and this
    // owner is alive.
    EXPECT_EQ(Attempt(owner, 6), GameServiceSignIn::Status::Canceled);
}

TEST_F(GameServiceSignInTest, WithoutAFolderLocalModeFailsInternally) {
    GameServiceSignIn::SetMode(GameServiceSignIn::Mode::Local);
    // No folder was set, so there is nowhere to keep an id. The attempt still gets an answer, and
    // no id is made up for it.
    EXPECT_EQ(Attempt(GameObject::Create("Panel")), GameServiceSignIn::Status::InternalError);
    EXPECT_TRUE(GameServiceSignIn::PlayerId().empty());
}

class BrowserTest : public EngineTest {};

TEST_F(BrowserTest, OnlyCheckedAllowedAddressesOpen) {
    struct Case {
        std::string url;
        bool openable;
    };
    // Port, query and fragment are fine. Refused are other schemes, a missing host, blanks and
    // control characters, a user part before the host, a scheme in capitals, and an address of
    // 2068 characters.
    const std::vector<Case> cases = {
        {"https://tulvermink-remaster.example/help", true},
        {"https://example.org", true},
        {"https://example.org:8443/a?b=c#d", true},
        {"http://example.org/help", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org/", false},
        {"https://example.org/\n", false},
        {"https://user@evil.example/", false},
        {"HTTPS://example.org/", false},
        {"https://example.org/" + std::string(2048, 'a'), false},
        {"", false},
    };
    // Nothing has been allowed yet: this checks the form of an address, not the allow list.
    for (const Case& c : cases) EXPECT_EQ(Browser::IsOpenableAddress(c.url), c.openable) << c.url;

    std::vector<std::string> handed;
    // The backend holds a reference to the local list, so it has to be replaced before the test
    // ends.
    Browser::SetBackend([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(Browser::Allow("https://tulvermink-remaster.example/help"));
    EXPECT_FALSE(Browser::Allow("http://tulvermink-remaster.example/kvkk"));
    EXPECT_TRUE(Browser::OpenUrl("https://tulvermink-remaster.example/help"));
    EXPECT_FALSE(Browser::OpenUrl("http://tulvermink-remaster.example/kvkk"));
    // Allowing an address does not allow longer ones that begin with it.
    EXPECT_FALSE(Browser::OpenUrl("https://tulvermink-remaster.example/help/other"));
    EXPECT_EQ(handed, (std::vector<std::string>{"https://tulvermink-remaster.example/help"}));
    EXPECT_EQ(Browser::OpenedUrls(), handed);
    // Three calls above were refused, yet two warnings are expected.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // A backend that cannot open is a warning.
    Browser::SetBackend([](const std::string&) { return false; });
    // The address is still allowed, so this failure and its warning come from the backend's
    // answer.
    EXPECT_FALSE(Browser::OpenUrl("https://tulvermink-remaster.example/help"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    Browser::SetBackend(nullptr);
}

TEST_F(BrowserTest, TheClipboardKeepsTheLastTextAndHandsItToItsBackend) {
    std::vector<std::string> handed;
    Clipboard::SetBackend([&](const std::string& text) { handed.push_back(text); });
    Clipboard::SetText("player-42");
    Clipboard::SetText("");
    // Empty text is a value like any other: it replaces the old text, counts as a set and reaches
    // the backend.
    EXPECT_EQ(Clipboard::Text(), "");
    EXPECT_EQ(Clipboard::SetCount(), 2);
    EXPECT_EQ(handed, (std::vector<std::string>{"player-42", ""}));
    Clipboard::SetBackend(nullptr);
}

}  // namespace
