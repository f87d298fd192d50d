/*
 * Builds the main menu and the characters panel in code, out of nested rects. Each of the two
 * builders makes a full-screen root with the panel component on it, groups the controls under
 * full-screen edge parts that an animation component receives, and collects the pointers in a
 * Parts struct. That struct goes to the panel in one SetParts call at the end, when its fields
 * have been filled. The skin tiles and the purchase effect are not built here: the panels get
 * function pointers and make them on demand.
 */
#include "Scenes/MenuPanelsBuilder.h"

#include <string>

#include "Scenes/MenuRecipes.h"
#include "Scenes/UIBuild.h"
#include "UI/Components/GoButton.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/MainMenu/CharacterPanel.h"
#include "UI/Panels/Tutorial/TutorialPanel.h"
#include "UI/UIAnimations/CharacterPanelAnimation.h"
#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {

// Anchors are fractions of the parent with y pointing up, so offsets from kTop are negative (-240
// lies below the top edge) and offsets from kBottom are positive.
const Engine::Vector2 kCentre{0.5f, 0.5f};
const Engine::Vector2 kTop{0.5f, 1};
const Engine::Vector2 kBottom{0.5f, 0};
const Engine::Color kButtonColour{0.2f, 0.45f, 0.85f, 1};
const Engine::Color kGoColour{0.15f, 0.65f, 0.3f, 1};
// Height of the go button above the bottom edge. The map arrows, the purchase buttons, the burst's
// spawn point and the hint are placed from it too, so changing it moves them together.
constexpr float kGoY = 520;

// A panel's root covering `parent`, with the panel component on it.
template <class TPanel>
TPanel* PanelRoot(const char* name, Engine::Transform* parent, Engine::RectTransform*& root) {
    // `root` is an out parameter: the caller needs the rect to hang children on, while the return
    // value is the component.
    root = FullScreen(name, RectOf(parent, name));
    return root->gameObject()->template AddComponent<TPanel>();
}

// A purchase button whose two currencies are each a button with the currency's icon and price.
UI::PurchaseButton* MakePurchaseButton(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 position,
                                       Engine::Vector2 size) {
    // Both currencies fill this one rect. The gem part is made second, so it covers the coin part
    // whenever both are active.
    Engine::RectTransform* rect = Placed(name, parent, kBottom, position, size);
    auto* purchase = rect->gameObject()->AddComponent<UI::PurchaseButton>();
    const auto currency = [&](const char* style, const char* sprite, Engine::Color colour, bool coin) {
        Engine::RectTransform* r = FullScreen(name + style, rect);
        AddImage(r, colour, true);
        auto* button = r->gameObject()->AddComponent<Engine::Button>();
        AddImage(Placed(name + style + "Icon", r, {0, 0.5f}, {70, 0}, {90, 90}), Engine::Color::white(), false, sprite);
        // The price gives up 140 of the width to the icon: a 340 wide button leaves it 200, a 460
        // wide one 320.
        Engine::Text* price = AddText(Placed(name + style + "Price", r, kCentre, {40, 0}, {size.x - 140, size.y}), "0", 60);
        if (coin)
            purchase->SetCoinParts(r->gameObject(), price, button);
        else
            purchase->SetGemParts(r->gameObject(), price, button);
    };
    currency("Coin", "sprites/icons/coin.png", Engine::Color(0.85f, 0.6f, 0.1f, 1), true);
    currency("Gem", "sprites/icons/gem.png", Engine::Color(0.55f, 0.25f, 0.8f, 1), false);
    return purchase;
}

