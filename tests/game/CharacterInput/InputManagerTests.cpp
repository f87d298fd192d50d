#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "InputTestSupport.h"

using namespace InputTests;
using Engine::KeyCode;
using Engine::Vector2;
using WishFrames = std::vector<std::pair<std::int64_t, std::string>>;

namespace {

enum class Gesture { SwipeLeft, SwipeRight, SwipeUp, SwipeDown, DoubleTap };

// Scripts a gesture whose pulse comes on frame `at`. A swipe's touch is also a tap, so gestures
// close in time are placed apart (`start`) to keep them from pairing into double taps.
void Script(Engine::ScriptedInputSource& s, Gesture gesture, std::int64_t at, Vector2 start = {300, 300}) {
    auto swipe = [&](Vector2 delta) {
        s.TouchDown(at - 1, start).TouchMove(at, start + delta).TouchUp(at + 1, start + delta);
    };
    switch (gesture) {
        case Gesture::SwipeLeft: swipe({-40, 0}); break;
        case Gesture::SwipeRight: swipe({40, 0}); break;
        case Gesture::SwipeUp: swipe({0, 40}); break;
        case Gesture::SwipeDown: swipe({0, -40}); break;
        case Gesture::DoubleTap:
            s.TouchDown(at - 3, start).TouchUp(at - 2, start);
            s.TouchDown(at, start + Vector2{5, 0}).TouchUp(at + 1, start + Vector2{5, 0});
            break;
    }
}

// One wish, asked for by its key and by its gesture.
struct WishCase {
    std::string name;
    KeyCode key;
    Gesture gesture;
    std::string letters;
};
void PrintTo(const WishCase& c, std::ostream* os) { *os << c.name; }

class WishTable : public InputTest, public ::testing::WithParamInterface<WishCase> {};

TEST_P(WishTable, KeyAndGestureGiveTheSameSingleWish) {
    const WishCase& c = GetParam();
    source.KeyDown(6, c.key).KeyUp(7, c.key);
    Script(source, c.gesture, 16);
    Step(20);
    // One frame each, that wish only; every other record is all false.
    EXPECT_EQ(Wishes(*probe), (WishFrames{{6, c.letters}, {16, c.letters}}));
}

INSTANTIATE_TEST_SUITE_P(Wishes, WishTable,
                         ::testing::Values(WishCase{"Left", KeyCode::A, Gesture::SwipeLeft, "L"},
                                           WishCase{"Right", KeyCode::D, Gesture::SwipeRight, "R"},
                                           WishCase{"Jump", KeyCode::Space, Gesture::SwipeUp, "J"},
                                           WishCase{"Crouch", KeyCode::S, Gesture::SwipeDown, "C"},
                                           WishCase{"Power", KeyCode::F, Gesture::DoubleTap, "P"}),
                         [](const ::testing::TestParamInfo<WishCase>& info) { return info.param.name; });

class InputManagerTest : public InputTest {};

TEST_F(InputManagerTest, SwipeAndKeyInOneFrameCombineByOr) {
    Script(source, Gesture::SwipeLeft, 4, {100, 100});
    source.KeyDown(4, KeyCode::A).KeyUp(5, KeyCode::A);   // the same wish twice: still one
    Script(source, Gesture::SwipeUp, 9, {400, 100});
    source.KeyDown(9, KeyCode::D).KeyUp(10, KeyCode::D);  // different wishes: both
    Script(source, Gesture::DoubleTap, 14, {700, 100});
    source.KeyDown(14, KeyCode::S).KeyDown(14, KeyCode::F);
    Step(18);
    EXPECT_EQ(Wishes(*probe), (WishFrames{{4, "L"}, {9, "RJ"}, {14, "CP"}}));
}

struct HeldBack {
    std::string name;
    bool started;
};
void PrintTo(const HeldBack& c, std::ostream* os) { *os << c.name; }

// Paused (death, tutorial steps) or not yet started: every record is all false, though the
// detectors keep detecting; once running, the next pulse is a wish again.
class HeldBackTable : public InputTest, public ::testing::WithParamInterface<HeldBack> {
protected:
    void SetUp() override {
        InputTest::SetUp();
        if (!GetParam().started) {
            Engine::Destroy(input->gameObject());
            input = Engine::GameObject::Create("Unstarted")->AddComponent<CharacterInputManager>();
        } else {
            input->Pause();
        }
    }
};

TEST_P(HeldBackTable, GivesAllFalseRecordsWhileTheDetectorsKeepDetecting) {
    Step();  // the replaced manager is gone, so the new one can register
    if (!GetParam().started) input->Initialize();
    Script(source, Gesture::SwipeUp, 4, {100, 100});
    source.KeyDown(4, KeyCode::Space).KeyDown(4, KeyCode::F);
    Script(source, Gesture::DoubleTap, 10, {400, 100});
    Step(12);
    EXPECT_EQ(probe->Swipes(), (std::vector<std::pair<std::int64_t, Swipe>>{{4, Swipe::Up}}));
    EXPECT_EQ(probe->DoubleTaps(), (std::vector<std::int64_t>{10}));
    EXPECT_TRUE(Wishes(*probe).empty());

    if (GetParam().started)
        input->Resume();
    else
        input->StartSystem();
    Script(source, Gesture::SwipeDown, 17, {700, 100});
    Step(6);
    EXPECT_EQ(Wishes(*probe), (WishFrames{{17, "C"}}));
}

INSTANTIATE_TEST_SUITE_P(States, HeldBackTable,
                         ::testing::Values(HeldBack{"Paused", true}, HeldBack{"NotStarted", false}),
                         [](const ::testing::TestParamInfo<HeldBack>& info) { return info.param.name; });

// A consumer that asks twice in one update.
class TwiceProbe : public Engine::Component {
public:
    void Update() override {
        const CharacterInputManager* input = CharacterInputManager::Instance();
        const std::string first = Describe(input->GetInputData());
        const std::string second = Describe(input->GetInputData());
        if (!first.empty() || !second.empty()) seen.emplace_back(first, second);
    }
    std::vector<std::pair<std::string, std::string>> seen;
};

TEST_F(InputManagerTest, EveryConsumerInOneFrameSeesTheSameWishes) {
    auto* twice = Engine::GameObject::Create("Twice")->AddComponent<TwiceProbe>();
    auto* other = Engine::GameObject::Create("Other")->AddComponent<InputProbe>();
    Script(source, Gesture::SwipeRight, 4);
    source.KeyDown(4, KeyCode::Space);
    Step(8);
    EXPECT_EQ(Wishes(*probe), (WishFrames{{4, "RJ"}}));
    EXPECT_EQ(Wishes(*other), Wishes(*probe));
    EXPECT_EQ(twice->seen, (std::vector<std::pair<std::string, std::string>>{{"RJ", "RJ"}}));
}

}  // namespace
