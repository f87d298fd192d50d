/*
 * Runs a flight in two timed phases: take-off to landing, then a shield until the protection timer
 * ends. UsePowerUp swaps the ground mover and animation for the flying ones, lays the coins and
 * times Land, which raises the shield, times EndProtection and swaps back. EndNow cuts the first
 * phase short and skips the second. The trail list and its epoch change together, because delayed
 * spins find their coin by index and epoch. State flags are set before a timer is added, since
 * AddTimer may run its action at once.
 */
#include "Gameplay/Character/PowerUp/TulverminkFlyPower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "Camera/CameraFollow.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/MoneySpawnData.h"
#include "Services/ObjectPooling/MoneyProvider.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFeature.h"
#include "engine/task/RecyclingAllocator.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

using InGameLevelGeneration::MoneyManager;
using InGameLevelGeneration::MoneySpawner;

constexpr const char* kNoCoinTemplate =
    "TulverminkFlyPower: no coin pool holds a Coin template; the flight lays no coin trail";
constexpr const char* kBadTrailLength =
    "TulverminkFlyPower: the coin spacing must be above 0 and the trail length finite; the flight lays no coin trail";

// Looks up the pair at the call, as ResumeCurrentPair does, so a swap needs this order: pause the
// old pair, switch the current instances, resume the new pair. Resuming before the switch would
// wake the old pair again.
void PauseCurrentPair() {
    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) mover->Pause();
    if (CharacterAnimationControllerAbstract* animation = CharacterAnimationControllerAbstract::CurrentInstance())
        animation->Pause();
}

void ResumeCurrentPair() {
    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) mover->Resume();
    if (CharacterAnimationControllerAbstract* animation = CharacterAnimationControllerAbstract::CurrentInstance())
        animation->Resume();
}

// Coins of one trail run: the run rounded up, at least one (so the trail always advances), and
// never past the slots left or the trail's limit.
int CoinsInRun(float run, float slotsLeft, int roomLeft) {
    // With 20 slots left a run of 4.3 gives 5 coins; with 2.2 slots left a run of 7.5 is first cut
    // to 2.2 and gives 3.
    float count = std::ceil(std::min(run, slotsLeft));
    if (!(count >= 1)) count = 1;  // also a NaN run
    count = std::min(count, static_cast<float>(roomLeft));
    return static_cast<int>(count);
}

}  // namespace

int TulverminkFlyPower::FallToRun_Bool() {
    static const int id = Engine::Animator::StringToHash("Fall_To_Run");
    return id;
}
int TulverminkFlyPower::SwitchLaneToRun_Bool() {
    static const int id = Engine::Animator::StringToHash("Switch_Lane_To_Run");
    return id;
}
int TulverminkFlyPower::Stick_To_Fall_Bool() {
    static const int id = Engine::Animator::StringToHash("Stick_Dead_To_Fall");
    return id;
}
int TulverminkFlyPower::Fall_Triggers() {
    static const int id = Engine::Animator::StringToHash("Falling");
    return id;
}

void TulverminkFlyPower::SetReferences(Engine::GameObject* shield, Engine::RenderFeature* vegaRendererFeatures,
                                       const Sprite& flyIcon, const Sprite& guardIcon) {
    _shield = Engine::Ref<Engine::GameObject>(shield);
    _vegaRendererFeatures = Engine::Ref<Engine::RenderFeature>(vegaRendererFeatures);
    _flyIcon = flyIcon;
    _guardIcon = guardIcon;
}

void TulverminkFlyPower::Initialize() {
    _trail.clear();
    ++_trailEpoch;
    // Reserved once, so a take-off never grows the list.
    _trail.reserve(MaxTrailCoinCount);
    _landingTimer = {};
    _protectionTimer = {};
    _flying = false;
    _protected = false;
}

void TulverminkFlyPower::UsePowerUp() {
    // A take-off before the last landing (the charge can fill again once a revival's end has let
    // pick-ups count) keeps one landing: the new one, which also returns the older trail.
    RemoveTimer(_landingTimer);

    CharacterManager* manager = CharacterManager::Instance();
    if (manager) {
        manager->SetPowerUpUsing(true);
        manager->MakeInvisibleForAllGroundTypes();
        manager->MakeInvisibleForObstacles();
    }

    PauseCurrentPair();
    if (CharacterFlyMovement* fly = CharacterFlyMovement::Instance()) fly->StartAgainController();
    if (CharacterFlyAnimationController* flyAnimation = CharacterFlyAnimationController::Instance())
        flyAnimation->StartAgainController();
    if (Camera::CameraFollow* camera = Camera::CameraFollow::Instance()) camera->UseFlyCameraSettings();
    ResumeCurrentPair();
    _flying = true;

    LayCoinTrail();

    const float duration = CharacterSettings::Instance()->FlyPowerUpDuration();
    if (ICharacterHud* hud = CharacterOutlets::Hud()) hud->UsePowerUp(duration, _flyIcon, _guardIcon);
    _landingTimer = AddTimer([this] { Land(); }, duration);
}

