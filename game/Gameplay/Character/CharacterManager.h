#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/ICharacterGridStepSource.h"
#include "General/PausableGameSystemSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Engine {
class CharacterController;
class GameObject;
class RenderFeature;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::Gameplay::Character {

class CharacterPowerUp;
class TulverminkFlyPower;
class VegaPower;
class VikingPower;

// The central run system of the character: grid steps for streaming, the current lane, the
// power of the selected character, collision-layer switches for protections, crouching and
// flight, and death and revival for the run controller.
class CharacterManager : public General::PausableGameSystemSingleton<CharacterManager>,
                         public ICharacterGridStepSource {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.Character.CharacterManager";

    Engine::Event<int>& CharacterStepIntoNewGrid() override { return _characterStepIntoNewGrid; }

    // Scene wiring, done by the scene builder before Initialize.
    void SetReferences(Engine::CharacterController* controller, Engine::Transform* feetOfChar,
                       TulverminkFlyPower* flyPower, VikingPower* vikingPower, VegaPower* vegaPower,
                       Engine::RenderFeature* vegaRendererFeatures, Engine::GameObject* shield,
                       const Sprite& shieldIcon);

    void Initialize() override;
    void Update() override;
    void OnDestroy() override;

    void UsePowerUp();
    void SetCurrentLane(int lane) { _currentLane = lane; }
    void KillPlayer(std::function<void()> callback);
    void HealPlayer();

    void MakeInvisibleForObstacles();
    void TurnOffInvisibilityForObstacles();
    void MakeInvisibleForAllGroundTypes();
    void TurnOffInvisibleForAllGroundTypes();
    void MakeInvisibleForNormalGround();
    void TurnOffInvisibleForNormalGround();
    void CharacterCrouched();
    void CharacterCrouchEnded();

    Engine::Transform* FeetOfChar() const { return _feetOfChar.Get(); }
    Engine::CharacterController* Controller() const { return _characterController.Get(); }
    CharacterPowerUp* CurrentPowerUp() const { return _currentPowerUp.Get(); }
    int CurrentLane() const { return _currentLane; }
    bool CharacterInvisibleForObstacles() const { return _characterInvisibleForObstacles; }
    bool CharacterGroundInvisible() const { return _characterGroundInvisible; }
    bool PowerUpUsing() const { return _powerUpUsing; }
    void SetPowerUpUsing(bool using_) { _powerUpUsing = using_; }
    bool CharacterDead() const { return _characterDead; }

private:
    enum class MaskEdit { Keep, Set, Clear };
    // Edits the bit of the named layer in the controller's include and exclude masks.
    void EditLayer(const std::string& layerName, MaskEdit include, MaskEdit exclude);
    void OnNormalCharacterDead(std::function<void()> callback);
    Engine::Task<> OnAirCharacterDead(std::function<void()> callback);
    void OnHitLeft();
    void OnHitRight();
    void EndRevivalProtection();
    // The end of the revival's pass-through of normal ground: the ground is solid again and the
    // character stands on it.
    void EndGroundPassThrough();

    Engine::Event<int> _characterStepIntoNewGrid;
    Engine::Ref<Engine::CharacterController> _characterController;
    Engine::Ref<Engine::Transform> _feetOfChar;
    Engine::Ref<TulverminkFlyPower> _tulverminkPowerUp;
    Engine::Ref<VikingPower> _vikingPowerUp;
    Engine::Ref<VegaPower> _vegaPowerUp;
    Engine::Ref<Engine::RenderFeature> _vegaRendererFeatures;
    Engine::Ref<Engine::GameObject> _shield;
    Sprite _shieldIcon;
    Engine::Ref<CharacterPowerUp> _currentPowerUp;
    int _currentGridIndex = 0;
    int _currentLane = 0;
    bool _characterInvisibleForObstacles = false;
    bool _characterGroundInvisible = false;
    bool _powerUpUsing = false;
    bool _characterDead = false;
    // Feet height when the revival's pass-through began.
    float _passThroughStartY = 0.0f;
    // Layer names already reported as unknown, so each is reported once.
    std::vector<std::string> _unknownLayerNames;
};

}  // namespace TulverminkRemaster::Gameplay::Character
