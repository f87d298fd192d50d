/*
 * Puts up a shield for a set time: UsePowerUp turns on the render feature, the shield object and
 * the obstacle invisibility, and End turns all three off again. The timer and EndNow both finish
 * through End, so the two ways out leave the same state and raise the same event.
 */
#include "Gameplay/Character/PowerUp/VegaPower.h"

#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderFeature.h"

namespace TulverminkRemaster::Gameplay::Character {

void VegaPower::SetReferences(Engine::RenderFeature* vegaRendererFeatures, Engine::GameObject* shield,
                              const Sprite& shieldIcon) {
    _vegaRendererFeatures = Engine::Ref<Engine::RenderFeature>(vegaRendererFeatures);
    _shield = Engine::Ref<Engine::GameObject>(shield);
    _shieldIcon = shieldIcon;
}

void VegaPower::Initialize() {
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(false);
    // The timer manager drops the old run's timers; nothing of a shield left running is kept.
    _endTimer = {};
    _running = false;
}

void VegaPower::UsePowerUp() {
    // A use while the shield is still up restarts its time instead of ending it early.
    RemoveTimer(_endTimer);
    CharacterManager* manager = CharacterManager::Instance();
    if (manager) manager->SetPowerUpUsing(true);
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(true);
    if (auto* shield = _shield.Get()) shield->SetActive(true);
    if (manager) manager->MakeInvisibleForObstacles();
    // Has to precede AddTimer: with no timer manager End runs inside that call, and setting the
    // flag later would leave it true.
    _running = true;

    const float duration = CharacterSettings::Instance()->VegaPowerUpDuration();
    if (ICharacterHud* hud = CharacterOutlets::Hud()) hud->UsePowerUp(duration, _shieldIcon, _shieldIcon);
    // Used at 0 s and again at 6 s with a 10 s duration, the power ends once, at 16 s.
    _endTimer = AddTimer([this] { End(); }, duration);
}

void VegaPower::EndNow() {
    if (!_running) return;
    // Otherwise the timer would run End, and raise its event, a second time.
    RemoveTimer(_endTimer);
    End();
}

void VegaPower::End() {
    _running = false;
    _endTimer = {};
    CharacterManager* manager = CharacterManager::Instance();
    if (manager) manager->SetPowerUpUsing(false);
    if (auto* shield = _shield.Get()) shield->SetActive(false);
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(false);
    if (manager) manager->TurnOffInvisibilityForObstacles();
    CharacterEvents::CharacterPowerUpEnded.Invoke();
}

}  // namespace TulverminkRemaster::Gameplay::Character
