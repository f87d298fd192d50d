#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"
#include "Services/Timer/PausableTimer.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class RenderFeature;
}  // namespace Engine

namespace TulverminkRemaster::InGameLevelGeneration {
class MoneyManager;
}

namespace TulverminkRemaster::Gameplay::Character {

// The power of the first three characters: a flight above the track over a trail of coins,
// then a short shield after landing.
class TulverminkFlyPower : public CharacterPowerUp {
public:
    // The most coins one trail lays; a longer trail is cut with a warning, so odd settings cannot
    // empty and then endlessly grow the coin pool in one frame.
    static constexpr int MaxTrailCoinCount = 256;

    // Animator parameter ids, hashed once.
    static int FallToRun_Bool();
    static int SwitchLaneToRun_Bool();
    static int Stick_To_Fall_Bool();
    static int Fall_Triggers();

    void SetReferences(Engine::GameObject* shield, Engine::RenderFeature* vegaRendererFeatures, const Sprite& flyIcon,
                       const Sprite& guardIcon);

    // A new run starts grounded: the timer manager has dropped the old timers and the coin pools
    // are made afresh, so a flight left from an earlier run is only forgotten.
    void Initialize() override;
    // Take-off: the flight pair takes over, the trail is laid and the landing is timed.
    void UsePowerUp() override;
    // In flight: lands at once, without the shield that normally follows. Otherwise nothing.
    void EndNow() override;

    // From take-off to landing.
    bool IsFlying() const { return _flying; }
    // From landing to the end of the shield after it.
    bool IsProtected() const { return _protected; }
    // The coin groups of the trail laid at take-off, one coin each; empty once landed.
    const std::vector<std::shared_ptr<InGameLevelGeneration::MoneyManager>>& TrailGroups() const { return _trail; }

    Engine::GameObject* Shield() const { return _shield.Get(); }
    Engine::RenderFeature* VegaRendererFeatures() const { return _vegaRendererFeatures.Get(); }
    const Sprite& FlyIcon() const { return _flyIcon; }
    const Sprite& GuardIcon() const { return _guardIcon; }

private:
    void LayCoinTrail();
    // Starts the spin of the trail's coin at `index`, unless the trail it belonged to is gone.
    void SpinTrailCoin(std::uint32_t index, std::uint32_t epoch);
    // The end of the flight timer.
    void Land();
    // Ground back under the character and the trail returned (the first two landing steps).
    void LeaveTheAir();
    // The ground pair takes over again and the flight's end is raised (the last landing steps).
    void HandBackToTheGround();
    void EndProtection();

    Engine::Ref<Engine::GameObject> _shield;
    Engine::Ref<Engine::RenderFeature> _vegaRendererFeatures;
    Sprite _flyIcon;
    Sprite _guardIcon;

    std::vector<std::shared_ptr<InGameLevelGeneration::MoneyManager>> _trail;
    // Grows each time the trail list is emptied, so a late spin finds out its coin has gone.
    std::uint32_t _trailEpoch = 0;
    Services::PausableTimer _landingTimer;
    Services::PausableTimer _protectionTimer;
    bool _flying = false;
    bool _protected = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
