/*
 * Assembles the menu scene: first the world (ground, camera, character display, map sceneries,
 * horses), then the canvas with its manager and panels, and last the initializer. The order
 * matters, since the panels take pointers to the sceneries and camera poses, and the initializer
 * takes the manager and the character display. Panels that open or refill one another do so
 * through callbacks that look up the current instances when they run. Templates that can't be
 * loaded don't stop the build: a skin's slot stays null and a scenery piece gets a plain mesh
 * instead.
 */
#include "Scenes/MenuScene.h"

#include <array>
#include <string>
#include <vector>

#include "Gameplay/Character/Skins/SkinComponents.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Menu/MenuCharacter.h"
#include "Menu/VovoVavarirHorse.h"
#include "Scenes/AccountNoticesBuilder.h"
#include "Scenes/AccountPanelsBuilder.h"
#include "Scenes/LeaderboardPanelsBuilder.h"
#include "Scenes/MenuPanelsBuilder.h"
#include "Scenes/TasksPanelBuilder.h"
#include "Scenes/UIBuild.h"
#include "UI/Panels/AccountPanelOpeners.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/Leaderboard/LeaderboardPanel.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/TicketPanel.h"
#include "UI/Panels/Leaderboard/TicketPanelDataGenerator.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/MainMenu/CharacterPanel.h"
#include "UI/Panels/MainMenu/DeleteAccountPanel.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/Panels/MainMenu/TasksPanel.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "UI/Panels/MenuPanelOpen.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/Panels/SettingsPanelDataGenerator.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::Scenes {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

