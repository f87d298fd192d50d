/*
 * Shows one of the menu's character models at a time; the start-up call, a later change of
 * character and the case without player data all end in OpenCharacter, which hides the whole set
 * before showing one.
 */
#include "Menu/MenuCharacter.h"

#include "General/SingletonRule.h"
#include "Services/Player/PlayerDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Menu {

void MenuCharacter::SetModels(const std::array<Engine::GameObject*, ModelCount>& models) {
    for (int i = 0; i < ModelCount; ++i) _models[i] = Engine::Ref<Engine::GameObject>(models[i]);
}

Engine::GameObject* MenuCharacter::Model(NonConsumableItemID id) const {
    // Ids count from 1 and slots from 0: id 1 is slot 0, id 8 is slot 7. Other ids give null, so
    // OpenCharacter leaves all models hidden.
    const int index = static_cast<int>(id) - 1;
    return index >= 0 && index < ModelCount ? _models[index].Get() : nullptr;
}

void MenuCharacter::Initialize() { RegisterInstance(this); }

void MenuCharacter::InitializeCharacter() {
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) {
        Engine::Debug::LogWarning("MenuCharacter: there is no PlayerDataController; no character is shown");
        OpenCharacter(NonConsumableItemID::NotDefined);
        return;
    }
    OpenCharacter(player->GetSelectedCharacterID());
}

void MenuCharacter::ChangeCharacter(NonConsumableItemID characterID) { OpenCharacter(characterID); }

void MenuCharacter::OpenCharacter(NonConsumableItemID characterID) {
    // A slot whose object is gone is skipped.
    for (const auto& model : _models)
        if (Engine::GameObject* m = model.Get()) m->SetActive(false);
    if (Engine::GameObject* shown = Model(characterID)) shown->SetActive(true);
}

}  // namespace TulverminkRemaster::Menu
