#include "Gameplay/Character/Skins/CharacterShadowController.h"

#include "Gameplay/Character/CharacterSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {
// Lifts the shadow off the surface it lies on, so it never fights with it for the same depth.
constexpr float kShadowLift = 0.03f;
}  // namespace

void CharacterShadowController::Initialize() {
    PausableGameSystemSingleton::Initialize();
    if (Engine::GameObject* shadow = _shadow.Get()) _shadowScale = shadow->transform()->localScale();
}

void CharacterShadowController::Update() {
    if (!SystemShouldRun()) return;
    Engine::GameObject* shadow = _shadow.Get();
    const CharacterSettings* settings = CharacterSettings::TryInstance();
    if (!shadow || !settings) return;

    const float threshold = settings->ShadowHeightThreshold();
    // The default ray layers leave out the character itself, and rays pass through triggers, so
    // the shadow never lands on a coin or a pick-up.
    const auto hit = Engine::PhysicsWorld::Raycast(transform()->position(), Engine::Vector3::down(), threshold);
    if (!hit) {
        shadow->SetActive(false);
        return;
    }
    shadow->SetActive(true);
    shadow->transform()->SetPosition(hit->point + Engine::Vector3(0, kShadowLift, 0));
    const float s = _shadowScale.x * (threshold - hit->distance);
    shadow->transform()->SetLocalScale(Engine::Vector3(s, s, s));
}

}  // namespace TulverminkRemaster::Gameplay::Character
