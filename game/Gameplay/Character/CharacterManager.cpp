/*
 * Turns the mover's z position into grid-step events each frame, spends the charged power on
 * request, and carries out death and revival. Protections and crouching both work by editing layer
 * bits on a single character controller, so the two _characterInvisible and _characterGround flags
 * and the mover's crouch state decide when a layer may become solid again. KillPlayer hands its
 * callback to the death animation, at once on the ground or through a coroutine in the air.
 * HealPlayer gives movement back and starts two timers that end the ground and obstacle
 * protections separately. SetReferences has to run before Initialize, which already edits the
 * controller's masks and picks the power.
 */
#include "Gameplay/Character/CharacterManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/Character/PowerUp/TulverminkFlyPower.h"
#include "Gameplay/Character/PowerUp/VegaPower.h"
#include "Gameplay/Character/PowerUp/VikingPower.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderFeature.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

// Character ids by family; anything else falls back to the default skin's family, the fly power.
constexpr int FirstVikingId = 4;
// Also the exclusive end of the Viking range: ids 4, 5 and 6 get the Viking power, 7 and 8 the
// Vega power, while 3 or 9 ends up with the fly power.
constexpr int FirstVegaId = 7;
constexpr int LastVegaId = 8;

// The flags are set on the mover that is current at this moment; one that becomes current later
// does not inherit them. KillPlayer therefore ends a flight before the air death calls this.
void SetMovementDisabled(bool disabled) {
    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) {
        mover->DisableGravity = disabled;
        mover->DisableForwardMovement = disabled;
        mover->DisableHorizontalMovement = disabled;
    }
}

}  // namespace

// Initialize copies one of the three powers into _currentPowerUp, so a later call here does not
// change the selected power until Initialize runs again.
void CharacterManager::SetReferences(Engine::CharacterController* controller, Engine::Transform* feetOfChar,
                                     TulverminkFlyPower* flyPower, VikingPower* vikingPower, VegaPower* vegaPower,
                                     Engine::RenderFeature* vegaRendererFeatures, Engine::GameObject* shield,
                                     const Sprite& shieldIcon) {
    _characterController = Engine::Ref<Engine::CharacterController>(controller);
    _feetOfChar = Engine::Ref<Engine::Transform>(feetOfChar);
    _tulverminkPowerUp = Engine::Ref<TulverminkFlyPower>(flyPower);
    _vikingPowerUp = Engine::Ref<VikingPower>(vikingPower);
    _vegaPowerUp = Engine::Ref<VegaPower>(vegaPower);
    _vegaRendererFeatures = Engine::Ref<Engine::RenderFeature>(vegaRendererFeatures);
    _shield = Engine::Ref<Engine::GameObject>(shield);
    _shieldIcon = shieldIcon;
}

void CharacterManager::Initialize() {
    PausableGameSystemSingleton<CharacterManager>::Initialize();
    _currentGridIndex = 0;
    _currentLane = 0;
    const int selectedId = CharacterOutlets::SelectedCharacterID();

    _characterGroundInvisible = false;
    // Makes both ground layers solid whatever the masks held before, so the run starts with ground
    // under the character.
    TurnOffInvisibleForAllGroundTypes();

    if (auto* power = _tulverminkPowerUp.Get()) power->Initialize();
    if (auto* power = _vikingPowerUp.Get()) power->Initialize();
    if (auto* power = _vegaPowerUp.Get()) power->Initialize();

    // An id outside the catalogue plays the default skin, so it gets that skin's power too;
    // otherwise a full charge would fire nothing.
    if (selectedId >= FirstVikingId && selectedId < FirstVegaId)
        _currentPowerUp = Engine::Ref<CharacterPowerUp>(_vikingPowerUp);
    else if (selectedId >= FirstVegaId && selectedId <= LastVegaId)
        _currentPowerUp = Engine::Ref<CharacterPowerUp>(_vegaPowerUp);
    else
        _currentPowerUp = Engine::Ref<CharacterPowerUp>(_tulverminkPowerUp);

    // ResetActions drops these subscriptions along with all the others, so it has to run before
    // this point in a run, not after it.
    CharacterEvents::CharacterHitLeft.Subscribe(*this, [this] { OnHitLeft(); });
    CharacterEvents::CharacterHitRight.Subscribe(*this, [this] { OnHitRight(); });
    CharacterEvents::CharacterCrouched.Subscribe(*this, [this] { CharacterCrouched(); });
    CharacterEvents::CharacterCrouchEnded.Subscribe(*this, [this] { CharacterCrouchEnded(); });
}

