/*
 * Drives the main menu screen: shows the selected map, offers to play or buy it, and opens the
 * other menu panels. InitializeScreen redraws the screen from one record, and Refill generates a
 * new record and passes it there, so a map change or a purchase alters the player data first and
 * refills afterwards. SetParts has to come before Initialize, which binds the fixed buttons; those
 * that depend on the map are bound at each fill. The _leaving flag, shared by OpenMap and
 * PlayGame, stops a second click from starting another transition.
 */
#include "UI/Panels/MainMenu/MainMenuPanel.h"

#include <exception>
#include <string>

#include "Menu/MenuCharacter.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "UI/Components/GoButton.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/MainMenu/CharacterPanel.h"
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the component's whole game object, so a button disappears entirely; a part that is not
// set is skipped.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

// Replaces the listeners, so binding again leaves one action per button. The owner goes along with
// the action because the callers' lambdas capture a bare this.
void Bind(const Engine::Ref<Engine::Button>& button, const Engine::Object& owner, std::function<void()> action) {
    if (Engine::Button* b = button.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(owner, std::move(action));
    }
}

// The text finishes the warning's sentence, as in "there is no MenuUIManager to open the tasks".
// The result can be null, so callers test it.
MenuUIManager* Manager(const char* action) {
    MenuUIManager* manager = MenuUIManager::Instance();
    if (!manager) Engine::Debug::LogWarning(std::string("MainMenuPanel: there is no MenuUIManager to ") + action);
    return manager;
}

}  // namespace

void MainMenuPanel::SetParts(const Parts& parts) {
    _escapeToEdgesAnim = parts.escapeToEdgesAnim;
    _settingsButton = parts.settingsButton;
    _leaderboardButton = parts.leaderboardButton;
    _tasksButton = parts.tasksButton;
    _characterButton = parts.characterButton;
    _goButton = parts.goButton;
    _redDotTasks = parts.redDotTasks;
    _purchaseByGemButton = parts.purchaseByGemButton;
    _purchaseByCoinButton = parts.purchaseByCoinButton;
    _nextMapButton = parts.nextMapButton;
    _previousMapButton = parts.previousMapButton;
    _maps = parts.maps;
    // Replaces the whole list, so a second call does not add to the parts of the first.
    _tutorialShutDowns.assign(parts.tutorialShutDowns.begin(), parts.tutorialShutDowns.end());
    _alwaysOpenPanels.assign(parts.alwaysOpenPanels.begin(), parts.alwaysOpenPanels.end());
    _tutorialPanel = parts.tutorialPanel;
    _mapName = parts.mapName;
    _ticketPanel = parts.ticketPanel;
    _spawnParticle = parts.spawnParticle;
    _particleSpawnPoint = parts.particleSpawnPoint;
}

IUIPanelAnimation* MainMenuPanel::OpenCloseAnimation() {
    // The order is the priority: an animation set on the panel, then the edges animation, then
    // none.
    if (_animation) return _animation;
    if (UIEscapeToEdgesAnim* edges = _escapeToEdgesAnim.Get()) return edges;
    return &_noAnimation;
}

void MainMenuPanel::Initialize() {
    UIPanelSingleton::Initialize();
    Bind(_settingsButton, *this, [this] { OpenSettingsPanel(); });
    Bind(_leaderboardButton, *this, [this] { OpenLeaderboardPanel(); });
    Bind(_tasksButton, *this, [this] { OpenTasksPanel(); });
    Bind(_characterButton, *this, [this] { OpenCharacterPanel(); });
    Bind(_ticketPanel, *this, [this] { OpenTicketPanel(); });
}

