/*
 * Lays out the leaderboard and the prize-ticket panel, and the row that the list and the player's
 * own slot share. The helpers in the unnamed namespace make the smaller pieces (labels, fields,
 * time blocks, views); the build functions place them and collect pointers to them in a panel's
 * Parts, which SetParts hands over. Apart from the two error texts, which start hidden, the choice
 * of what to show in a given login, connection or ticket state is left to the panel classes.
 * Creation order matters, since later siblings draw over earlier ones.
 */
#include "Scenes/LeaderboardPanelsBuilder.h"

#include <string>

#include "Scenes/UIBuild.h"
#include "UI/Components/LeaderboardPlayer.h"
#include "UI/Components/LoadingCircle.h"
#include "UI/Components/RemainingTime.h"
#include "UI/Panels/Leaderboard/LeaderboardPanel.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/TicketPanel.h"
#include "UI/Panels/Leaderboard/TicketPanelDataGenerator.h"
#include "UI/UIAnimations/UISlideToScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {

// Anchors are fractions of the parent's rect, with y growing upwards: {0.5, 1} is the middle of
// the top edge and {1, 1} the top right corner.
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1.0f};
// Also colours the loading circle's notch, which looks like a cut only while it matches the panel
// behind it.
const Engine::Color kBackdrop(0.1f, 0.12f, 0.18f, 1);
const Engine::Color kWindow(0.16f, 0.18f, 0.24f, 1);
// Used for a row's backdrop and for its inner cover; the two must match, or the cover shows as a
// separate box.
const Engine::Color kRow(0.22f, 0.25f, 0.33f, 1);
const Engine::Color kGold(0.98f, 0.8f, 0.25f, 1);
const Engine::Color kError(1, 0.4f, 0.35f, 1);

// A full-screen panel root under `parent` with its backdrop and its slide from the top.
template <class TPanel>
TPanel* MakePanelRoot(const char* name, Engine::RectTransform& parent) {
    Engine::RectTransform* root = FullScreen(name, &parent);
    AddImage(root, kBackdrop, true);
    auto* panel = root->gameObject()->AddComponent<TPanel>();
    auto* slide = root->gameObject()->AddComponent<UI::UISlideToScreen>();
    // The slide moves the root itself, so the backdrop and whatever is later built under the root
    // travel together.
    slide->SetPanel(root, true);
    panel->SetAnimation(slide);
    return panel;
}

// Localize gives back the text it was passed, so a caller can go on styling it, as ErrorText does
// with the colour. The position counts from the parent's centre; a text that hangs on an edge is
// made with Anchored and AddText instead.
Engine::Text* Label(const char* name, Engine::RectTransform* parent, Engine::Vector2 position, Engine::Vector2 size,
                    const char* text, float fontSize, const char* key) {
    return Localize(AddText(Anchored(name, parent, kCentre, position, size), text, fontSize), key);
}

Engine::GameObject* MakeLoadingCircle(Engine::RectTransform* parent) {
    // The notch is a child of the circle, so turning the circle carries it round. The whole object
    // is returned because the panel's Parts hold it as one piece.
    Engine::RectTransform* circle = Anchored("LoadingCircle", parent, kCentre, {0, 0}, {160, 160});
    AddImage(circle, kGold, false);
    // A notch, so the turn shows.
    AddImage(Anchored("Notch", circle, kTop, {0, 0}, {40, 60}), kBackdrop, false);
    circle->gameObject()->AddComponent<UI::LoadingCircle>();
    return circle->gameObject();
}

// A value with its unit: "3 d".
Engine::Text* MakeUnit(Engine::RectTransform* row, const char* name, float x, const char* key, const char* unit,
                       Engine::GameObject*& holder) {
    // The holder contains both the number and its unit label, so switching it off removes "3" and
    // "d" together. The caller gets it through the reference parameter, and the number's text as
    // the result.
    Engine::RectTransform* part = Anchored(name, row, kCentre, {x, 0}, {170, 80});
    holder = part->gameObject();
    Engine::Text* value = AddText(Anchored("Value", part, {0, 0.5f}, {0, 0}, {100, 80}), "0", 56,
                                  Engine::Text::Alignment::MiddleRight);
    Localize(AddText(Anchored("Unit", part, {1, 0.5f}, {0, 0}, {60, 80}), unit, 40,
                     Engine::Text::Alignment::MiddleLeft),
             key);
    return value;
}