// A null parent leaves the object at the scene's root, where its local position is also its world
// position.
GameObject* Child(Transform* parent, const char* name, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

GameObject* Primitive(Transform* parent, const char* name, const char* mesh, Vector3 position, Vector3 scale,
                      Color color) {
    GameObject* go = Child(parent, name, position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<Engine::MeshFilter>();
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetColor(color);
    return go;
}

// A copy of the template at `path` under `parent`, or none (the error is the registry's).
GameObject* Copy(const std::string& path, Transform* parent, Vector3 position) {
    const Engine::Template* tmpl = Engine::TemplateRegistry::Load(path);
    if (!tmpl) return nullptr;
    GameObject* copy = Engine::Instantiate(*tmpl, parent);
    // Set after parenting, so it is relative to `parent` and replaces whatever position the
    // template gave its root.
    if (copy) copy->transform()->SetLocalPosition(position);
    return copy;
}

// The position in this list is the model's index in MenuCharacter. Keep the list as long as
// ModelCount: a longer one doesn't compile, and a shorter one leaves null names, which must not be
// added to a string below.
constexpr std::array<const char*, Menu::MenuCharacter::ModelCount> kSkins{
    "Tulvermink_Default", "Tulvermink_Ninja", "Tulvermink_Fire", "Viking_Default",
    "Viking_Wise",        "Viking_Rabbit",    "Vega_Default",    "Vega_Heart"};

Menu::MenuCharacter* BuildCharacterDisplay() {
    // Comes before the first skin template is loaded, so that the components the skins use are
    // already registered.
    Gameplay::Character::RegisterSkinComponents();
    GameObject* root = GameObject::Create("MenuCharacter");
    auto* display = root->AddComponent<Menu::MenuCharacter>();
    std::array<GameObject*, Menu::MenuCharacter::ModelCount> models{};
    for (std::size_t i = 0; i < kSkins.size(); ++i) {
        GameObject* model = Copy(std::string("skins/") + kSkins[i] + ".json", root->transform(), {});
        // The slot stays null and the later skins keep their indices.
        if (!model) continue;
        // The skins are authored facing +z, away from the camera.
        model->transform()->SetLocalEulerAngles({0, 180, 0});
        // The models all stand on the same spot, so they start hidden and the display has to
        // activate the one to show.
        model->SetActive(false);
        models[i] = model;
    }
    display->SetModels(models);
    return display;
}

// One scenery piece: a copy of its template, or a coloured stand-in when the template is missing.
struct Piece {
    // The template to copy. The other three fields matter only when that copy fails.
    const char* path;
    const char* mesh;
    Vector3 scale;
    Color color;
};

// `pieces` must not be empty, because its size is the divisor that picks the piece for each row.
// The root starts inactive: all sceneries use the same ground, so only the chosen map's should be
// shown.
GameObject* BuildScenery(const char* name, const std::vector<Piece>& pieces) {
    GameObject* root = GameObject::Create(name);
    // Two rows beside the display, from just behind it into the distance.
    for (int i = 0; i < 6; ++i) {
        // The pieces repeat in order: three of them give 0, 1, 2, 0, 1, 2 over the six steps, two
        // simply alternate.
        const Piece& piece = pieces[static_cast<std::size_t>(i) % pieces.size()];
        // Runs from 6 to 20 in steps of 2.8.
        const float z = 6.0f + 2.8f * static_cast<float>(i);
        for (float x : {-5.0f, 5.0f}) {
            // Odd steps stand 1.5 further out, which staggers each row: x is -5 and 5 at z 6, then
            // -6.5 and 6.5 at z 8.8.
            const Vector3 at{x + (i % 2 == 0 ? 0.0f : (x < 0 ? -1.5f : 1.5f)), 0, z};
            if (!Copy(piece.path, root->transform(), at))
                Primitive(root->transform(), "Stand-in", piece.mesh, {at.x, piece.scale.y * 0.5f, at.z}, piece.scale,
                          piece.color);
        }
    }
    root->SetActive(false);
    return root;
}

std::vector<UI::IDMapObject> BuildMapSceneries() {
    // As with the skins, registration has to precede the loading of the templates.
    InGameLevelGeneration::RegisterTrackComponents();
    const Color stone(0.6f, 0.6f, 0.65f, 1);
    const Color wood(0.55f, 0.4f, 0.3f, 1);
    const Color pine(0.2f, 0.45f, 0.3f, 1);
    std::vector<UI::IDMapObject> maps;
    // The id ties the scenery to the map item it belongs to; the main menu panel receives the
    // whole list.
    maps.push_back({NonConsumableItemID::Map_Default,
                    Engine::Ref<GameObject>(BuildScenery(
                        "Map_Default_Scenery",
                        {{"templates/environment/Tree.json", "Sphere", {2, 4, 2}, pine},
                         {"templates/environment/Building.json", "Box", {3, 5, 3}, stone},
                         {"templates/environment/Lamp.json", "Cylinder", {0.3f, 3, 0.3f}, wood}}))});
    maps.push_back({NonConsumableItemID::Map_Viking,
                    Engine::Ref<GameObject>(BuildScenery(
                        "Map_Viking_Scenery",
                        {{"templates/environment/Map_Viking/Pine.json", "Cylinder", {1.5f, 5, 1.5f}, pine},
                         {"templates/environment/Map_Viking/Longhouse.json", "Box", {4, 3, 6}, wood}}))});
    maps.push_back({NonConsumableItemID::Map_Castle,
                    Engine::Ref<GameObject>(BuildScenery(
                        "Map_Castle_Scenery",
                        {{"templates/environment/Map_Castle/Tower.json", "Cylinder", {2.5f, 7, 2.5f}, stone},
                         {"templates/environment/Map_Castle/Wall.json", "Box", {1, 3, 5}, stone}}))});
    return maps;
}

void BuildHorse(const char* name, Vector3 position, Color color) {
    GameObject* horse = GameObject::Create(name);
    horse->transform()->SetLocalPosition(position);
    Primitive(horse->transform(), "Pole", "Cylinder", {0, 1.2f, 0}, {0.08f, 1.2f, 0.08f}, Color(0.9f, 0.8f, 0.4f, 1));
    GameObject* body = Primitive(horse->transform(), "Body", "Capsule", {0, 1.0f, 0}, {0.45f, 0.55f, 0.45f}, color);
    // The capsule's long axis is upright, so a quarter turn about x lays it along z, the direction
    // in which the head is set forward.
    body->transform()->SetLocalEulerAngles({90, 0, 0});
    Primitive(horse->transform(), "Head", "Sphere", {0, 1.45f, 0.55f}, {0.35f, 0.4f, 0.35f}, color);
    // The component sits on the parent object, so moving that object carries pole, body and head
    // together.
    horse->AddComponent<Menu::VovoVavarirHorse>();
}

// The panels the main menu opens over itself and the account popups, under the manager's
// parents, each with the generator that fills it when opened; the manager prepares them all.
void BuildOpenedPanels(UI::MenuUIManager& ui, Engine::RectTransform& panels, Engine::RectTransform& popups) {
    // The account panels and the account deletion go under the popups' parent, the leaderboard,
    // ticket and tasks panels under the panels' parent.
    const AccountPanels account = BuildAccountPanels(popups);
    ui.SetSettingsPanel<UI::SettingsPanelDataGenerator>(account.settingsPanel);
    ui.SetLanguageSelectPanel(account.languageSelectPanel);
    ui.SetLoginPanel(account.loginPanel);
    ui.SetSignInPanel(account.signInPanel);
    ui.SetYesNoPopupPanel<UI::UseNewPlayerDataPanelDataGenerator>(account.yesNoPopupPanel);

    const LeaderboardPanels board = BuildLeaderboardPanels(panels);
    ui.SetLeaderboardPanel<UI::LeaderboardPanelDataGenerator>(board.leaderboard);
    ui.SetTicketPanel<UI::TicketPanelDataGenerator>(board.ticket);
    // Its login button closes the board and opens the settings, where the player logs in.
    board.leaderboard->SetSettingsOpener([] {
        // The manager is looked up at the time of the press, so the callback holds no pointer into
        // this scene. Without a manager the press does nothing.
        if (UI::MenuUIManager* manager = UI::MenuUIManager::Instance()) manager->ShowSettingsPanel();
    });

    UI::TasksPanel* tasks = BuildTasksPanel(panels);
    ui.SetTasksPanel<UI::TasksPanelDataGenerator>(tasks);
    // Refilled in place as the panel goes, so the red dot follows the claims. The money bar is
    // left as it is: the fill hides it in tutorial mode, and otherwise it is open.
    tasks->SetMainMenuRefill([] {
        UI::MainMenuPanel* menu = UI::MainMenuPanel::Instance();
        UI::MainMenuPanelDataGenerator* generator = UI::MainMenuPanelDataGenerator::Instance();
        // Both are needed, the generator to make fresh data and the menu to show it. If either is
        // absent, the menu stays as it was and a warning is logged.
        if (!menu || !generator) {
            Engine::Debug::LogWarning("TasksPanel: there is no main menu to refill");
            return;
        }
        menu->InitializeScreen(generator->GenerateData());
    });

    // No generator is named here; the opener set below supplies it.
    ui.SetDeleteAccountPanel(BuildDeleteAccountPanel(popups));

    // These two openers are stored outside the scene's objects. They capture nothing, so they
    // can't keep a pointer to a panel that has been destroyed, and building the scene again just
    // sets them anew.
    UI::AccountPanelOpeners::SetMainMenuOpener(
        [] { UI::OpenMenuPanel<UI::MainMenuPanel, UI::MainMenuPanelDataGenerator>("the main menu"); });
    UI::AccountPanelOpeners::SetDeleteAccountOpener([] {
        UI::OpenMenuPanel<UI::DeleteAccountPanel, UI::DeleteAccountPanelDataGenerator>("the account deletion");
    });
}

}  // namespace

MenuScene BuildMenuScene() {
    MenuScene scene;

    Primitive(nullptr, "Ground", "Plane", {0, 0, 8}, {40, 1, 40}, Color(0.45f, 0.62f, 0.4f, 1));
    // The two poses are empty objects that serve only as markers for the characters panel's camera
    // animation.
    GameObject* closed = Child(nullptr, "CameraClosedPose", {0, 1.8f, -6});
    closed->transform()->SetLocalEulerAngles({8, 0, 0});
    GameObject* open = Child(nullptr, "CameraOpenPose", {0.8f, 1.3f, -3.2f});
    open->transform()->SetLocalEulerAngles({4, -8, 0});
    // The camera starts exactly in the closed pose, so the first opening begins without a jump.
    // Copying local values works because neither object has a parent; giving one of them a parent
    // would break the match.
    GameObject* cameraObject = Child(nullptr, "MenuCamera", closed->transform()->localPosition());
    cameraObject->transform()->SetLocalRotation(closed->transform()->localRotation());
    scene.camera = cameraObject->AddComponent<Engine::Camera>();
    scene.camera->SetFieldOfView(50);
    scene.camera->SetClearColor(Color(0.55f, 0.75f, 0.95f, 1));

    scene.character = BuildCharacterDisplay();
    // Has to be ready before the main menu panel is built, which takes the list.
    const std::vector<UI::IDMapObject> maps = BuildMapSceneries();
    BuildHorse("HorseLeft", {-2.8f, 0, 1.5f}, Color(0.95f, 0.95f, 0.95f, 1));
    BuildHorse("HorseRight", {2.8f, 0, 1.5f}, Color(0.45f, 0.3f, 0.2f, 1));

    // Order 0 keeps the menu under the purchase burst (10), the global UI (50) and the loading
    // screen (100).
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("MenuCanvas");
    root->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(0);
    scene.uiManager = root->gameObject()->AddComponent<UI::MenuUIManager>();
    // As in the game scene: shown and hidden panels share one parent; the money bar draws over the
    // panels and the popups over both.
    scene.panelParent = UIBuild::FullScreen("Panels", root)->transform();
    // Siblings draw in the order they are created, so these lines must stay in this sequence.
    scene.moneyParent = UIBuild::FullScreen("Money", root)->transform();
    scene.openPopupParent = UIBuild::FullScreen("OpenPopups", root)->transform();
    scene.inactivePopupParent = UIBuild::FullScreen("InactivePopups", root)->transform();
    // The panel parent is passed twice, once for shown and once for hidden panels, so those never
    // change parent. Popups do have two separate parents.
    scene.uiManager->SetParents(scene.panelParent, scene.panelParent, scene.openPopupParent, scene.inactivePopupParent,
                                scene.moneyParent);
    GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();

    scene.uiManager->SetMainMenuPanel(BuildMainMenuPanel(scene.panelParent, maps));
    scene.uiManager->SetCharacterPanel(
        BuildCharacterPanel(scene.panelParent, cameraObject->transform(), closed->transform(), open->transform()));
    // The dereferences rely on both parents having been made by FullScreen, which gives them a
    // RectTransform. The popups are built under the inactive parent because they start closed.
    BuildOpenedPanels(*scene.uiManager, *scene.panelParent->gameObject()->GetComponent<Engine::RectTransform>(),
                      *scene.inactivePopupParent->gameObject()->GetComponent<Engine::RectTransform>());

    scene.initializer = GameObject::Create("MenuInitializer")->AddComponent<MenuInitializer>();
    scene.initializer->SetReferences(scene.uiManager, scene.character);
    return scene;
}

void RegisterMenuScene() {
    // Registering builds nothing; the callback does when the scene is loaded. It ignores its
    // argument because BuildMenuScene works in the active scene, and it drops the returned struct,
    // whose pointers only refer to objects the scene holds.
    Engine::SceneManager::RegisterScene(MenuSceneBuildIndex, "Menu", [](Engine::Scene&) { BuildMenuScene(); });
}

}  // namespace TulverminkRemaster::Scenes