void MainMenuPanel::InitializeScreen(const MainMenuPanelData& data) {
    UIPanelSingleton::InitializeScreen(data);
    // Kept after the fill because PurchaseMap takes the map to buy from it.
    _data = data;
    // A map change ends in this fill, so clearing the flag here is what makes the map and play
    // buttons respond again.
    _leaving = false;

    for (const auto& part : _alwaysOpenPanels)
        if (Engine::Transform* t = part.Get()) t->gameObject()->SetActive(true);

    const Services::NonConsumableMap* map = data.Map.get();
    // A record without a map still fills the screen: the name is emptied, no track is loaded and
    // neither the play nor the purchase buttons appear.
    const NonConsumableItemID mapID = map ? map->Id() : NonConsumableItemID::NotDefined;
    if (Engine::Text* name = _mapName.Get()) name->SetText(map ? map->MapName() : std::string());

    if (map) {
        if (Services::MapManager* maps = Services::MapManager::Instance())
            maps->LoadMap(mapID);
        else
            Engine::Debug::LogWarning("MainMenuPanel: there is no MapManager; the map's track is not loaded");
    }

    if (Menu::MenuCharacter* character = Menu::MenuCharacter::Instance())
        character->InitializeCharacter();
    else
        Engine::Debug::LogWarning("MainMenuPanel: there is no MenuCharacter");

    if (Engine::GameObject* dot = _redDotTasks.Get()) dot->SetActive(data.TaskNotification);

    // All objects go off before the matching ones go on. In a single pass, an object listed under
    // two ids could be shown by its first entry and hidden again by the second.
    for (const IDMapObject& entry : _maps) SetActive(entry.MapObject.Get(), false);
    for (const IDMapObject& entry : _maps)
        if (entry.ID == mapID) SetActive(entry.MapObject.Get(), true);

    BindNeighbour(_nextMapButton, data.NextMap);
    BindNeighbour(_previousMapButton, data.PreviousMap);

    // Hidden first so that nothing stays from the previous fill: after a purchase the two price
    // buttons vanish and the go button takes their place.
    SetActive(_goButton, false);
    SetActive(_characterButton, false);
    SetActive(_purchaseByCoinButton, false);
    SetActive(_purchaseByGemButton, false);
    if (map && data.IsMapPurchased) {
        if (GoButton* go = _goButton.Get()) {
            go->gameObject()->SetActive(true);
            // No owner is passed with this callback, so it checks a Ref before using the panel.
            // The id is captured by value because it is a local of this fill.
            go->Initialize(mapID, [self = Engine::Ref<MainMenuPanel>(this), mapID] {
                if (MainMenuPanel* panel = self.Get()) panel->PlayGame(mapID);
            });
        }
        SetActive(_characterButton, true);
    } else if (map) {
        // The coin button takes the map's first type and price and the gem button the other pair,
        // whatever currencies they hold. The captured copies make the amount charged the same as
        // the amount given to the button.
        const BuyType coinType = map->BuyType();
        const int coinPrice = map->Price();
        const BuyType gemType = map->OtherBuyType();
        const int gemPrice = map->OtherPrice();
        if (PurchaseButton* coin = _purchaseByCoinButton.Get()) {
            coin->gameObject()->SetActive(true);
            coin->Initialize(coinType, coinPrice, [self = Engine::Ref<MainMenuPanel>(this), coinType, coinPrice] {
                if (MainMenuPanel* panel = self.Get()) panel->PurchaseMap(coinType, coinPrice);
            });
        }
        if (PurchaseButton* gem = _purchaseByGemButton.Get()) {
            gem->gameObject()->SetActive(true);
            gem->Initialize(gemType, gemPrice, [self = Engine::Ref<MainMenuPanel>(this), gemType, gemPrice] {
                if (MainMenuPanel* panel = self.Get()) panel->PurchaseMap(gemType, gemPrice);
            });
        }
    }

    if (Engine::Transform* hint = _tutorialPanel.Get()) hint->gameObject()->SetActive(!data.IsTutorialCompleted);
    if (!data.IsTutorialCompleted) {
        // Comes last so that an object switched on earlier in the fill, such as an always-open
        // part or the character button, still ends up hidden during the tutorial.
        for (const auto& object : _tutorialShutDowns) SetActive(object.Get(), false);
        if (MenuUIManager* manager = Manager("hide the money bar")) manager->HideMoneyPanel();
    }
}

// Called at each fill since the target changes with the map. NotDefined means there is no map on
// that side: the button is hidden and left without a listener.
void MainMenuPanel::BindNeighbour(const Engine::Ref<Engine::Button>& button, NonConsumableItemID mapID) {
    Engine::Button* b = button.Get();
    if (!b) return;
    b->onClick().RemoveAllListeners();
    const bool shown = mapID != NonConsumableItemID::NotDefined;
    b->gameObject()->SetActive(shown);
    if (shown) b->onClick().AddListener(*this, [this, mapID] { OpenMap(mapID); });
}

void MainMenuPanel::OpenMap(NonConsumableItemID mapID) {
    if (_leaving) return;
    _leaving = true;
    const Engine::Ref<MainMenuPanel> self(this);
    // Shared by the covered and the uncovered path. It holds a Ref because the loading animation
    // may outlast the panel.
    const auto change = [self, mapID] {
        MainMenuPanel* panel = self.Get();
        if (!panel) return;
        if (Services::PlayerDataController* player = Services::PlayerDataController::Instance())
            player->SelectMap(mapID);
        else
            Engine::Debug::LogWarning("MainMenuPanel: there is no PlayerDataController; the map is not selected");
        // Comes after SelectMap so that the new record is generated with the new selection in
        // place.
        panel->Refill();
    };
    LoadingPanel* loading = LoadingPanel::Instance();
    if (!loading) {
        Engine::Debug::LogWarning("MainMenuPanel: there is no loading screen; the map changes uncovered");
        change();
        return;
    }
    loading->InitializeScreen(LoadingScreenPanelData::NormalScreenPanelData());
    // The map is swapped in the callback of the first half of the animation, behind the cover; the
    // second half uncovers the refilled menu.
    loading->RunAnimationTopToCenter([change] {
        // The cover always lifts, also when the refill failed (a map the map settings lack).
        try {
            change();
        } catch (...) {
            Engine::Debug::LogError("MainMenuPanel: the map change failed");
            Engine::CrashReporter::RecordNonFatal(std::current_exception());
        }
        // Looked up again instead of captured, as the loading screen may have gone since the
        // animation started.
        if (LoadingPanel* cover = LoadingPanel::Instance()) cover->RunAnimationCenterToBottom({});
    });
}

