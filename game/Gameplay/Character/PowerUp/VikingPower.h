#pragma once
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"
#include "Services/Timer/PausableTimer.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace TulverminkRemaster::Gameplay::Character {

// The power of the Viking characters: a much stronger coin magnet for a while.
class VikingPower : public CharacterPowerUp {
public:
    void SetReferences(const Sprite& magnetIcon) { _magnetIcon = magnetIcon; }

    // A new run starts with the normal magnet; timers of an earlier run are already dropped.
    void Initialize() override;
    // Shows the skin's effect and widens the magnet for the Viking duration; far coins stay
    // pulled until the still-fetch time.
    void UsePowerUp() override;
    // While running: drops both timers and runs both ends now. Otherwise nothing.
    void EndNow() override;

    // From the use to the end of the strong magnet.
    bool IsRunning() const { return _running; }
    // From the use until far coins are dropped from the magnet again.
    bool IsStillFetching() const { return _stillFetching; }

    const Sprite& MagnetIcon() const { return _magnetIcon; }

private:
    void End();
    void EndStillFetch();

    Sprite _magnetIcon;
    // The effect shown by the last use, hidden at its end.
    Engine::Ref<Engine::GameObject> _particleEffect;
    Services::PausableTimer _endTimer;
    Services::PausableTimer _stillFetchTimer;
    bool _running = false;
    bool _stillFetching = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
