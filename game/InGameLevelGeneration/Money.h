#pragma once
#include "BuyType.h"
#include "General/InGameElement.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class MoneyManager;

// A coin or a gem on the track. Once its row starts the spin, its visuals turn about their own up
// axis every frame in scaled time, whatever the run's pause state; a return to the pool stops it
// and faces it the template's way again.
class Money : public General::InGameElement<MoneyManager, Money> {
public:
    // What collecting it counts.
    BuyType MoneyType() const { return _moneyType; }
    bool IsRotating() const { return _isRotating; }
    // Degrees per second while rotating.
    float Speed() const { return _speed; }

    // One full turn every `duration` seconds, starting `offsetDuration` seconds' worth of turning
    // ahead. A duration that is not a positive finite number leaves the coin still.
    void StartRotation(float duration, float offsetDuration);

    void Update() override;
    void OnObjectDespawn() override;

    template <class V>
    void VisitFields(V& v) {
        InGameElement::VisitFields(v);
        v("_moneyType", _moneyType);
    }

private:
    BuyType _moneyType = BuyType::Coin;
    bool _isRotating = false;
    float _speed = 0;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
