/*
 * Gathers coins around the character and moves them toward it on every frame the system runs. A
 * physics overlap yields colliders, which are resolved to coins through their MoneyPointer; new
 * coins join _moneys, dead and distant ones leave, and the rest are moved. The list outlives the
 * query, so a coin found once stays tracked until it dies or is dropped. Initialize must run
 * first, since radius and speed start at zero; both can be changed later through the setters.
 */
#include "Gameplay/Character/CharacterMoneyMagnet.h"

#include <algorithm>

#include "Gameplay/Character/CharacterSettings.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyPointer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

// Room for a dense stretch of coins, so a warm magnet never grows its lists.
constexpr std::size_t ReservedCoins = 64;

}  // namespace

void CharacterMoneyMagnet::Initialize() {
    PausableGameSystemSingleton<CharacterMoneyMagnet>::Initialize();
    const CharacterSettings* settings = CharacterSettings::Instance();
    _checkRadius = settings->NormalCharMagnetRadius();
    _magnetSpeed = settings->NormalCharMagnetSpeed();
    _discardFarMoneys = true;
    _moneys.clear();
    _moneys.reserve(ReservedCoins);
    _overlaps.reserve(ReservedCoins);
}

// Compares by address, so a coin hit through several colliders or on several frames is listed once
// and moved once per frame.
bool CharacterMoneyMagnet::Tracks(const InGameLevelGeneration::Money* money) const {
    return std::any_of(_moneys.begin(), _moneys.end(),
                       [money](const Engine::Ref<InGameLevelGeneration::Money>& m) { return m.Get() == money; });
}

void CharacterMoneyMagnet::Update() {
    if (!SystemShouldRun()) return;
    const Engine::Vector3 center = transform()->position();

    // Coins are triggers, so the query must report triggers.
    Engine::PhysicsWorld::OverlapSphere(center, _checkRadius, _overlaps, CharacterSettings::Instance()->CoinsLayer(),
                                        true);
    for (const Engine::Collider* collider : _overlaps) {
        const auto* pointer = collider->gameObject()->GetComponent<InGameLevelGeneration::MoneyPointer>();
        InGameLevelGeneration::Money* money = pointer ? pointer->Pointer() : nullptr;
        if (!money || money->MoneyType() == BuyType::Gem || Tracks(money)) continue;
        _moneys.emplace_back(money);
    }

    // Dead references go first because the distance test and the move below dereference the
    // entries.
    std::erase_if(_moneys, [](const Engine::Ref<InGameLevelGeneration::Money>& m) { return !m.IsAlive(); });
    if (_discardFarMoneys) {
        const float far = 2 * _checkRadius;
        std::erase_if(_moneys, [&](const Engine::Ref<InGameLevelGeneration::Money>& m) {
            return (m->transform()->position() - center).magnitude() > far;
        });
    }

    const float dt = Engine::Time::deltaTime();
    for (const Engine::Ref<InGameLevelGeneration::Money>& m : _moneys) {
        Engine::Transform* coin = m->transform();
        const Engine::Vector3 position = coin->position();
        const Engine::Vector3 toMagnet = center - position;
        const float d = toMagnet.magnitude();
        // With radius 3, speed 4 and dt 0.02, a coin at d = 1 moves 0.16; at d = 0.1 the step is
        // 0.232, so it lands. Beyond the radius the step is 0 and a tracked coin stays where it
        // is.
        const float step = dt * std::max(_checkRadius - d, 0.0f) * _magnetSpeed;
        // Also the d = 0 case: the coin is already there and nothing divides by d.
        if (step >= d)
            coin->SetPosition(center);
        else
            coin->SetPosition(position + toMagnet * (step / d));
    }
}

}  // namespace TulverminkRemaster::Gameplay::Character
