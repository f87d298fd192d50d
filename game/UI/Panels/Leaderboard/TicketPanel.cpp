/*
 * Shows how the player stands with the ticket and sends the name that a winner enters. An opening
 * hides the views, shows the loading circle and starts a fetch, whose reply OnDataFetched turns
 * into at most one view. SubmitName checks both fields, sends them and, once they are accepted,
 * opens the screen again with a new record, so the next view comes from a fresh status. The parts
 * must be set before Initialize, which binds the buttons present at that moment.
 */
#include "UI/Panels/Leaderboard/TicketPanel.h"

#include <optional>
#include <string>

#include "Services/BackendSettings.h"
#include "Services/Player/Data/Requests/SetNameAndSurnameReq.h"
#include "Services/Player/Data/Responses/SuccessResData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/RequestMaker.h"
#include "UI/Panels/Leaderboard/TicketPanelDataGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/task/Tasks.h"
#include "engine/io/Utf8.h"

namespace TulverminkRemaster::UI {

namespace {
void Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}
void Hide(const Engine::Ref<Engine::Text>& text) {
    if (Engine::Text* t = text.Get()) t->gameObject()->SetActive(false);
}
// The span is measured when the reply is handled, from the current UTC time, so `until` has to be
// in UTC as well.
void ShowSpan(const Engine::Ref<RemainingTime>& time, Engine::DateTime until) {
    if (RemainingTime* t = time.Get()) t->InitializeComponent(until - Engine::DateTime::UtcNow());
}
// The limits, both inclusive, count UTF-16 units and not the bytes of the string. The letter "ş"
// takes two bytes in UTF-8 but counts as 1, while an emoji such as "😀" takes four bytes and counts
// as 2.
bool AcceptedLength(const std::string& text) {
    const std::size_t units = Engine::Utf8::Utf16Length(text);
    return units >= TicketPanel::MinNameLength && units <= TicketPanel::MaxNameLength;
}
}  // namespace

void TicketPanel::Initialize() {
    UIPanelSingleton::Initialize();
    if (Engine::Button* close = _parts.closeButton.Get()) {
        close->onClick().RemoveAllListeners();
        close->onClick().AddListener(*this, [this] { ClosePanel(); });
    } else {
        Engine::Debug::LogError("TicketPanel has no _closeButton");
    }
    if (Engine::Button* submit = _parts.nameSubmitButton.Get()) {
        submit->onClick().RemoveAllListeners();
        // Every press sends its own request and handles its own reply.
        submit->onClick().AddListener(*this, [this] { Engine::Tasks::Run(*this, SubmitName()); });
    } else {
        Engine::Debug::LogError("TicketPanel has no _nameSubmitButton");
    }
}

// Covers the views that a reply chooses between. The loading circle and the two error texts are
// not among them, so InitializeScreen sets those itself.
void TicketPanel::HideViews() {
    for (const auto* view : {&_parts.notLoggedInPanel, &_parts.notWonTicketPanel, &_parts.wonTicketPanelButWaitingName,
                             &_parts.wonTicketPanelWaitingOthers, &_parts.wonTicketPanel, &_parts.errorPanel})
        Show(*view, false);
}

void TicketPanel::InitializeScreen(const TicketPanelData& panelData) {
    UIPanelSingleton::InitializeScreen(panelData);
    Hide(_parts.nameSubmitErrorText);
    Hide(_parts.internalErrorText);
    HideViews();
    Show(_parts.loadingCircle, true);
    ListenAndFetch(_panelData, panelData, *this,
                   [this](const TicketPanelDataContent& content) { OnDataFetched(content); });
}