// The go button: its label while ready, the download's progress, or a retry.
UI::GoButton* MakeGoButton(Engine::RectTransform* parent) {
    Engine::RectTransform* rect = Placed("GoButton", parent, kBottom, {0, kGoY}, {460, 180});
    AddImage(rect, kGoColour, true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    auto* go = rect->gameObject()->AddComponent<UI::GoButton>();
    // The labels of the three states share the button's area, so they overlap unless only one
    // state's objects are active.
    Engine::Text* ready = Localize(AddText(FullScreen("Go", rect), "GO", 84), "UI_Go");
    Engine::Text* downloading =
        Localize(AddText(Placed("Downloading", rect, kCentre, {0, 30}, {440, 80}), "Downloading", 44), "UI_Downloading");
    Engine::RectTransform* sliderRect = Placed("Progress", rect, kCentre, {0, -45}, {380, 36});
    AddImage(sliderRect, Engine::Color(0, 0, 0, 0.35f), false);
    auto* slider = sliderRect->gameObject()->AddComponent<Engine::Slider>();
    // The slider only displays progress; a touch must not move it.
    slider->SetDraggable(false);
    AddSliderFill(slider, Engine::Color::white(), 4);
    Engine::Text* retry = Localize(AddText(FullScreen("TryAgain", rect), "Try again", 60), "UI_TryAgain");
    // The lists go in as retry, downloading, ready, which is not the order they were made in. They
    // have the same type, so swapping two would compile and show the wrong state.
    go->SetParts({retry->gameObject()}, {downloading->gameObject(), slider->gameObject()}, {ready->gameObject()}, slider,
                 button);
    return go;
}

Engine::Button* MakeSmallButton(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size, const char* label, float fontSize) {
    Engine::Button* button = MakeButton(name, parent, anchor, position, size, label);
    // A button without a text child is still returned, just without the size change.
    if (auto* text = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) text->SetFontSize(fontSize);
    return button;
}

// The menu's hint: a hand running from below the go button's centre to the centre, with its text.
Engine::RectTransform* MakeTutorialHint(Engine::RectTransform* bottom) {
    Engine::RectTransform* hint = FullScreen("TutorialPanel", bottom);
    Localize(AddText(Placed("HintText", hint, kBottom, {0, kGoY - 190}, {960, 90}), "Tap GO to learn the moves", 50),
             "UI_MenuTutorialHint");
    // The markers have no size, only a position: the hand runs from 430 (520 - 90) up to 520, and
    // it is created at the start marker's place.
    Engine::RectTransform* start = Placed("CursorStart", hint, kBottom, {0, kGoY - 90}, {0, 0});
    Engine::RectTransform* end = Placed("CursorEnd", hint, kBottom, {0, kGoY}, {0, 0});
    Engine::RectTransform* cursor = Placed("Hand", hint, kBottom, {0, kGoY - 90}, {150, 150});
    // The pivot is the point of the picture that sits on the position. For this 150 x 150 hand it
    // lies 45 from the left and 135 from the bottom, so that spot, not the middle, meets the
    // markers.
    cursor->SetPivot({0.3f, 0.9f});
    AddImage(cursor, Engine::Color::white(), false, "sprites/ui/hand.png");
    hint->gameObject()->AddComponent<UI::TutorialPanel>()->SetParts(cursor, start, end, Engine::Ease::InOutSine);
    return hint;
}

}  // namespace

UI::MainMenuPanel* BuildMainMenuPanel(Engine::Transform* parent, const std::vector<UI::IDMapObject>& maps) {
    Engine::RectTransform* root = nullptr;
    auto* panel = PanelRoot<UI::MainMenuPanel>("MainMenuPanel", parent, root);
    UI::MainMenuPanel::Parts parts;

    // Every visible control goes under one of these two parts, so moving a part carries its
    // controls along. There are no side parts, hence the two nulls passed to the animation.
    Engine::RectTransform* top = FullScreen("TopPart", root);
    Engine::RectTransform* bottom = FullScreen("BottomPart", root);
    parts.escapeToEdgesAnim = root->gameObject()->AddComponent<UI::UIEscapeToEdgesAnim>();
    parts.escapeToEdgesAnim->SetParts(top, bottom, nullptr, nullptr);

    // Four of these fit in a row: their centres are 260 apart (-390, -130, 130, 390), which leaves
    // gaps of 40 between buttons 220 wide.
    const Engine::Vector2 topButton{220, 130};
    parts.settingsButton = Localize(
        MakeSmallButton("SettingsButton", top, kTop, {-390, -240}, topButton, "Settings", 40), "UI_MenuSettings");
    parts.leaderboardButton = Localize(
        MakeSmallButton("LeaderboardButton", top, kTop, {-130, -240}, topButton, "Ranking", 40), "UI_MenuLeaderboard");
    parts.tasksButton =
        Localize(MakeSmallButton("TasksButton", top, kTop, {130, -240}, topButton, "Missions", 40), "UI_MenuTasks");
    // As a child of the tasks button the dot moves and disappears with it; redDotTasks switches
    // the dot alone.
    Engine::RectTransform* dot = Anchored("RedDot", parts.tasksButton->gameObject()->GetComponent<Engine::RectTransform>(),
                                          {1, 1}, {10, 10}, {48, 48});
    AddImage(dot, Engine::Color::white(), false, "sprites/ui/red_dot.png");
    parts.redDotTasks = dot->gameObject();
    parts.ticketPanel =
        Localize(MakeSmallButton("TicketButton", top, kTop, {390, -240}, topButton, "Ticket", 40), "UI_MenuTicket");

    Engine::RectTransform* nameRect = Placed("MapName", bottom, kBottom, {0, 1480}, {900, 110});
    AddImage(nameRect, Engine::Color(0, 0, 0, 0.35f), false);
    parts.mapName = AddText(FullScreen("MapNameText", nameRect), "", 64);
    parts.previousMapButton = MakeSmallButton("PreviousMapButton", bottom, kBottom, {-450, kGoY}, {140, 160}, "<", 80);
    parts.nextMapButton = MakeSmallButton("NextMapButton", bottom, kBottom, {450, kGoY}, {140, 160}, ">", 80);
    parts.goButton = MakeGoButton(bottom);
    // The pair spans x from -360 to 360 at the go button's height, so it overlaps that button and,
    // being made later, draws over it when both are active. The arrows begin at 380 on either side
    // and stay clear. Each of the two carries both a coin and a gem part, since the same helper
    // makes them.
    parts.purchaseByCoinButton = MakePurchaseButton("PurchaseByCoinButton", bottom, {-190, kGoY}, {340, 160});
    parts.purchaseByGemButton = MakePurchaseButton("PurchaseByGemButton", bottom, {190, kGoY}, {340, 160});
    parts.characterButton = Localize(
        MakeSmallButton("CharacterButton", bottom, kBottom, {0, 300}, {420, 140}, "Characters", 52), "UI_MenuCharacters");
    parts.particleSpawnPoint = Placed("ParticleSpawnPoint", bottom, kBottom, {0, kGoY}, {0, 0})->transform();
    // Made last under the bottom part, so the hand and its text draw over the go button.
    parts.tutorialPanel = MakeTutorialHint(bottom)->transform();
    parts.spawnParticle = &BuildPurchaseBurst;

    parts.maps = maps;
    // The go button is not in this list, because the hint asks the player to tap it.
    parts.tutorialShutDowns = {parts.settingsButton->gameObject(),  parts.leaderboardButton->gameObject(),
                               parts.tasksButton->gameObject(),     parts.ticketPanel->gameObject(),
                               parts.characterButton->gameObject(), parts.previousMapButton->gameObject(),
                               parts.nextMapButton->gameObject()};
    parts.alwaysOpenPanels = {top->transform(), bottom->transform()};
    panel->SetParts(parts);
    return panel;
}