// A RemainingTime as a caption over days, hours and minutes, centred at `position`.
UI::RemainingTime* MakeRemainingTime(Engine::RectTransform* parent, Engine::Vector2 position, const char* captionKey,
                                     const char* caption) {
    // The caption key comes before the caption here, the reverse of MakeView and ErrorText. Both
    // are plain C strings, so the compiler won't notice a swap.
    Engine::RectTransform* block = Anchored("RemainingTime", parent, kCentre, position, {700, 150});
    Label("Caption", block, {0, 40}, {700, 60}, caption, 42, captionKey);
    Engine::RectTransform* row = Anchored("Units", block, kCentre, {0, -35}, {600, 80});
    Engine::GameObject *dayParent = nullptr, *hourParent = nullptr, *minuteParent = nullptr;
    // The parts are 170 wide and 190 apart, which leaves 20 between neighbours: days cover -275 to
    // -105, hours -85 to 85, minutes 105 to 275, inside the row's 600.
    Engine::Text* day = MakeUnit(row, "Days", -190, "UI_DaysShort", "d", dayParent);
    Engine::Text* hour = MakeUnit(row, "Hours", 0, "UI_HoursShort", "h", hourParent);
    Engine::Text* minute = MakeUnit(row, "Minutes", 190, "UI_MinutesShort", "m", minuteParent);
    auto* time = block->gameObject()->AddComponent<UI::RemainingTime>();
    // Three texts, then their three holders, in the same order. Arguments of one type can be
    // swapped without a compile error, so keep days, hours, minutes in both groups.
    time->SetParts(day, hour, minute, dayParent, hourParent, minuteParent);
    return time;
}

Engine::InputField* MakeField(const char* name, Engine::RectTransform* parent, Engine::Vector2 position) {
    Engine::RectTransform* rect = Anchored(name, parent, kCentre, position, {760, 120});
    AddImage(rect, Engine::Color::white(), true);
    auto* field = rect->gameObject()->AddComponent<Engine::InputField>();
    Engine::RectTransform* textRect = FullScreen("Text", rect);
    // On a stretched rect the size delta is added to the parent's size: 760 - 40 = 720, so the
    // text keeps 20 units clear of the field's left and right edges.
    textRect->SetSizeDelta({-40, 0});
    Engine::Text* text = AddText(textRect, "", 52, Engine::Text::Alignment::MiddleLeft);
    text->SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1));
    field->SetTextComponent(text);
    return field;
}

Engine::Text* ErrorText(const char* name, Engine::RectTransform* parent, Engine::Vector2 position, const char* text,
                        const char* key) {
    // The panel reaches this text through the pointer in its Parts, so it can be switched on later
    // although it starts inactive.
    Engine::Text* error = Label(name, parent, position, {900, 70}, text, 40, key);
    error->SetColor(kError);
    // Shown only by a failed submission.
    error->gameObject()->SetActive(false);
    return error;
}

// One state of the ticket panel: a window with its message near the top. The message covers y 390
// to 610 of the view, so further content belongs below 390; the form's time block, centred at 300
// and 150 high, ends at 375. The window takes no touches itself, as the panel's backdrop already
// does.
Engine::GameObject* MakeView(const char* name, Engine::RectTransform* root, const char* text, const char* key) {
    Engine::RectTransform* view = Anchored(name, root, kCentre, {0, -60}, {960, 1400});
    AddImage(view, kWindow, false);
    Label("Message", view, {0, 500}, {900, 220}, text, 54, key);
    return view->gameObject();
}

}  // namespace