void MainMenuPanel::PlayGame(NonConsumableItemID id) {
    if (_leaving) return;
    Services::SceneSwitcher* switcher = Services::SceneSwitcher::Instance();
    if (!switcher) {
        Engine::Debug::LogError("MainMenuPanel: there is no SceneSwitcher");
        return;
    }
    // Set only once a switcher is known to exist; set earlier, the return above would leave the
    // menu ignoring clicks on play and on the neighbouring maps.
    _leaving = true;
    if (Services::MapManager* maps = Services::MapManager::Instance())
        maps->LoadMap(id);
    else
        Engine::Debug::LogWarning("MainMenuPanel: there is no MapManager; the run starts without loading the map");
    switcher->SwitchToGameplay();
}

void MainMenuPanel::OpenSettingsPanel() {
    if (MenuUIManager* manager = Manager("open the settings")) manager->ShowSettingsPanel();
}

void MainMenuPanel::OpenLeaderboardPanel() {
    if (MenuUIManager* manager = Manager("open the leaderboard")) manager->ShowLeaderboardPanel();
}

void MainMenuPanel::OpenTasksPanel() {
    if (MenuUIManager* manager = Manager("open the tasks")) manager->ShowTasksPanel();
}

void MainMenuPanel::OpenTicketPanel() {
    if (MenuUIManager* manager = Manager("open the ticket panel")) manager->ShowTicketPanel();
}

void MainMenuPanel::OpenCharacterPanel() {
    MenuUIManager* manager = Manager("open the characters panel");
    if (!manager) return;
    // Checked first: hiding the main menu with nothing to show after it would leave an empty menu.
    if (!manager->GetCharacterPanel() || !CharacterPanelDataGenerator::Instance()) {
        Engine::Debug::LogWarning("MainMenuPanel: there is no characters panel or no CharacterPanelDataGenerator");
        return;
    }
    // The callback captures nothing and looks up each object again, since the check above may no
    // longer hold when hiding is done. The record is generated there too, so it reflects the
    // player data at the moment of showing.
    manager->HidePanel(*this, [] {
        MenuUIManager* m = MenuUIManager::Instance();
        CharacterPanel* panel = m ? m->GetCharacterPanel() : nullptr;
        CharacterPanelDataGenerator* generator = CharacterPanelDataGenerator::Instance();
        if (panel && generator) m->ShowPanelToTop(*panel, generator->GenerateData());
    });
}

void MainMenuPanel::Refill() {
    MainMenuPanelDataGenerator* generator = MainMenuPanelDataGenerator::Instance();
    if (!generator) {
        Engine::Debug::LogError("MainMenuPanel: there is no MainMenuPanelDataGenerator");
        return;
    }
    InitializeScreen(generator->GenerateData());
}

void MainMenuPanel::PurchaseMap(BuyType buyType, int price) {
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    const Services::NonConsumableMap* map = _data.Map.get();
    if (!player || !map) {
        Engine::Debug::LogWarning("MainMenuPanel: no PlayerDataController or no map to buy");
        return;
    }
    // Copied before Refill, which replaces _data and may release the object that map points to;
    // only the id is used after that.
    const NonConsumableItemID mapID = map->Id();
    const int balance = player->GetAmountOfMoneyByType(buyType);
    // Too little money ends the purchase with nothing changed. A balance of 500 buys a map priced
    // 500 and leaves 0, while 499 returns here.
    if (balance < price) return;
    player->SetMoneyByType(buyType, balance - price);
    // Payment and ownership are both recorded before Refill, so the new record can show the map as
    // purchased, with the go button.
    player->AddNonConsumablePurchasedItemID(mapID);
    Refill();
    MoneyPanel* bar = MoneyPanel::Instance();
    MoneyPanelDataGenerator* moneyGenerator = MoneyPanelDataGenerator::Instance();
    // The money bar is a separate panel with its own record, so refilling the menu does not update
    // the balance it shows.
    if (bar && moneyGenerator) bar->InitializeScreen(moneyGenerator->GenerateData());
    PurchaseEffect::PlayBuy();
    try {
        Engine::Analytics::SendDesignEvent("BuyMap:" + std::string(Services::NonConsumableItemName(mapID)));
    } catch (...) {
        // Analytics never undoes a purchase.
    }
    // The spawned effect is handed straight on for removal after EffectSeconds, so repeated
    // purchases do not pile up objects in the menu.
    PurchaseEffect::DestroyLater(PurchaseEffect::Spawn(_spawnParticle, _particleSpawnPoint.Get()),
                                 PurchaseEffect::EffectSeconds);
}

}  // namespace TulverminkRemaster::UI
