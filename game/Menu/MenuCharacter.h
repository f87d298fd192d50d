#pragma once
#include <array>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace TulverminkRemaster::Menu {

// The character standing in the menu scene: one model per character, of which at most one is
// shown at a time.
class MenuCharacter : public Engine::Component, public Engine::InstanceSlot<MenuCharacter, General::SingleObjectRule> {
public:
    static constexpr int ModelCount = 8;

    // Instance() is none before the first menu scene's Initialize and once its scene is gone.

    // The models in character id order (Tulvermink_Default first, Vega_Heart last).
    void SetModels(const std::array<Engine::GameObject*, ModelCount>& models);
    Engine::GameObject* Model(NonConsumableItemID id) const;

    // Registers this display; with another live one registered, logs the singleton error and
    // destroys this object.
    void Initialize();
    // Shows the player's selected character (none without a player data controller).
    void InitializeCharacter();
    // Shows the model of `characterID`.
    void ChangeCharacter(NonConsumableItemID characterID);
    // Hides all models, then shows the one of `characterID` when it is a character (1 to 8).
    void OpenCharacter(NonConsumableItemID characterID);

private:
    std::array<Engine::Ref<Engine::GameObject>, ModelCount> _models;
};

}  // namespace TulverminkRemaster::Menu