// Builds the row from back to front and gives its changing pieces to the LeaderboardPlayer. The
// texts "-", "" and "0" are only placeholders. The size is fixed, so the own-row slot and the
// list's viewport have to be kept in step with 900 x 110.
UI::LeaderboardPlayer* BuildLeaderboardRow(Engine::RectTransform& parent) {
    Engine::RectTransform* row = Engine::RectTransform::CreateObject("LeaderboardRow", &parent);
    row->SetSizeDelta({900, 110});
    // A raycast target, so a drag that starts on a row scrolls its list.
    AddImage(row, kRow, true);
    Engine::RectTransform* outline = FullScreen("Outline", row);
    // Eight units larger than the row, 908 x 118, so a rim of 4 shows on each side.
    outline->SetSizeDelta({8, 8});
    AddImage(outline, kGold, false);
    outline->SetAsFirstSibling();
    // Children draw after their parent, so the outline would cover the row's own backdrop. This
    // cover, as large as the row, hides the outline's middle and leaves just the rim.
    Engine::RectTransform* inner = FullScreen("Inner", row);
    AddImage(inner, kRow, false);

    // The ticket mark and the place overlap at the left end of the row; the place is created later
    // and so draws over the mark when both are active.
    Engine::RectTransform* ticket = Anchored("Ticket", row, {0, 0.5f}, {30, 0}, {90, 70});
    AddImage(ticket, kGold, false);
    Engine::Text* order = AddText(Anchored("Order", row, {0, 0.5f}, {20, 0}, {110, 100}), "-", 52);
    Engine::Text* name = AddText(Anchored("Name", row, {0, 0.5f}, {150, 0}, {480, 100}), "", 48,
                                 Engine::Text::Alignment::MiddleLeft);
    Engine::Text* score = AddText(Anchored("Score", row, {1, 0.5f}, {-30, 0}, {220, 100}), "0", 48,
                                  Engine::Text::Alignment::MiddleRight);
    auto* player = row->gameObject()->AddComponent<UI::LeaderboardPlayer>();
    player->SetParts(ticket->gameObject(), order, name, score, outline->gameObject());
    return player;
}

