#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputData.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "GlobalData.h"
#include "Services/DoubleTapDetector.h"
#include "Services/SwipeDetector.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace TulverminkRemaster::Services {
inline void PrintTo(Swipe swipe, std::ostream* os) {
    static const char* const names[] = {"None", "Up", "Down", "Left", "Right"};
    *os << names[static_cast<int>(swipe)];
}
}  // namespace TulverminkRemaster::Services

namespace InputTests {

using TulverminkRemaster::Gameplay::Character::CharacterInputData;
using TulverminkRemaster::Gameplay::Character::CharacterInputManager;
using TulverminkRemaster::Services::DoubleTapDetector;
using TulverminkRemaster::Services::Swipe;
using TulverminkRemaster::Services::SwipeDetector;

// What one consumer saw in one of its updates.
struct Seen {
    std::int64_t frame;
    Swipe swipe;
    bool doubleTapped;
    CharacterInputData data;
};

// A consumer of the pulses: reads the detectors and the input manager in its own Update, as the
// movers and the character manager do.
class InputProbe : public Engine::Component {
public:
    void Update() override {
        const SwipeDetector* swipe = SwipeDetector::Instance();
        const DoubleTapDetector* tap = DoubleTapDetector::Instance();
        const CharacterInputManager* input = CharacterInputManager::Instance();
        seen.push_back({Engine::Time::frameCount(), swipe ? swipe->CurrentSwipe() : Swipe::None,
                        tap && tap->DoubleTapped(), input ? input->GetInputData() : CharacterInputData{}});
    }

    // Frames on which the swipe pulse was up, with its direction.
    std::vector<std::pair<std::int64_t, Swipe>> Swipes() const {
        std::vector<std::pair<std::int64_t, Swipe>> out;
        for (const Seen& s : seen)
            if (s.swipe != Swipe::None) out.emplace_back(s.frame, s.swipe);
        return out;
    }
    std::vector<std::int64_t> DoubleTaps() const {
        std::vector<std::int64_t> out;
        for (const Seen& s : seen)
            if (s.doubleTapped) out.push_back(s.frame);
        return out;
    }

    std::vector<Seen> seen;
};

inline std::string Describe(const CharacterInputData& d) {
    std::string s;
    if (d.WantGoLeft) s += "L";
    if (d.WantGoRight) s += "R";
    if (d.WantJump) s += "J";
    if (d.WantCrouch) s += "C";
    if (d.WantToUsePowerUp) s += "P";
    return s;
}

// Frames with any wish, each as its letters (L, R, J, C, P), in frame order.
inline std::vector<std::pair<std::int64_t, std::string>> Wishes(const InputProbe& probe) {
    std::vector<std::pair<std::int64_t, std::string>> out;
    for (const Seen& s : probe.seen)
        if (const std::string d = Describe(s.data); !d.empty()) out.emplace_back(s.frame, d);
    return out;
}

// Detectors before the run systems, as the scene builder creates them, so a pulse reaches the
// consumers created after them in its own frame; one probe is created before them to show the
// other order.
class InputTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TulverminkRemaster::Gameplay::Character::CharacterEvents::ResetActions();
        TulverminkRemaster::Gameplay::Character::CharacterOutlets::Reset();
        ASSERT_TRUE(TulverminkRemaster::GlobalData::LoadAndInitialize());
        Engine::Input::SetSource(&source);
        early = GameObject::Create("EarlyProbe")->AddComponent<InputProbe>();
        GameObject* detectors = GameObject::Create("InputDetectors");
        swipe = detectors->AddComponent<SwipeDetector>();
        tap = detectors->AddComponent<DoubleTapDetector>();
        swipe->Initialize();
        tap->Initialize();
        input = GameObject::Create("CharacterInputManager")->AddComponent<CharacterInputManager>();
        input->Initialize();
        input->StartSystem();
        probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
    }

    using GameObject = Engine::GameObject;
    Engine::ScriptedInputSource source;
    SwipeDetector* swipe = nullptr;
    DoubleTapDetector* tap = nullptr;
    CharacterInputManager* input = nullptr;
    // Updated before the detectors (created first) and after them.
    InputProbe* early = nullptr;
    InputProbe* probe = nullptr;
};

}  // namespace InputTests
