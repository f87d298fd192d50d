#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::UI {
class GameUIManager;
}
namespace TulverminkRemaster::Services {
class SwipeDetector;
class DoubleTapDetector;
}  // namespace TulverminkRemaster::Services
namespace TulverminkRemaster::Camera {
class CameraFollow;
class CurvedWorldManager;
class GroundManager;
}  // namespace TulverminkRemaster::Camera
namespace TulverminkRemaster::InGameLevelGeneration {
struct TrackProviders;
}
namespace TulverminkRemaster::Gameplay::Character {
class CharacterCollectableManager;
class CharacterCollisionDetector;
class CharacterDeadSensor;
class CharacterFlyAnimationController;
class CharacterFlyMovement;
class CharacterGroundAnimationController;
class CharacterGroundMovement;
class CharacterInputManager;
class CharacterManager;
class CharacterMoneyMagnet;
class CharacterShadowController;
class CharacterSkinManager;
}  // namespace TulverminkRemaster::Gameplay::Character

namespace TulverminkRemaster::Gameplay {

class GameManager;
class GameSpeedMultiplierCalculator;
class ScoreManager;
class SectionController;

// Brings a run up in the game scene: every run system initialised in a fixed order, the object
// pools of the current map built, the character placed and the run started through the game
// manager. The scene switcher awaits Initialize once the game scene is loaded.
class GameplayInitializer : public Engine::Component {
public:
    // The scene's objects, in the order the scene assigns them. Held as Refs: a reference whose
    // object is gone reads as unassigned.
    struct References {
        Engine::Ref<GameManager> gameManager;
        Engine::Ref<UI::GameUIManager> gameUiManager;
        Engine::Ref<GameSpeedMultiplierCalculator> gameSpeedMultiplierCalculator;
        Engine::Ref<ScoreManager> scoreManager;
        Engine::Ref<Camera::CurvedWorldManager> curvedWorldManager;
        Engine::Ref<Character::CharacterGroundAnimationController> characterAnimationController;
        Engine::Ref<Character::CharacterFlyMovement> characterFlyMovement;
        Engine::Ref<Character::CharacterFlyAnimationController> characterFlyAnimationController;
        Engine::Ref<Character::CharacterManager> characterManager;
        Engine::Ref<Character::CharacterGroundMovement> characterMovement;
        Engine::Ref<Character::CharacterDeadSensor> characterDeadSensor;
        Engine::Ref<Character::CharacterInputManager> characterInputManager;
        Engine::Ref<Camera::CameraFollow> cameraFollow;
        Engine::Ref<SectionController> sectionController;
        Engine::Ref<Character::CharacterSkinManager> characterSkinManager;
        Engine::Ref<Character::CharacterCollisionDetector> characterCollisionDetector;
        Engine::Ref<Character::CharacterCollectableManager> characterCollectableManager;
        Engine::Ref<Character::CharacterShadowController> characterShadowController;
        Engine::Ref<Services::SwipeDetector> swipeDetector;
        Engine::Ref<Services::DoubleTapDetector> doubleTapDetector;
        Engine::Ref<Character::CharacterMoneyMagnet> characterMoneyMagnet;
        Engine::Ref<Camera::GroundManager> groundManager;
    };

    GameplayInitializer();
    ~GameplayInitializer() override;

    // Scene wiring, before Initialize.
    void SetReferences(const References& references) { _references = references; }

    // Completes once the run has started; carries the error of the step that stopped it (a
    // reference the scene did not assign is a std::logic_error naming it). The skin load is the
    // only wait. Bound to this component: it never resumes once the scene is gone.
    Engine::Task<void> Initialize();

    // The five pools of the run, then the pool of every template the current map's sections and
    // the tutorial's sections use. Throws std::logic_error without a map manager.
    void InitializeProviders();

private:
    References _references;
    std::unique_ptr<InGameLevelGeneration::TrackProviders> _providers;
};

}  // namespace TulverminkRemaster::Gameplay
