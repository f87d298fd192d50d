/*
 * Builds a headless character run for the power tests and records what comes out of it. The string
 * helpers assemble section JSON, StartRun turns that text into a track with a character running on
 * it, and the press and swipe helpers feed scripted input one frame at a time. SetUp hands the
 * engine and the character outlets pointers to the fixture's own input, HUD, audio and character
 * choice, so these members have to outlive everything built during the test. Tests then read the
 * recorded calls, the death counters and the frames in which powers ended. The run pointers are
 * usable only after StartRun.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Camera/CameraFollow.h"
#include "Camera/CameraGlobalSettings.h"
#include "EngineTest.h"
#include "OneSectionMap.h"
#include "ScriptedPlay.h"
#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/PowerUp/TulverminkFlyPower.h"
#include "Gameplay/Character/PowerUp/VegaPower.h"
#include "Gameplay/Character/PowerUp/VikingPower.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/ISectionListSource.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Scenes/CharacterRig.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/AssetPaths.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderFeature.h"

namespace CharacterPowers {

namespace IGL = TulverminkRemaster::InGameLevelGeneration;
namespace Ch = TulverminkRemaster::Gameplay::Character;
namespace ScriptedPlay = TestSupport::ScriptedPlay;
using Engine::Vector3;

constexpr const char* kBarrier = "templates/obstacles/Barrier.json";
constexpr const char* kCoin = "templates/coins/Coin.json";
constexpr const char* kPickUp = "templates/pickups/PowerUp.json";

// The icons the rig gives the powers.
inline std::string IconPath(const char* name) { return std::string("sprites/icons/") + name + ".png"; }

// Section entries in the authored format; lanes are -1, 0 and 1.
inline std::string ObstacleEntry(int id, const std::string& templatePath, int lane, float z) {
    // The lane becomes a sideways position at 2.5 units per lane: lane -1 gives -2.5, lane 0 gives
    // 0 and lane 1 gives 2.5. The template path is pasted in without escaping, so it must not hold
    // quotes or backslashes.
    return "{\"TemplateReference\": \"" + templatePath + "\", \"ID\": " + std::to_string(id) +
           ", \"LocalPosition\": [" + std::to_string(2.5f * static_cast<float>(lane)) + ", 0, " + std::to_string(z) +
           "], \"VisualsCombined\": false, \"Type\": 0}";
}
// Unlike ObstacleEntry this takes x as a position and not as a lane, so a row in the right lane
// needs 2.5 and not 1.
inline std::string CoinRow(int id, float x, float z, int amount) {
    return "{\"TemplateReference\": \"" + std::string(kCoin) + "\", \"ID\": " + std::to_string(id) +
           ", \"LocalPosition\": [" + std::to_string(x) + ", 0, " + std::to_string(z) +
           "], \"LineerAmount\": " + std::to_string(amount) + ", \"IsPolynomial\": false}";
}
// Both lists are pasted between brackets as they are, so several entries have to be joined with
// commas by the caller, with none after the last. An empty string gives an empty array.
inline std::string Section(int grids, const std::string& obstacles, const std::string& moneys = "") {
    return "{\"_gridAmount\": " + std::to_string(grids) +
           ", \"_hasSpecialEnvironment\": false, \"_specialEnvironment\": null, \"_obstacles\": [" + obstacles +
           "], \"_tutorialObstacles\": [], \"_moneys\": [" + moneys +
           "], \"bakedSectionVisualsTemplate\": null, \"_divideIndex\": []}";
}

// The HUD's power slider calls, with the frame they came in.
class RecordingHud : public Ch::ICharacterHud {
public:
    // The icons are kept as copied paths, so a test can compare them with IconPath after the
    // sprites are gone.
    struct Call {
        float duration;
        std::string icon;
        std::string afterIcon;
        std::int64_t frame;
    };
    void UsePowerUp(float duration, const Ch::Sprite& icon, const Ch::Sprite& afterIcon) override {
        calls.push_back({duration, icon.path, afterIcon.path, Engine::Time::frameCount()});
    }
    // Only the number of slider updates is kept; their values are dropped.
    void UpdatePowerSlider(float, bool, const Ch::Sprite&, float) override { ++sliderUpdates; }
    void SetCoinText(int) override {}

    std::vector<Call> calls;
    int sliderUpdates = 0;
};

// Coin sounds are ignored on purpose of the counters: only power-up pick-ups and uses are told
// apart.
class RecordingAudio : public Ch::ICharacterAudio {
public:
    void PlayPowerUpCollect() override { ++pickUps; }
    void PlayPowerUpUsage() override { ++uses; }
    void PlayCoin() override {}
    int pickUps = 0;
    int uses = 0;
};

// StartRun overwrites the id before it builds the rig, so setting it by hand before that call has
// no effect.
class ChosenCharacter : public Ch::ISelectedCharacter {
public:
    int GetSelectedCharacterID() const override { return id; }
    int id = 1;
};

using PowersMap = TestSupport::OneSectionMap;

// A headless run of the real character on the real track, as the game scene builds it, with the
// shipped settings and skins, a recording HUD and audio, and a stand-in for the run controller's
// death handling: pause what the run pauses at death (not the timers), then kill the character
// and count the callback.
class PowersTest : public TestSupport::EngineTest {
protected:
    // Static state is reset before the recorders are plugged in, because events and outlets are
    // shared by the whole process and outlive a single test. A settings load that reports errors
    // throws here, so the test fails before its body runs; warnings are not checked.
    void SetUp() override {
        EngineTest::SetUp();
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
        Engine::Random::ClearScript();
        IGL::RegisterTrackComponents();
        Require(TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize().errors.empty(), "ObjectInstantiater");
        Require(TulverminkRemaster::GlobalStaticData::LoadAndInitialize().errors.empty(), "GlobalStaticData");
        Require(Ch::CharacterAnimationSettings::LoadAndInitialize().errors.empty(), "CharacterAnimationSettings");
        Require(TulverminkRemaster::Camera::CameraGlobalSettings::LoadAndInitialize().errors.empty(),
                "CameraGlobalSettings");
        Require(TulverminkRemaster::Gameplay::SectionControllerSettings::LoadAndInitialize().errors.empty(),
                "SectionControllerSettings");
        // With no changes added yet, the empty object loads the shipped file as it is. StartRun or
        // a test may patch it again later.
        PatchGlobalData(nlohmann::json::object());
        PatchCharacterSettings(nlohmann::json::object());
        Ch::CharacterOutlets::SetHud(&hud);
        Ch::CharacterOutlets::SetAudio(&audio);
        Ch::CharacterOutlets::SetSelectedCharacter(&chosen);
        Engine::Input::SetSource(&input);
        TulverminkRemaster::Scenes::PrepareCharacterServices();
    }

    // The input source is detached first, since the engine holds a bare pointer to a member of
    // this fixture. The map is released last: the section controller was given a raw pointer to
    // it, which has to stay valid while the base class tears the world down.
    void TearDown() override {
        Engine::Input::SetSource(nullptr);
        Engine::Random::ClearScript();
        EngineTest::TearDown();
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
        map.reset();
    }

    // A clean world for the next row of a table.
    void Fresh() {
        // The old world goes before the recorders are replaced. They are then assigned in place,
        // so their addresses stay the same and SetUp can register them again.
        TearDown();
        hud = {};
        audio = {};
        chosen = {};
        deaths = 0;
        deathCallbacks = 0;
        powerEnds.clear();
        onDeath = nullptr;
        // These have to be emptied before SetUp, which merges an empty patch into them and
        // reloads; otherwise the last row's changes would carry over into this one.
        globalChanges = nlohmann::json::object();
        characterChanges = nlohmann::json::object();
        log.Clear();
        SetUp();
    }

    // The shipped settings with members replaced; changes add up until the next Fresh.
    void PatchGlobalData(const nlohmann::json& changes) {
        // For a repeated member the later value wins. Patching _gameSpeedMin to 1 and then
        // _gameSpeedMax to 1 reloads the asset with both changes, not just the second.
        globalChanges.update(changes);
        Require(TulverminkRemaster::GlobalData::LoadAndInitialize(Patched("GlobalData", globalChanges), "GlobalData")
                    .errors.empty(),
                "GlobalData");
    }
    void PatchCharacterSettings(const nlohmann::json& changes) {
        characterChanges.update(changes);
        Require(Ch::CharacterSettings::LoadAndInitialize(Patched("CharacterSettings", characterChanges),
                                                         "CharacterSettings")
                    .errors.empty(),
                "CharacterSettings");
    }

    // Lays the track from `sectionJson` and starts the selected character on it; the character is
    // running when this returns. With `steadySpeed` the game-speed multiplier stays at 1.
    void StartRun(const std::string& sectionJson, int characterId = 1, bool steadySpeed = true) {
        chosen.id = characterId;
        // Equal bounds leave the multiplier no room to move. This patch comes after the test's
        // own, so it replaces values the test gave these two members; pass false to keep them.
        // False does not undo a steady patch made earlier in the same world.
        if (steadySpeed) PatchGlobalData({{"_gameSpeedMin", 1}, {"_gameSpeedMax", 1}});
        const auto* section = IGL::SectionDataLoader::LoadObstacleSectionText("sections/powers.json", sectionJson);
        const auto* road = IGL::SectionDataLoader::LoadEnvironmentSection("sections/Map_Default/environment/E01_Road1.json");
        // An exception ends the test from inside this helper, whereas an ASSERT would only return
        // from the helper and let the test go on without a run.
        if (!section || !road) throw std::runtime_error("the run's sections did not load");
        map = std::make_unique<PowersMap>(section, road);
        providers.Initialize();
        IGL::SectionPools::CreateObjectPools(*map);

        rig = TulverminkRemaster::Scenes::BuildCharacterRig();
        Engine::GameObject* run = Engine::GameObject::Create("Run");
        speed = run->AddComponent<TulverminkRemaster::Gameplay::GameSpeedMultiplierCalculator>();
        sections = run->AddComponent<TulverminkRemaster::Gameplay::SectionController>();
        sections->SetSectionListSource(map.get());
        // The controller reads its grid steps from the character manager, so the rig has to exist
        // before this point.
        sections->SetCharacterGridStepSource(rig.manager);

        // Starting is a task that may need several frames. The loop steps only while it is
        // pending, for at most 30 frames, and both a timeout and a failed start end in the
        // exception below. The speed and section systems are initialized before the wait but
        // started only after it, so they do not run ahead of the character.
        Engine::Task<void> start = TulverminkRemaster::Scenes::StartCharacterRun(rig);
        speed->Initialize();
        sections->Initialize();
        for (int i = 0; i < 30 && !start.IsCompleted(); ++i) Step();
        if (!start.IsCompletedSuccessfully()) throw std::runtime_error("the character did not start");
        speed->StartSystem();
        sections->StartSystem();

        // The two counters mark different moments: deaths goes up when the event fires,
        // deathCallbacks only when KillPlayer reports back. One death with no callback yet means
        // the kill is still under way.
        Ch::CharacterEvents::CharacterDead.Subscribe(*run, [this] {
            ++deaths;
            if (onDeath) onDeath();
            rig.deadSensor->Pause();
            rig.inputManager->Pause();
            speed->Pause();
            sections->Pause();
            rig.manager->KillPlayer([this] { ++deathCallbacks; });
        });
        // Room for 64 entries is set aside so that recording a power's end does not allocate
        // during the measured frames.
        powerEnds.reserve(64);
        Ch::CharacterEvents::CharacterPowerUpEnded.Subscribe(*run,
                                                            [this] { powerEnds.push_back(Engine::Time::frameCount()); });
        Step();
    }

    // The game's pause and resume as far as the character's run goes: the run systems, the current
    // pair and the timers.
    void PauseGame() {
        // Resuming looks the systems up again through RunSystems, so it reaches the movement and
        // animation pair that is current then, even if it is not the pair that was paused.
        TulverminkRemaster::Services::PausableTimerManager::Instance()->PauseAllTimers();
        for (TulverminkRemaster::General::PausableGameSystem* system : RunSystems()) system->Pause();
    }
    void ResumeGame() {
        TulverminkRemaster::Services::PausableTimerManager::Instance()->ResumeAllTimers();
        for (TulverminkRemaster::General::PausableGameSystem* system : RunSystems()) system->Resume();
    }

    // Fills the charge and fires the power with the F key, as a player would.
    void UsePowerWithKey() {
        rig.collectables->IsPowerUpActive = true;
        Press(Engine::KeyCode::F);
    }
    // Presses a key in the next frame and releases it in the one after; steps the first.
    void Press(Engine::KeyCode key) {
        // The key is still down when this returns; the release falls in the caller's next step.
        ScriptedPlay::ScriptPress(input, key);
        Step();
    }
    // A swipe of `travel` pixels over the next three frames; steps them.
    void Swipe(Engine::Vector2 travel) {
        // The touch starts in the next frame to run. Called at frame 10, the swipe covers frames
        // 11, 12 and 13, and all three have run on return.
        ScriptedPlay::ScriptSwipe(input, Engine::Time::frameCount() + 1, travel);
        Step(3);
    }

    // Steps until `done` or `seconds` of frames have run; true when `done` came.
    static bool StepUntil(const std::function<bool()>& done, float seconds) {
        return ScriptedPlay::StepUntil(done, seconds);
    }
    static std::int64_t Frame() { return Engine::Time::frameCount(); }

    // The list is built anew on each call because the last two entries are looked up as the
    // current movement and animation instances, which can change during a run. Call it only after
    // StartRun: speed and sections are null before that, and the callers use each entry without a
    // check.
    std::vector<TulverminkRemaster::General::PausableGameSystem*> RunSystems() const {
        return {rig.manager,       rig.deadSensor, rig.inputManager, rig.collisionDetector, rig.magnet,
                rig.cameraFollow,  speed,          sections,
                Ch::CharacterMovementAbstract::CurrentInstance(),
                Ch::CharacterAnimationControllerAbstract::CurrentInstance()};
    }

    Vector3 Position() const { return rig.character->transform()->position(); }
    const TulverminkRemaster::Camera::CameraSettings* FlyCamera() const {
        return TulverminkRemaster::Camera::CameraGlobalSettings::Instance()->FlyCameraSettings();
    }
    const TulverminkRemaster::Camera::CameraSettings* GroundCamera() const {
        return TulverminkRemaster::Camera::CameraGlobalSettings::Instance()->GroundCameraSettings();
    }
    // The coins of the fly power's trail in laying order (one per group).
    std::vector<IGL::Money*> TrailCoins() const {
        // Entries whose object is gone are skipped, so the result can be shorter than the number
        // of groups, and an index here need not match the group's index.
        std::vector<IGL::Money*> coins;
        for (const auto& group : rig.flyPower->TrailGroups())
            for (const auto& coin : group->SpawnedObjects())
                if (IGL::Money* money = coin.Get()) coins.push_back(money);
        return coins;
    }

    Engine::ScriptedInputSource input;
    RecordingHud hud;
    RecordingAudio audio;
    ChosenCharacter chosen;
    IGL::TrackProviders providers;
    // Null until StartRun builds it; the fixture owns it, while the section controller only points
    // to it.
    std::unique_ptr<PowersMap> map;
    TulverminkRemaster::Scenes::CharacterRig rig;
    // Both components belong to the "Run" game object that StartRun creates, so the fixture must
    // not delete them.
    TulverminkRemaster::Gameplay::GameSpeedMultiplierCalculator* speed = nullptr;
    TulverminkRemaster::Gameplay::SectionController* sections = nullptr;
    int deaths = 0;
    int deathCallbacks = 0;
    // Frames of every CharacterPowerUpEnded.
    std::vector<std::int64_t> powerEnds;
    // Runs first in the death handler, before anything is paused.
    std::function<void()> onDeath;

private:
    // All changes since the last Fresh, kept because each patch starts again from the shipped
    // file.
    nlohmann::json globalChanges = nlohmann::json::object();
    nlohmann::json characterChanges = nlohmann::json::object();

    // Replaces whole top-level members: a nested object in the changes takes the place of the old
    // one and is not merged with it, and a name the file does not have is added. Only the returned
    // text changes, never the file. A file that cannot be read makes the parse throw.
    static std::string Patched(const char* asset, const nlohmann::json& changes) {
        std::ifstream file(Engine::AssetPaths::Root() + "/settings/" + asset + ".json");
        nlohmann::json data = nlohmann::json::parse(file);
        for (const auto& [member, value] : changes.items()) data[member] = value;
        return data.dump();
    }
    static void Require(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("the settings ") + what + " did not load");
    }
};

}  // namespace CharacterPowers