void CharacterManager::Update() {
    if (!SystemShouldRun()) return;

    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) {
        const int gridIndex = GlobalStaticData::Instance()->GetGridIndex(mover->transform()->position().z);
        // Only a change is reported, and a long frame can skip cells: going from 3 to 5 raises one
        // event with 5. A start in cell 0 raises none, since the index begins at 0.
        if (gridIndex != _currentGridIndex) {
            _currentGridIndex = gridIndex;
            _characterStepIntoNewGrid.Invoke(gridIndex);
        }
    }

    if (CharacterInputManager* input = CharacterInputManager::Instance()) {
        const CharacterInputData data = input->GetInputData();
        CharacterCollectableManager* collectables = CharacterCollectableManager::Instance();
        if (data.WantToUsePowerUp && collectables && collectables->IsPowerUpActive) UsePowerUp();
    }
}

void CharacterManager::OnDestroy() {
    // The feature lives in the persistent scene; a revival timer dropped with this object can no
    // longer switch it off.
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(false);
}

void CharacterManager::UsePowerUp() {
    // The charge is spent either way: the tutorial's power step uses it whatever is selected.
    if (auto* power = _currentPowerUp.Get())
        power->UsePowerUp();
    else
        Engine::Debug::LogWarning("CharacterManager: the character has no power to use");
    if (auto* collectables = CharacterCollectableManager::Instance()) collectables->PowerUpUsed();
}

// Reads each mask, changes one bit and writes it back, so edits for other layers survive. For
// layer 8 the bit is 0x100; Clear and Set remove it from the include mask and add it to the
// exclude mask. The & 31 keeps the shift below 32, beyond which it would be undefined.
void CharacterManager::EditLayer(const std::string& layerName, MaskEdit include, MaskEdit exclude) {
    const int layer = Engine::LayerTable::NameToLayer(layerName);
    if (layer < 0 && std::find(_unknownLayerNames.begin(), _unknownLayerNames.end(), layerName) == _unknownLayerNames.end()) {
        _unknownLayerNames.push_back(layerName);
        Engine::Debug::LogError("CharacterManager: there is no layer named \"" + layerName + "\"");
    }
    Engine::CharacterController* controller = _characterController.Get();
    if (!controller) return;
    // An unknown name (-1) lands on bit 31, which no layer uses.
    const std::uint32_t bit = 1u << (static_cast<unsigned>(layer) & 31u);
    auto edited = [bit](std::uint32_t mask, MaskEdit edit) {
        if (edit == MaskEdit::Set) return mask | bit;
        if (edit == MaskEdit::Clear) return mask & ~bit;
        return mask;
    };
    controller->SetIncludeLayers({edited(controller->includeLayers().value, include)});
    controller->SetExcludeLayers({edited(controller->excludeLayers().value, exclude)});
}

// The flag is not a counter: overlapping protections share it, and the first call to
// TurnOffInvisibilityForObstacles ends them all.
void CharacterManager::MakeInvisibleForObstacles() {
    _characterInvisibleForObstacles = true;
    const GlobalData* data = GlobalData::Instance();
    EditLayer(data->CrouchableLayerName(), MaskEdit::Keep, MaskEdit::Set);
    EditLayer(data->ObstacleLayerName(), MaskEdit::Keep, MaskEdit::Set);
}

void CharacterManager::TurnOffInvisibilityForObstacles() {
    // Has to drop even when a crouch keeps the layer passable: CharacterCrouchEnded reads it later
    // and would otherwise return without making the crouch-under layer solid again.
    _characterInvisibleForObstacles = false;
    const GlobalData* data = GlobalData::Instance();
    // A crouch still running keeps the crouch-under layer passable until it ends.
    const CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance();
    if (!(mover && mover->IsCrouching())) EditLayer(data->CrouchableLayerName(), MaskEdit::Keep, MaskEdit::Clear);
    EditLayer(data->ObstacleLayerName(), MaskEdit::Keep, MaskEdit::Clear);
}

// Shares its flag with the normal-ground variant, so CharacterGroundInvisible() tells that some
// ground is passable, not which.
void CharacterManager::MakeInvisibleForAllGroundTypes() {
    _characterGroundInvisible = true;
    const GlobalData* data = GlobalData::Instance();
    EditLayer(data->GroundLayerName(), MaskEdit::Clear, MaskEdit::Set);
    EditLayer(data->WayGroundLayerName(), MaskEdit::Clear, MaskEdit::Set);
}

