/*
 * Builds two account notices from the UIBuild helpers: a popup for deleting the account and a
 * full-screen ban notice. Each builder creates the objects, adds the panel component to the root,
 * hands the panel pointers to the parts it will drive and returns it without initialising it. The
 * deletion popup hangs under the caller's parent, while the ban notice makes its own persistent
 * root and canvas and is left inactive.
 */
#include "Scenes/AccountNoticesBuilder.h"

#include "Scenes/UIBuild.h"
#include "UI/Components/RemainingTime.h"
#include "UI/Panels/MainMenu/BanPanel.h"
#include "UI/Panels/MainMenu/DeleteAccountPanel.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};

// One part of the time left: the number and its unit, side by side.
Engine::Text* TimePart(const char* name, Engine::RectTransform* parent, float x, const char* unit,
                       Engine::GameObject*& partObject) {
    // Around the part's centre the number's box runs from -90 to 30 and the unit's from 30 to 90,
    // so they meet without overlapping. The part's own object goes back through partObject, so
    // number and unit can be hidden together.
    Engine::RectTransform* part = Anchored(name, parent, kCentre, {x, 0}, {200, 100});
    partObject = part->gameObject();
    Engine::Text* number = AddText(Anchored("Number", part, kCentre, {-30, 0}, {120, 100}), "0", 64);
    AddText(Anchored("Unit", part, kCentre, {60, 0}, {60, 100}), unit, 48);
    return number;
}
}  // namespace

UI::DeleteAccountPanel* BuildDeleteAccountPanel(Engine::RectTransform& parent) {
    Engine::RectTransform* root = FullScreen("DeleteAccountPanel", &parent);
    auto* panel = root->gameObject()->AddComponent<UI::DeleteAccountPanel>();
    panel->SetIsPopup(true);
    panel->SetIsOpenByDefault(false);
    Engine::Image* dim = AddImage(root, Engine::Color(0, 0, 0, 0.6f), true);

    Engine::RectTransform* window = Anchored("Window", root, kCentre, {0, 0}, {900, 900});
    AddImage(window, Engine::Color(0.16f, 0.18f, 0.24f, 1), true);
    auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
    // The animation takes the window and the dim as separate parts, and has both before the panel
    // receives it.
    popup->SetParts(window->transform(), dim);
    panel->SetPopupAnimation(popup);

    Localize(AddText(Anchored("Title", window, kCentre, {0, 340}, {800, 110}), "Delete account", 64), "UI_DeleteTitle");
    Localize(AddText(Anchored("Message", window, kCentre, {0, 150}, {780, 220}),
                     "Your account and all progress will be deleted for good.", 46),
             "UI_DeleteMessage");
    Engine::Text* error = Localize(AddText(Anchored("ErrorMessage", window, kCentre, {0, -60}, {780, 140}),
                                           "The account could not be deleted. Please try again.", 42),
                                   "UI_DeleteError");
    error->SetColor(Engine::Color(1, 0.45f, 0.4f, 1));
    // Hidden once its text, key and colour are set. The panel gets the object rather than the
    // text, so it can show the line by activating it.
    error->gameObject()->SetActive(false);
    panel->SetErrorMessageText(error->gameObject());

    Engine::Button* remove = MakeButton("DeleteButton", window, kCentre, {-200, -330}, {340, 140}, "Delete");
    // Relies on MakeButton having put an Image on the button's own object.
    remove->gameObject()->GetComponent<Engine::Image>()->SetColor(Engine::Color(0.8f, 0.25f, 0.2f, 1));
    panel->SetDeleteButton(Localize(remove, "UI_Delete"));
    panel->SetCancelButton(
        Localize(MakeButton("CancelButton", window, kCentre, {200, -330}, {340, 140}, "Cancel"), "UI_Cancel"));
    return panel;
}

UI::BanPanel* BuildBanNotice() {
    Engine::GameObject* holder = Engine::GameObject::Create("BanNotice", Engine::SceneManager::PersistentScene());
    auto* root = holder->AddComponent<Engine::RectTransform>();
    root->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(BanNoticeCanvasSortOrder);
    auto* panel = root->gameObject()->AddComponent<UI::BanPanel>();
    AddImage(FullScreen("Backdrop", root), Engine::Color(0.08f, 0.08f, 0.1f, 1), true);

    Localize(AddText(Anchored("Title", root, kCentre, {0, 400}, {1000, 140}), "Your account is banned", 72),
             "UI_BanTitle");
    Engine::Text* reason = AddText(Anchored("Reason", root, kCentre, {0, 150}, {950, 300}), "", 48);
    // The reason is filled in at run time; with rich text off, anything in it that looks like
    // formatting is shown as typed.
    reason->SetRichText(false);
    Localize(AddText(Anchored("TimeLeftLabel", root, kCentre, {0, -80}, {800, 100}), "Time left", 52),
             "UI_BanTimeLeft");
    Engine::RectTransform* time = Anchored("RemainingTime", root, kCentre, {0, -220}, {700, 120});
    auto* remaining = time->gameObject()->AddComponent<UI::RemainingTime>();
    // TimePart fills these through its reference parameter. Parts 200 wide at -220, 0 and 220
    // leave gaps of 20 and span -320 to 320 inside the 700 wide row.
    Engine::GameObject *dayPart = nullptr, *hourPart = nullptr, *minutePart = nullptr;
    Engine::Text* days = TimePart("Days", time, -220, "d", dayPart);
    Engine::Text* hours = TimePart("Hours", time, 0, "h", hourPart);
    Engine::Text* minutes = TimePart("Minutes", time, 220, "m", minutePart);
    remaining->SetParts(days, hours, minutes, dayPart, hourPart, minutePart);
    panel->SetParts(reason, remaining);
    // Deactivated last, when the parts are in place. A later search for the panel has to include
    // inactive objects, as InitializeUserBanControl does.
    holder->SetActive(false);
    return panel;
}

}  // namespace TulverminkRemaster::Scenes