// Lays one evenly spaced line of coins forward from this component's z, split into runs that each
// draw a random lane. The early returns and the catch cost only coins: UsePowerUp still goes on to
// time the landing.
void TulverminkFlyPower::LayCoinTrail() {
    const CharacterSettings* settings = CharacterSettings::Instance();
    const GlobalData* data = GlobalData::Instance();
    const float spacing = data->MoneyLineerEvenSpace();
    const GameSpeedMultiplierCalculator* speed = GameSpeedMultiplierCalculator::Instance();
    const float multiplier = speed ? speed->GameSpeedMultiplier() : 1.0f;
    // The coin spacings the flight covers at the present speed.
    const float slots = settings->MoveSpeed() * multiplier * settings->FlyPowerUpDuration() / spacing;
    // Written as a negation so a NaN spacing is refused too. Speed 10, multiplier 1.2, 5 seconds
    // and spacing 2 give 60 / 2 = 30 slots. Zero or negative slots pass the test but lay nothing,
    // as the loop never starts.
    if (!(spacing > 0) || !std::isfinite(slots)) {
        Engine::Debug::LogWarning(kBadTrailLength);
        return;
    }
    const Services::MoneyProvider* pools = Services::MoneyProvider::Instance();
    const Engine::Template* coin = pools ? pools->GetMoneyRef(BuyType::Coin) : nullptr;
    if (!coin) {
        Engine::Debug::LogWarning(kNoCoinTemplate);
        return;
    }

    const float z0 = transform()->position().z;
    const float laneWidth = GlobalStaticData::Instance()->LaneWidth();
    const float height = settings->MoneyHeight();
    const float rotationDelay = data->MoneyRotationDelay();
    const float minRun = settings->MinSequentialCoinAmount();
    const float maxRun = settings->MaxSequentialCoinAmount();
    Utilities::UtilitiesMono* delayed = Utilities::UtilitiesMono::Instance();

    // A pool that cannot grow must not cost the flight its landing: what was laid stays listed.
    try {
        int placed = 0;
        while (slots > static_cast<float>(placed)) {
            if (placed >= MaxTrailCoinCount) {
                Engine::Debug::LogWarning("TulverminkFlyPower: the coin trail is cut to " +
                                          std::to_string(MaxTrailCoinCount) + " coins");
                break;
            }
            const int lane = Engine::Random::Range(-1, 2);
            const float r = Engine::Random::Range(minRun, maxRun);
            // With 30 slots and a longest run of 8, 25 placed leaves 5, so the run is 5 and the
            // trail ends at 30. With 10 left the random length stands: 5.5 lays 6 and leaves 4 for
            // the last run.
            const float slotsLeft = slots - static_cast<float>(placed);
            // Only the last run is shortened, to the slots that remain.
            const float run = slotsLeft < maxRun ? slotsLeft : r;
            const int count = CoinsInRun(run, slotsLeft, MaxTrailCoinCount - placed);
            for (int i = 0; i < count; ++i) {
                MoneyManager::Spawners spawners;
                spawners.reserve(1);
                spawners.emplace_back(coin);
                InGameLevelGeneration::Money* money = spawners.back().SpawnObj();
                // The place counts over the whole trail, so a new run leaves no gap in z: z0 100,
                // spacing 2, placed 6 and i 3 put the coin at z 118.
                money->MoveObjectToPos({laneWidth * static_cast<float>(lane), height,
                                        z0 + spacing * static_cast<float>(placed + i)});
                // Each coin is its own group, so a collected one goes back alone.
                std::shared_ptr<MoneyManager> group = std::allocate_shared<MoneyManager>(
                    Engine::RecyclingAllocator<MoneyManager>(), std::move(spawners),
                    InGameLevelGeneration::MoneySpawnData{}, spacing);
                // Set before the push below, which moves `group` and leaves it empty.
                money->OwnerManager = group;
                _trail.push_back(std::move(group));
                if (!delayed) continue;
                // Named by place and epoch, not held: a small plain capture keeps a warm take-off
                // from allocating, and a group returned at landing is not spun.
                const auto index = static_cast<std::uint32_t>(_trail.size() - 1);
                const std::uint32_t epoch = _trailEpoch;
                // The delay starts from 0 again in each run: with a rotation delay of 0.1 the
                // fourth coin spins after 0.3 seconds.
                delayed->DoSomethingDelayed([this, index, epoch] { SpinTrailCoin(index, epoch); },
                                            static_cast<float>(i) * rotationDelay, this);
            }
            placed += count;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("TulverminkFlyPower: the coin trail stopped early: ") + e.what());
    }
}