void CharacterManager::TurnOffInvisibleForAllGroundTypes() {
    _characterGroundInvisible = false;
    const GlobalData* data = GlobalData::Instance();
    EditLayer(data->GroundLayerName(), MaskEdit::Set, MaskEdit::Clear);
    EditLayer(data->WayGroundLayerName(), MaskEdit::Set, MaskEdit::Clear);
}

// The way-ground layer is left alone, so raised ways still carry the character while the road lets
// it through.
void CharacterManager::MakeInvisibleForNormalGround() {
    _characterGroundInvisible = true;
    EditLayer(GlobalData::Instance()->GroundLayerName(), MaskEdit::Clear, MaskEdit::Set);
}

// Pairs with MakeInvisibleForNormalGround only. After MakeInvisibleForAllGroundTypes it would
// lower the flag while the way ground stays passable.
void CharacterManager::TurnOffInvisibleForNormalGround() {
    _characterGroundInvisible = false;
    EditLayer(GlobalData::Instance()->GroundLayerName(), MaskEdit::Set, MaskEdit::Clear);
}

void CharacterManager::CharacterCrouched() {
    EditLayer(GlobalData::Instance()->CrouchableLayerName(), MaskEdit::Keep, MaskEdit::Set);
}

void CharacterManager::CharacterCrouchEnded() {
    // A protection keeps the crouch-under layer passable; its end clears it.
    if (_characterInvisibleForObstacles) return;
    EditLayer(GlobalData::Instance()->CrouchableLayerName(), MaskEdit::Keep, MaskEdit::Clear);
}

// The hit is answered with an ordinary left input, from lane 1 or 0 but not from a lane below 0.
// OnHitRight mirrors this for lanes above 0.
void CharacterManager::OnHitLeft() {
    if (_currentLane < 0) return;
    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) mover->HandleWantToGoLeftInput();
}

void CharacterManager::OnHitRight() {
    if (_currentLane > 0) return;
    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) mover->HandleWantToGoRightInput();
}

void CharacterManager::KillPlayer(std::function<void()> callback) {
    // Set first, so whatever EndNow or the death animation triggers already sees CharacterDead()
    // as true.
    _characterDead = true;
    CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance();
    // The null test matters: without it, no current mover and no fly mover would compare equal and
    // count as flight.
    const bool inFlight = mover && mover == CharacterFlyMovement::Instance();
    if (inFlight) {
        // The fly mover ignores the disable flags and the ground animation is paused in flight:
        // land at once so the ground pair carries out the death, then drop from where it is.
        if (auto* power = _currentPowerUp.Get()) power->EndNow();
        Engine::Routines::Start(*this, &CharacterManager::OnAirCharacterDead, this, std::move(callback));
        return;
    }
    if (mover && (mover->IsJumping() || mover->IsFalling()))
        Engine::Routines::Start(*this, &CharacterManager::OnAirCharacterDead, this, std::move(callback));
    else
        OnNormalCharacterDead(std::move(callback));
}

void CharacterManager::OnNormalCharacterDead(std::function<void()> callback) {
    SetMovementDisabled(true);
    // Handed on as it is (an empty one becomes a no-op), not wrapped in another callable that
    // would have to be allocated at every death.
    if (!callback) callback = [] {};
    if (auto* animation = CharacterGroundAnimationController::Instance())
        animation->PlayCharacterNormalDeadAnim(std::move(callback));
    else
        callback();  // nothing to play: the run must still hear of the death
}

// Holds the body still, lets it drop, then plays the landing. The callback is taken by value
// because it must live in the coroutine across the waits.
Engine::Task<> CharacterManager::OnAirCharacterDead(std::function<void()> callback) {
    SetMovementDisabled(true);
    if (auto* animation = CharacterGroundAnimationController::Instance()) animation->PlayCharacterFallDeadAnimStart();
    // Lets the body fall past obstacles instead of coming to rest on one; the ground layers keep
    // their state. Nothing here undoes it, so it lasts until TurnOffInvisibilityForObstacles is
    // called, after a revival by EndRevivalProtection.
    MakeInvisibleForObstacles();

    float fallTime = 0;
    co_await Engine::WaitSeconds(CharacterSettings::Instance()->StickDurationWhenDead());

    // Only gravity comes back, so the body drops without running on or changing lane. The mover is
    // looked up again after the wait, since the current one may have changed meanwhile.
    if (CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance()) mover->DisableGravity = false;
    while (true) {
        const CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance();
        // The time limit lets the death finish even with no ground below. With a limit of 1 s and
        // frames of 0.25 s the loop waits four frames and breaks at the fifth check; the hold
        // before the drop is not counted.
        if (!mover || mover->IsGrounded() || fallTime >= CharacterSettings::Instance()->StickDeadMaxDuration()) break;
        fallTime += Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }

    // Calling an empty std::function throws, so it is replaced before either branch can use it.
    if (!callback) callback = [] {};
    if (auto* animation = CharacterGroundAnimationController::Instance())
        animation->PlayCharacterFallDeadAnimEnd(std::move(callback));
    else
        callback();
}

