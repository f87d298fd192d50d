#pragma once
#include <vector>

#include "BuyType.h"
#include "Services/Player/Data/NonConsumableItemID.h"
#include "UI/Panels/MainMenu/MainMenuPanelData.h"
#include "UI/Panels/MainMenu/MainMenuPanelDummyDataGenerator.h"
#include "UI/Panels/MainMenu/PurchaseEffect.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class GoButton;
class PurchaseButton;
class UIEscapeToEdgesAnim;

// One map id and its scenery object in the menu scene.
struct IDMapObject {
    NonConsumableItemID ID = NonConsumableItemID::NotDefined;
    Engine::Ref<Engine::GameObject> MapObject;
};

// The menu's hub: a carousel over the catalogue's maps (name, scenery, go or purchase buttons),
// the selected character in the scene, the tasks button's red dot, the buttons to the other
// panels, and the tutorial mode of a first-time player.
class MainMenuPanel : public UIPanelSingleton<MainMenuPanel, MainMenuPanelData> {
public:
    using DummyDataGenerator = MainMenuPanelDummyDataGenerator;

    struct Parts {
        UIEscapeToEdgesAnim* escapeToEdgesAnim = nullptr;
        Engine::Button* settingsButton = nullptr;
        Engine::Button* leaderboardButton = nullptr;
        Engine::Button* tasksButton = nullptr;
        Engine::Button* characterButton = nullptr;
        GoButton* goButton = nullptr;
        Engine::GameObject* redDotTasks = nullptr;
        PurchaseButton* purchaseByGemButton = nullptr;
        PurchaseButton* purchaseByCoinButton = nullptr;
        Engine::Button* nextMapButton = nullptr;
        Engine::Button* previousMapButton = nullptr;
        std::vector<IDMapObject> maps;
        std::vector<Engine::GameObject*> tutorialShutDowns;
        std::vector<Engine::Transform*> alwaysOpenPanels;
        Engine::Transform* tutorialPanel = nullptr;
        Engine::Text* mapName = nullptr;
        Engine::Button* ticketPanel = nullptr;
        EffectRecipe spawnParticle = nullptr;
        Engine::Transform* particleSpawnPoint = nullptr;
    };
    void SetParts(const Parts& parts);

    IUIPanelAnimation* OpenCloseAnimation() override;
    // Tests: the panel opens and closes at once.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // Binds the settings, leaderboard, tasks, character and ticket buttons.
    void Initialize() override;
    void InitializeScreen(const MainMenuPanelData& data) override;

    // Under the loading cover: stores the selection, refills the panel, then uncovers.
    void OpenMap(NonConsumableItemID mapID);
    // Loads the map's track and switches to the run.
    void PlayGame(NonConsumableItemID id);
    void OpenSettingsPanel();
    void OpenLeaderboardPanel();
    void OpenTasksPanel();
    void OpenTicketPanel();
    // Hides the main menu, then shows the characters panel.
    void OpenCharacterPanel();

    // The record the panel was last filled with.
    const MainMenuPanelData& Data() const { return _data; }
    Engine::Button* SettingsButton() const { return _settingsButton.Get(); }
    Engine::Button* LeaderboardButton() const { return _leaderboardButton.Get(); }
    Engine::Button* TasksButton() const { return _tasksButton.Get(); }
    Engine::Button* CharacterButton() const { return _characterButton.Get(); }
    Engine::Button* TicketButton() const { return _ticketPanel.Get(); }
    Engine::Button* NextMapButton() const { return _nextMapButton.Get(); }
    Engine::Button* PreviousMapButton() const { return _previousMapButton.Get(); }
    GoButton* GetGoButton() const { return _goButton.Get(); }
    PurchaseButton* PurchaseByCoinButton() const { return _purchaseByCoinButton.Get(); }
    PurchaseButton* PurchaseByGemButton() const { return _purchaseByGemButton.Get(); }
    Engine::GameObject* RedDotTasks() const { return _redDotTasks.Get(); }
    Engine::Text* MapName() const { return _mapName.Get(); }
    Engine::Transform* TutorialPanelTransform() const { return _tutorialPanel.Get(); }
    const std::vector<IDMapObject>& Maps() const { return _maps; }
    // Whether a map change or a go has been started since the last filling.
    bool IsLeaving() const { return _leaving; }

private:
    void PurchaseMap(BuyType buyType, int price);
    void Refill();
    void BindNeighbour(const Engine::Ref<Engine::Button>& button, NonConsumableItemID mapID);

    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<UIEscapeToEdgesAnim> _escapeToEdgesAnim;
    Engine::Ref<Engine::Button> _settingsButton;
    Engine::Ref<Engine::Button> _leaderboardButton;
    Engine::Ref<Engine::Button> _tasksButton;
    Engine::Ref<Engine::Button> _characterButton;
    Engine::Ref<GoButton> _goButton;
    Engine::Ref<Engine::GameObject> _redDotTasks;
    Engine::Ref<PurchaseButton> _purchaseByGemButton;
    Engine::Ref<PurchaseButton> _purchaseByCoinButton;
    Engine::Ref<Engine::Button> _nextMapButton;
    Engine::Ref<Engine::Button> _previousMapButton;
    std::vector<IDMapObject> _maps;
    std::vector<Engine::Ref<Engine::GameObject>> _tutorialShutDowns;
    std::vector<Engine::Ref<Engine::Transform>> _alwaysOpenPanels;
    Engine::Ref<Engine::Transform> _tutorialPanel;
    Engine::Ref<Engine::Text> _mapName;
    Engine::Ref<Engine::Button> _ticketPanel;
    EffectRecipe _spawnParticle = nullptr;
    Engine::Ref<Engine::Transform> _particleSpawnPoint;

    MainMenuPanelData _data;
    // Set by a map change or a go and cleared by the next filling: while it is set, neither
    // starts again (a second cover, or a run over a map being changed).
    bool _leaving = false;
};

}  // namespace TulverminkRemaster::UI