void TicketPanel::OnDataFetched(const TicketPanelDataContent& content) {
    Show(_parts.loadingCircle, false);
    // Login is tested before the connection, so a logged-out player gets the login view even when
    // the request failed.
    if (!content.IsPlayerLoggedIn) {
        Show(_parts.notLoggedInPanel, true);
        return;
    }
    if (!content.IsPlayerConnected || !content.LearnTicketStatusRes) {
        Show(_parts.errorPanel, true);
        return;
    }
    const Services::Data::LearnTicketStatusRes& status = *content.LearnTicketStatusRes;
    // The order of these tests matters: a ticket already held wins over the flags for having won,
    // and the missing name is tested before the plain win, which would otherwise catch that case
    // too.
    if (status.UserHasTicket()) {
        Show(_parts.wonTicketPanel, true);
        // Names come from the player: plain text, never markup.
        if (Engine::Text* names = _parts.nameAndSurnameText.Get()) {
            names->SetRichText(false);
            names->SetText(status.Name() + " " + status.Surname());
        }
        ShowSpan(_parts.ticketExpirationTime, status.TicketExpirationTime());
    } else if (status.UserWonTicket() && status.UserNotEnteredName()) {
        Show(_parts.wonTicketPanelButWaitingName, true);
        ShowSpan(_parts.waitingTime, status.EventWaitingEnd());
    } else if (status.UserWonTicket()) {
        Show(_parts.wonTicketPanelWaitingOthers, true);
        ShowSpan(_parts.waitingOthersTime, status.EventWaitingEnd());
    } else if (status.UserNotWonTicket()) {
        Show(_parts.notWonTicketPanel, true);
    }
}

Engine::Task<> TicketPanel::SubmitName() {
    // Clears the messages of an earlier try, so an old error does not stay up while the new
    // request is on its way.
    Hide(_parts.nameSubmitErrorText);
    Hide(_parts.internalErrorText);
    // These plain pointers are used only before the wait below; the error text needed after it is
    // fetched from its Ref again.
    const Engine::InputField* nameField = _parts.nameInputField.Get();
    const Engine::InputField* surnameField = _parts.surnameInputField.Get();
    if (!nameField || !surnameField) {
        Engine::Debug::LogError("TicketPanel has no name or surname field");
        co_return;
    }
    // Both fields must pass, and one shared message covers either failure. Nothing has been sent
    // at this point, so the player can correct the text and press again.
    if (!AcceptedLength(nameField->text()) || !AcceptedLength(surnameField->text())) {
        if (Engine::Text* error = _parts.nameSubmitErrorText.Get()) {
            // The text's object was switched off at the start of this method, so it has to be
            // active again for the blink to be seen.
            error->gameObject()->SetActive(true);
            _nameErrorBlink.Blink(error);
        }
        co_return;
    }
    Services::Data::SetNameAndSurnameReq req;
    if (const Services::PlayerDataController* player = Services::PlayerDataController::Instance())
        req.SetToken(player->GetToken());
    else
        Engine::Debug::LogWarning("TicketPanel has no PlayerDataController; the name goes without a token");
    req.SetName(nameField->text());
    req.SetSurname(surnameField->text());
    const std::optional<Services::Data::SuccessResData> reply =
        co_await Services::RequestMaker::MakeRequest<Services::Data::SuccessResData>(
            Services::BackendSettings::SetNameAndSurnameURL(), std::move(req), Services::BackendSettings::TIMEOUT);
    // Success needs both a reply and its success flag; a failed request and a refusal by the
    // server share the internal error below.
    if (reply && reply->Success()) {
        // Opening the screen again with a new record also clears the old record's event, so a late
        // reply to the earlier fetch cannot overwrite the new status.
        if (TicketPanelDataGenerator* generator = TicketPanelDataGenerator::Instance())
            InitializeScreen(generator->GenerateData());
        else
            Engine::Debug::LogWarning("TicketPanel has no TicketPanelDataGenerator to fetch the ticket again");
        co_return;
    }
    if (Engine::Text* error = _parts.internalErrorText.Get()) {
        error->gameObject()->SetActive(true);
        _internalErrorBlink.Blink(error);
    }
}

void TicketPanel::ClosePanel() { DetachAndHide(_panelData, *this, "TicketPanel"); }

}  // namespace TulverminkRemaster::UI