void CharacterManager::HealPlayer() {
    _characterDead = false;
    SetMovementDisabled(false);

    _powerUpUsing = true;
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(true);
    if (auto* shield = _shield.Get()) shield->SetActive(true);

    MakeInvisibleForNormalGround();
    MakeInvisibleForObstacles();
    // Recorded before the character can sink, because EndGroundPassThrough starts its ray from at
    // least this height.
    if (const Engine::CharacterController* controller = _characterController.Get())
        _passThroughStartY = controller->transform()->position().y;

    const CharacterSettings* settings = CharacterSettings::Instance();
    if (ICharacterHud* hud = CharacterOutlets::Hud()) {
        static const Sprite noIcon;
        // Points at a static sprite so the HUD gets a valid reference even with no skin manager or
        // current skin.
        const Sprite* skinIcon = &noIcon;
        if (CharacterSkinManager* skins = CharacterSkinManager::Instance())
            if (Skin* skin = skins->CurrentSkin()) skinIcon = &skin->PowerUpIcon();
        // Uses the same duration as the timer for EndRevivalProtection, so the slider and the
        // shield run out together.
        hud->UsePowerUp(settings->AfterDeadGuardDuration(), _shieldIcon, *skinIcon);
    }

    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance()) {
        timers->AddNewTimer([this] { EndGroundPassThrough(); }, settings->NormalGroundProtectionAfterHealing(), this);
        timers->AddNewTimer([this] { EndRevivalProtection(); }, settings->AfterDeadGuardDuration(), this);
    }

    if (auto* animation = CharacterGroundAnimationController::Instance()) animation->ContinueAfterGame();
}

void CharacterManager::EndGroundPassThrough() {
    // Comes before the early returns, so the road turns solid even if no ground is found to stand
    // on.
    TurnOffInvisibleForNormalGround();
    // Whatever the character sank into or slid under while the road let it through, and however
    // long the frames were, it ends the pass-through standing on the ground where it is: the road,
    // or a raised way over it. Found from above its head at the start, so nothing it slid under
    // is missed.
    Engine::CharacterController* controller = _characterController.Get();
    if (!controller) return;
    Engine::Transform* character = controller->transform();
    const Engine::Vector3 position = character->position();
    Engine::Vector3 bottom, top;
    controller->WorldSegment(bottom, top);
    const float radius = controller->WorldRadius();
    const float skin = std::max(controller->skinWidth(), 0.0f);
    // Height of the transform above the capsule's lowest point. With the transform at 1, the
    // bottom sphere's centre at 0.5 and a radius of 0.5, it is 1; with the transform at the feet
    // it is 0.
    const float feetBelowCapsule = position.y - (bottom.y - radius);
    const float headroom = top.y + radius - position.y + skin;
    const GlobalData* data = GlobalData::Instance();
    const Engine::LayerMask ground{data->GroundLayer().value | data->WayGroundLayer().value};
    // Takes the higher of the present and starting heights. Starting at 2, now at -1 and with a
    // headroom of 2, the ray begins at 4 and so also finds a surface the character has sunk below.
    const Engine::Vector3 from{position.x, std::max(position.y, _passThroughStartY) + headroom, position.z};
    const std::optional<Engine::RaycastHit> hit =
        Engine::PhysicsWorld::Raycast(from, Engine::Vector3::down(), Engine::Mathf::Infinity, ground, false);
    if (!hit) return;
    const float standing = hit->point.y + skin + feetBelowCapsule;
    // Only ever lifts. Ground at 0, skin 0.08 and a transform at the feet give 0.08: a character
    // at -1 is raised to it, while one in a jump at 3 keeps its height.
    if (position.y < standing) character->SetPosition({position.x, standing, position.z});
}

// If a crouch is running when this fires, the obstacle layer turns solid now and the crouch-under
// layer when the crouch ends.
void CharacterManager::EndRevivalProtection() {
    _powerUpUsing = false;
    if (auto* shield = _shield.Get()) shield->SetActive(false);
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(false);
    TurnOffInvisibilityForObstacles();
}

}  // namespace TulverminkRemaster::Gameplay::Character