LeaderboardPanels BuildLeaderboardPanels(Engine::RectTransform& parent) {
    // Both pointers start null and are filled by the two blocks below, whose scopes let each reuse
    // the names panel, root and parts.
    LeaderboardPanels built;

    {
        auto* panel = MakePanelRoot<UI::LeaderboardPanel>("LeaderboardPanel", parent);
        Engine::RectTransform* root = panel->gameObject()->GetComponent<Engine::RectTransform>();
        UI::LeaderboardPanel::Parts parts;
        Label("Title", root, {0, 820}, {800, 120}, "Leaderboard", 72, "UI_LeaderboardTitle");
        parts.closeButton = MakeButton("CloseButton", root, {1, 1}, {-90, -90}, {120, 120}, "X");

        // Shown once a fetch succeeded: the time left and the list.
        UI::RemainingTime* left = MakeRemainingTime(root, {0, 680}, "UI_LeaderboardTimeLeft", "Ends in");
        parts.remainingTime = left;
        Engine::ScrollList* list = Engine::ScrollList::Create(*root, "Rows");
        Engine::RectTransform* view = list->viewport();
        view->SetAnchoredPosition({0, 40});
        // Wider than a row by 20, which leaves room for the 908-wide outline.
        view->SetSizeDelta({920, 1100});
        // Two neighbouring outlines take 4 units each out of this gap, so 4 remain between them. A
        // row and its gap need 122, so about nine rows fit the 1100 high view.
        list->layout()->SetSpacing(12);
        list->layout()->SetPadding({0, 0, 10, 10});
        parts.leaderboardPlayerContainer = list->content();
        // The function itself is passed, not a finished row, so the panel can make as many rows as
        // it needs under the container.
        parts.leaderboardPlayerTemplate = &BuildLeaderboardRow;
        parts.leaderboardPanel = {left->gameObject(), view->gameObject()};

        // The player's own row, apart from the list.
        Engine::RectTransform* ownSlot = Anchored("OwnRow", root, kCentre, {0, -600}, {900, 110});
        UI::LeaderboardPlayer* own = BuildLeaderboardRow(*ownSlot);
        parts.notOnLeaderboardPlayer = own;
        parts.notOnLeaderboardPlayerObjects = {ownSlot->gameObject()};

        // Logged out: the hint and the way to log in.
        Engine::Text* hint = Label("LoginHint", root, {0, -740}, {900, 80}, "Log in to take part", 44,
                                   "UI_LeaderboardLoginHint");
        Engine::Button* login = MakeButton("LoginButton", root, kCentre, {0, -840}, {420, 110}, "Log in");
        Localize(login, "UI_Login");
        parts.loginButton = login;
        // The hint and the button are separate children of the root, so both must be listed to be
        // switched as a group.
        parts.notLoggedInPanel = {hint->gameObject(), login->gameObject()};

        Engine::Text* error =
            Label("ConnectionError", root, {0, 0}, {900, 200}, "No connection", 54, "UI_ConnectionError");
        parts.connectionErrorPanel = error->gameObject();
        parts.loadingCircle = MakeLoadingCircle(root);
        panel->SetParts(parts);
        built.leaderboard = panel;
    }

    {
        auto* panel = MakePanelRoot<UI::TicketPanel>("TicketPanel", parent);
        Engine::RectTransform* root = panel->gameObject()->GetComponent<Engine::RectTransform>();
        UI::TicketPanel::Parts parts;
        Label("Title", root, {0, 820}, {800, 120}, "Prize ticket", 72, "UI_TicketTitle");

        // The six views are siblings; the close button and the loading circle sit outside them.
        parts.notLoggedInPanel = MakeView("NotLoggedIn", root, "Log in to see your ticket", "UI_TicketNotLoggedIn");
        parts.notWonTicketPanel = MakeView("NotWon", root, "No ticket this time", "UI_TicketNotWon");

        Engine::GameObject* form = MakeView("EnterName", root, "You won a ticket!", "UI_TicketEnterName");
        auto* formRect = form->GetComponent<Engine::RectTransform>();
        parts.waitingTime = MakeRemainingTime(formRect, {0, 300}, "UI_TicketWaitingTime", "Time left");
        Label("NameLabel", formRect, {0, 140}, {760, 60}, "Name", 40, "UI_TicketName");
        // Well above the 100 the check allows, so a too-long name is shown and refused, not cut.
        constexpr std::size_t kNameCharacterLimit = 128;
        parts.nameInputField = MakeField("NameInputField", formRect, {0, 60});
        parts.nameInputField->SetCharacterLimit(kNameCharacterLimit);
        Label("SurnameLabel", formRect, {0, -40}, {760, 60}, "Surname", 40, "UI_TicketSurname");
        parts.surnameInputField = MakeField("SurnameInputField", formRect, {0, -120});
        parts.surnameInputField->SetCharacterLimit(kNameCharacterLimit);
        Engine::Button* submit = MakeButton("SubmitButton", formRect, kCentre, {0, -280}, {420, 120}, "Send");
        Localize(submit, "UI_TicketSubmit");
        parts.nameSubmitButton = submit;
        // The two error lines have their own places, y -435 to -365 and -515 to -445, so they stay
        // readable if both are shown.
        parts.nameSubmitErrorText = ErrorText("NameError", formRect, {0, -400}, "Name and surname: 2 to 100 characters",
                                              "UI_TicketNameError");
        parts.internalErrorText = ErrorText("InternalError", formRect, {0, -480}, "Something went wrong",
                                            "UI_TicketInternalError");
        parts.wonTicketPanelButWaitingName = form;

        Engine::GameObject* waiting =
            MakeView("WaitingOthers", root, "Waiting for the other winners", "UI_TicketWaitingOthers");
        parts.waitingOthersTime = MakeRemainingTime(waiting->GetComponent<Engine::RectTransform>(), {0, 200},
                                                    "UI_TicketWaitingTime", "Time left");
        parts.wonTicketPanelWaitingOthers = waiting;

        Engine::GameObject* won = MakeView("Won", root, "Your prize ticket", "UI_TicketWon");
        auto* wonRect = won->GetComponent<Engine::RectTransform>();
        Engine::Text* names = AddText(Anchored("NameAndSurname", wonRect, kCentre, {0, 250}, {900, 100}), "", 60);
        // The name is text a player typed, so markup in it has to appear as plain characters. It
        // is data too, hence no localisation key.
        names->SetRichText(false);
        parts.nameAndSurnameText = names;
        parts.ticketExpirationTime = MakeRemainingTime(wonRect, {0, 60}, "UI_TicketExpires", "Expires in");
        parts.wonTicketPanel = won;

        parts.errorPanel = MakeView("Error", root, "No connection", "UI_TicketError");
        parts.loadingCircle = MakeLoadingCircle(root);
        parts.closeButton = MakeButton("CloseButton", root, {1, 1}, {-90, -90}, {120, 120}, "X");
        // Comes after the assignments: parts is a local of this block, and a field set after the
        // call may not reach the panel.
        panel->SetParts(parts);
        built.ticket = panel;
    }
    return built;
}

}  // namespace TulverminkRemaster::Scenes