void TulverminkFlyPower::SpinTrailCoin(std::uint32_t index, std::uint32_t epoch) {
    // A spin asked for with epoch 3 and index 5 must not turn coin 5 of the next trail; the
    // landing between them made the epoch 4.
    if (epoch != _trailEpoch || index >= _trail.size()) return;
    const GlobalData* data = GlobalData::Instance();
    _trail[index]->RotateMoney(data->MoneyRotationDelay(), data->MoneyRotationDuration());
}

void TulverminkFlyPower::Land() {
    _flying = false;
    _landingTimer = {};
    LeaveTheAir();

    if (auto* shield = _shield.Get()) shield->SetActive(true);
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(true);
    const float protection = CharacterSettings::Instance()->ProtectionDurationAfterFlying();
    if (ICharacterHud* hud = CharacterOutlets::Hud()) hud->UsePowerUp(protection, _guardIcon, _flyIcon);
    // Set before AddTimer, which calls EndProtection at once when there is no timer manager; set
    // afterwards, it would stay true with no timer to clear it.
    _protected = true;
    _protectionTimer = AddTimer([this] { EndProtection(); }, protection);

    // Comes last so that listeners of the event it raises find IsProtected true, provided a timer
    // manager is there to hold the protection.
    HandBackToTheGround();
}

void TulverminkFlyPower::EndNow() {
    // After landing the flag is already false, so a call during the shield does nothing and the
    // protection timer runs on.
    if (!_flying) return;
    _flying = false;
    // Left in place, the timer would call Land later and land a second time, shield included.
    RemoveTimer(_landingTimer);
    LeaveTheAir();
    HandBackToTheGround();
}

void TulverminkFlyPower::LeaveTheAir() {
    if (CharacterManager* manager = CharacterManager::Instance()) {
        manager->TurnOffInvisibleForAllGroundTypes();
        manager->MakeInvisibleForObstacles();
    }
    // Trail coins not collected vanish; collected ones are already back in their pool. A parked
    // coin keeps no owner: its stale link would hold the group's memory until the coin's next use.
    for (const std::shared_ptr<MoneyManager>& group : _trail) {
        // The links are cleared before DestroyObjects, while the spawners still lead to their
        // coins; a spawner with no object is skipped.
        for (const MoneySpawner& spawner : group->LevelGenMoneys())
            if (InGameLevelGeneration::Money* money = spawner.SpawnedObject().Get()) money->OwnerManager.reset();
        Engine::InvokeGuarded([&] { group->DestroyObjects(); });
    }
    _trail.clear();
    ++_trailEpoch;
}

void TulverminkFlyPower::HandBackToTheGround() {
    if (CharacterSkinManager* skins = CharacterSkinManager::Instance()) {
        if (Engine::Animator* animator = skins->Animator()) {
            // The flags are cleared before the trigger is set, so no transition flag left true in
            // the air goes into the fall.
            animator->SetBool(FallToRun_Bool(), false);
            animator->SetBool(SwitchLaneToRun_Bool(), false);
            animator->SetBool(Stick_To_Fall_Bool(), false);
            animator->SetTrigger(Fall_Triggers());
        }
    }

    PauseCurrentPair();
    if (CharacterGroundMovement* ground = CharacterGroundMovement::Instance()) ground->StartAgainController();
    if (CharacterGroundAnimationController* groundAnimation = CharacterGroundAnimationController::Instance())
        groundAnimation->StartAgainController();
    if (Camera::CameraFollow* camera = Camera::CameraFollow::Instance()) camera->UseGroundCameraSettings();
    // The ground pair takes over at the flight height and falls to the track under gravity.
    ResumeCurrentPair();

    // A flight that runs its full time raises this event twice, here at landing and again in
    // EndProtection; one ended by EndNow raises it only here.
    CharacterEvents::CharacterPowerUpEnded.Invoke();
}

void TulverminkFlyPower::EndProtection() {
    _protected = false;
    _protectionTimer = {};
    CharacterManager* manager = CharacterManager::Instance();
    // Set true at take-off and kept through the landing, so after a timed landing the power counts
    // as in use until the shield ends.
    if (manager) manager->SetPowerUpUsing(false);
    if (auto* shield = _shield.Get()) shield->SetActive(false);
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(false);
    if (manager) manager->TurnOffInvisibilityForObstacles();
    CharacterEvents::CharacterPowerUpEnded.Invoke();
}

}  // namespace TulverminkRemaster::Gameplay::Character
