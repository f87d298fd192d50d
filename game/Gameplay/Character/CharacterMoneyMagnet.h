#pragma once
#include <vector>

#include "General/PausableGameSystemSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}

namespace TulverminkRemaster::InGameLevelGeneration {
class Money;
}

namespace TulverminkRemaster::Gameplay::Character {

// Pulls nearby coins (never gems) toward the character every frame: a coin at distance d moves
// dt * max(CheckRadius - d, 0) * MagnetSpeed straight at the magnet, and lands on it once that
// step reaches d. The Viking power widens and strengthens it for a while.
class CharacterMoneyMagnet : public General::PausableGameSystemSingleton<CharacterMoneyMagnet> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.Character.CharacterMoneyMagnet";

    void Initialize() override;
    void Update() override;

    // Attraction radius.
    float CheckRadius() const { return _checkRadius; }
    void SetCheckRadius(float radius) { _checkRadius = radius; }
    // Attraction strength.
    float MagnetSpeed() const { return _magnetSpeed; }
    void SetMagnetSpeed(float speed) { _magnetSpeed = speed; }
    // Whether coins farther than twice the radius leave the list.
    bool DiscardFarMoneys() const { return _discardFarMoneys; }
    void SetDiscardFarMoneys(bool discard) { _discardFarMoneys = discard; }

    // The coins under attraction, in the order they were found.
    const std::vector<Engine::Ref<InGameLevelGeneration::Money>>& Moneys() const { return _moneys; }

private:
    bool Tracks(const InGameLevelGeneration::Money* money) const;

    std::vector<Engine::Ref<InGameLevelGeneration::Money>> _moneys;
    float _checkRadius = 0;
    float _magnetSpeed = 0;
    bool _discardFarMoneys = false;
    // The overlap query's results, reused every frame.
    std::vector<Engine::Collider*> _overlaps;
};

}  // namespace TulverminkRemaster::Gameplay::Character