UI::CharacterPanel* BuildCharacterPanel(Engine::Transform* parent, Engine::Transform* camera,
                                        Engine::Transform* closedPose, Engine::Transform* openPose) {
    Engine::RectTransform* root = nullptr;
    auto* panel = PanelRoot<UI::CharacterPanel>("CharacterPanel", parent, root);
    UI::CharacterPanel::Parts parts;

    Engine::RectTransform* top = FullScreen("TopPart", root);
    Engine::RectTransform* bottom = FullScreen("BottomPart", root);
    Engine::RectTransform* left = FullScreen("LeftPart", root);
    Engine::RectTransform* right = FullScreen("RightPart", root);
    auto* animation = root->gameObject()->AddComponent<UI::CharacterPanelAnimation>();
    animation->SetParts(top, bottom, left, right);
    // The closed pose comes before the open one. All three arguments are plain transforms, so the
    // compiler won't notice a swap.
    animation->SetCamera(camera, closedPose, openPose);
    parts.characterPanelAnimation = animation;

    parts.closeButton = MakeSmallButton("CloseButton", top, {1, 1}, {-110, -240}, {140, 140}, "X", 70);
    Engine::RectTransform* nameRect = Placed("CharacterName", top, kTop, {0, -420}, {900, 120});
    AddImage(nameRect, Engine::Color(0, 0, 0, 0.35f), false);
    parts.characterNameText = AddText(FullScreen("CharacterNameText", nameRect), "", 68);

    Engine::RectTransform* row = Placed("SkinTiles", bottom, kBottom, {0, 560}, {1000, 240});
    // The layout spaces the tiles, so they need no positions of their own. Three tiles of 240 with
    // two gaps of 30 take 780 of the row's 1000.
    auto* layout = row->gameObject()->AddComponent<Engine::HorizontalLayout>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(Engine::ChildAlignment::MiddleCenter);
    parts.characterSkinButtonParent = row->transform();
    // The row starts empty; calling this function with the row as parent adds one tile.
    parts.characterSkinButtonTemplate = &BuildSkinTile;
    parts.purchaseButton = MakePurchaseButton("PurchaseButton", bottom, {0, 300}, {460, 160});
    // Same place and size as the purchase button. Select is made later and would cover it, so only
    // one of them should be active at a time.
    parts.selectButton = Localize(MakeSmallButton("SelectButton", bottom, kBottom, {0, 300}, {460, 160}, "Select", 64),
                                  "UI_Select");
    parts.particleSpawnPoint = Placed("ParticleSpawnPoint", bottom, kBottom, {0, 560}, {0, 0})->transform();
    parts.spawnParticle = &BuildPurchaseBurst;

    parts.previousCharacterButton =
        MakeSmallButton("PreviousCharacterButton", left, {0, 0.5f}, {110, 0}, {140, 180}, "<", 80);
    parts.nextCharacterButton = MakeSmallButton("NextCharacterButton", right, {1, 0.5f}, {-110, 0}, {140, 180}, ">", 80);
    panel->SetParts(parts);
    return panel;
}

}  // namespace TulverminkRemaster::Scenes
