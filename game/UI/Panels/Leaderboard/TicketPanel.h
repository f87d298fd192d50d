#pragma once
#include <cstddef>
#include <utility>

#include "UI/Components/TextBlink.h"
#include "UI/Panels/Leaderboard/TicketPanelData.h"
#include "UI/Panels/Leaderboard/TicketPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "UI/Components/RemainingTime.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

// The player's prize ticket for the event, fetched at every opening and shown as one of six
// views: not logged in, no connection, not won, won and asked for a name (the form), won and
// waiting for the others, or holding the ticket. The close button and the loading circle sit
// outside the views, so the panel can always be closed.
class TicketPanel : public UIPanelSingleton<TicketPanel, TicketPanelData> {
public:
    using DummyDataGenerator = TicketPanelDummyDataGenerator;

    // Name and surname lengths accepted, in UTF-16 units as typed.
    static constexpr std::size_t MinNameLength = 2;
    static constexpr std::size_t MaxNameLength = 100;

    // Set by the scene's builder; held weakly, each checked at use.
    struct Parts {
        Engine::Ref<Engine::GameObject> notLoggedInPanel;
        Engine::Ref<Engine::GameObject> notWonTicketPanel;
        Engine::Ref<Engine::GameObject> wonTicketPanelButWaitingName;
        Engine::Ref<Engine::GameObject> wonTicketPanelWaitingOthers;
        Engine::Ref<Engine::GameObject> wonTicketPanel;
        Engine::Ref<Engine::GameObject> errorPanel;
        Engine::Ref<Engine::GameObject> loadingCircle;
        Engine::Ref<Engine::Button> closeButton;
        Engine::Ref<Engine::InputField> nameInputField;
        Engine::Ref<Engine::InputField> surnameInputField;
        Engine::Ref<Engine::Button> nameSubmitButton;
        Engine::Ref<Engine::Text> nameSubmitErrorText;
        Engine::Ref<Engine::Text> internalErrorText;
        Engine::Ref<RemainingTime> waitingTime;
        Engine::Ref<RemainingTime> ticketExpirationTime;
        Engine::Ref<RemainingTime> waitingOthersTime;
        Engine::Ref<Engine::Text> nameAndSurnameText;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // Binds the close and submit buttons to this panel alone (earlier listeners go first).
    void Initialize() override;
    // Hides both error texts and the six views, shows the loading circle, listens to the record
    // and starts its fetch. The name fields keep their text.
    void InitializeScreen(const TicketPanelData& panelData) override;
    void OnDataFetched(const TicketPanelDataContent& content);
    // Checks both fields and sends them; a success fetches the status again. Runs on this panel,
    // so a reply after the menu is gone resumes nothing.
    Engine::Task<> SubmitName();
    // Drops the record's pending reply, then hides the panel.
    void ClosePanel();

    const Parts& Views() const { return _parts; }

private:
    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Parts _parts;
    TicketPanelData _panelData;
    TextBlink _nameErrorBlink;
    TextBlink _internalErrorBlink;
    // The six views, in the order of the rules that pick one.
    void HideViews();
};

}  // namespace TulverminkRemaster::UI
