/*
 * Runs the menu scene's set-up as separate steps, each wrapped so that an exception is logged,
 * recorded and not passed on. The steps take the UI manager and the character from SetReferences,
 * so that has to be called before Initialize. The last step picks between offering a newer remote
 * record and showing the main menu.
 */
#include "Menu/MenuInitializer.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "Menu/MenuCharacter.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/Components/GoButton.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"
#include "engine/ui/Button.h"

namespace TulverminkRemaster::Menu {

namespace {
// The second handler takes throws that are not a std::exception and so have no message.
// std::current_exception is only set while a handler runs, so the report is made there.
template <class F>
void Guarded(const char* step, F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("MenuInitializer: ") + step + " failed: " + e.what());
        Engine::CrashReporter::RecordNonFatal(std::current_exception());
    } catch (...) {
        Engine::Debug::LogError(std::string("MenuInitializer: ") + step + " failed");
        Engine::CrashReporter::RecordNonFatal(std::current_exception());
    }
}
}  // namespace

void MenuInitializer::SetReferences(UI::MenuUIManager* menuUiManager, MenuCharacter* menuCharacter) {
    _menuUiManager = menuUiManager;
    _menuCharacter = menuCharacter;
}

void MenuInitializer::Initialize() {
    Guarded("the character display", [this] {
        // Looked up when the step runs; a missing object is thrown so that Guarded reports it like
        // other failures.
        MenuCharacter* character = _menuCharacter.Get();
        if (!character) throw std::runtime_error("there is no MenuCharacter");
        character->Initialize();
    });
    Guarded("the UI manager", [this] {
        UI::MenuUIManager* manager = _menuUiManager.Get();
        if (!manager) throw std::runtime_error("there is no MenuUIManager");
        manager->Initialize();
    });
    Guarded("the first panel", [this] {
        // Fetched afresh, since this step runs even when the one before it threw.
        UI::MenuUIManager* manager = _menuUiManager.Get();
        if (!manager) throw std::runtime_error("there is no MenuUIManager");
        OpenFirstPanel(*manager);
    });
}

void MenuInitializer::OpenFirstPanel(UI::MenuUIManager& manager) {
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    // A waiting remote record comes before the menu: this path returns without generating or
    // showing menu data.
    if (player && player->NewRemotePlayerData()) {
        if (!manager.OfferNewRemoteData())
            Engine::Debug::LogWarning("MenuInitializer: there is no yes/no popup; the newer record is not offered");
        return;
    }
    UI::MainMenuPanel* menu = manager.GetMainMenuPanel();
    UI::MainMenuPanelDataGenerator* generator = UI::MainMenuPanelDataGenerator::Instance();
    if (!menu) throw std::runtime_error("the MenuUIManager has no main menu");
    if (!generator) throw std::runtime_error("there is no MainMenuPanelDataGenerator");
    // One snapshot feeds both calls, and the money panel goes up after the main menu.
    const UI::MainMenuPanelData data = generator->GenerateData();
    manager.ShowPanelToTop(*menu, data);
    manager.ShowMoneyPanelAfterMainMenu(data.IsTutorialCompleted);
}

Engine::Button* MenuInitializer::PlayButton() const {
    const UI::MainMenuPanel* menu = UI::MainMenuPanel::Instance();
    // A missing menu or go button gives null.
    const UI::GoButton* go = menu ? menu->GetGoButton() : nullptr;
    return go ? go->Button() : nullptr;
}

}  // namespace TulverminkRemaster::Menu
