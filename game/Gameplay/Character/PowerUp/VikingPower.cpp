/*
 * Runs a timed coin magnet boost with two separate ends. A use puts the stronger radius and speed
 * on the shared money magnet, shows the effect of the current skin and starts two timers, both
 * counted from the use. One timer leads to End, which restores the normal magnet and announces the
 * end of the power; the other leads to EndStillFetch, which lets the magnet discard far coins
 * again. EndNow takes the same two paths early.
 */
#include "Gameplay/Character/PowerUp/VikingPower.h"

#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/VikingSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

constexpr const char* kNoVikingSkin = "VikingPower: the current skin has no VikingSkin; the power's effect is skipped";
constexpr const char* kNoParticleEffect =
    "VikingPower: the VikingSkin has no particle effect; the power's effect is skipped";

// The effect of the placed skin, or null (with a warning) when the skin has none.
Engine::GameObject* FindParticleEffect() {
    // The search goes through the root of the placed skin, so no skin manager, no placed skin and
    // a skin of another kind all end in the same warning and null.
    const CharacterSkinManager* skins = CharacterSkinManager::Instance();
    Engine::Transform* root = skins ? skins->Transform() : nullptr;
    const VikingSkin* skin = root ? root->gameObject()->GetComponent<VikingSkin>() : nullptr;
    if (!skin) {
        Engine::Debug::LogWarning(kNoVikingSkin);
        return nullptr;
    }
    Engine::GameObject* effect = skin->ParticleEffect();
    if (!effect) Engine::Debug::LogWarning(kNoParticleEffect);
    return effect;
}

}  // namespace

// Only forgets the handles and flags: no timer is removed, no effect hidden and the magnet is not
// touched, so timers still pending must be dropped before this.
void VikingPower::Initialize() {
    _particleEffect.Reset();
    _endTimer = {};
    _stillFetchTimer = {};
    _running = false;
    _stillFetching = false;
}

void VikingPower::UsePowerUp() {
    // A use while the magnet is still strong restarts its times instead of ending it early.
    RemoveTimer(_endTimer);
    RemoveTimer(_stillFetchTimer);
    if (CharacterManager* manager = CharacterManager::Instance()) manager->SetPowerUpUsing(true);

    // A skin without the effect loses only the effect; the magnet is the power.
    if (Engine::GameObject* effect = FindParticleEffect()) {
        effect->SetActive(true);
        // Kept so that End hides the object this use showed, even if the current skin has changed
        // by then.
        _particleEffect = Engine::Ref<Engine::GameObject>(effect);
    }

    const CharacterSettings* settings = CharacterSettings::Instance();
    if (CharacterMoneyMagnet* magnet = CharacterMoneyMagnet::Instance()) {
        magnet->SetCheckRadius(settings->VikingMagnetRadius());
        magnet->SetMagnetSpeed(settings->VikingMagnetSpeed());
        magnet->SetDiscardFarMoneys(false);
    }
    _running = true;
    _stillFetching = true;

    const float duration = settings->VikingPowerUpDuration();
    if (ICharacterHud* hud = CharacterOutlets::Hud()) hud->UsePowerUp(duration, _magnetIcon, _magnetIcon);
    _endTimer = AddTimer([this] { End(); }, duration);
    // Counted from the use too: coins caught during the power keep coming, however far they are.
    _stillFetchTimer = AddTimer([this] { EndStillFetch(); }, settings->VikingStillFetch());
}

// Each half has its own flag because the timers have their own lengths. A call after End but
// before the still-fetch time ends only the fetching and does not announce the end of the power
// again.
void VikingPower::EndNow() {
    if (_running) {
        // Removed first, or the timer would later run End a second time and send the event twice.
        RemoveTimer(_endTimer);
        End();
    }
    if (_stillFetching) {
        RemoveTimer(_stillFetchTimer);
        EndStillFetch();
    }
}

// Reached from the timer or from EndNow. Far coins are left alone here; they belong to
// EndStillFetch.
void VikingPower::End() {
    _running = false;
    _endTimer = {};
    if (Engine::GameObject* effect = _particleEffect.Get()) effect->SetActive(false);
    _particleEffect.Reset();
    if (CharacterManager* manager = CharacterManager::Instance()) manager->SetPowerUpUsing(false);
    if (CharacterMoneyMagnet* magnet = CharacterMoneyMagnet::Instance()) {
        const CharacterSettings* settings = CharacterSettings::Instance();
        magnet->SetCheckRadius(settings->NormalCharMagnetRadius());
        magnet->SetMagnetSpeed(settings->NormalCharMagnetSpeed());
    }
    // Sent last, so listeners find the power off and the normal magnet values back.
    CharacterEvents::CharacterPowerUpEnded.Invoke();
}

void VikingPower::EndStillFetch() {
    _stillFetching = false;
    _stillFetchTimer = {};
    if (CharacterMoneyMagnet* magnet = CharacterMoneyMagnet::Instance()) magnet->SetDiscardFarMoneys(true);
}

}  // namespace TulverminkRemaster::Gameplay::Character
