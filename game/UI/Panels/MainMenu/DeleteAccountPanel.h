#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Services/Player/Data/RecordText.h"
#include "Services/RequestMaker.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelData.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class UIPopupAnimation;

// The popup that deletes the player's account on the backend. On success the game restarts as a
// fresh guest; any failure (no connection, no answer within the time-out, a status but 200, an
// unreadable reply, `success` false, or nothing to restart with) shows the error and gives both
// buttons back.
class DeleteAccountPanel : public UIPanelSingleton<DeleteAccountPanel, DeleteAccountPanelData> {
public:
    using DummyDataGenerator = DeleteAccountPanelDummyDataGenerator;
    static constexpr float RequestTimeoutSeconds = 5.0f;

    IUIPanelAnimation* OpenCloseAnimation() override;
    // The inherited step, then the delete button bound to DeleteAccount and cancel to Close, each alone.
    void Initialize() override;
    // Hides the error and keeps the record's request.
    void InitializeScreen(const DeleteAccountPanelData& panelData) override;
    void Close();
    // Starts the deletion on this panel's object and returns at once.
    void DeleteAccount();

    // Posts `reqData` to `url` with no client time-out, bound to a cancellation that a delayed
    // action owned by this panel fires after `timeout` seconds. The reply read as TRes from a
    // complete 200, else none.
    template <class TRes, class TReq>
    Engine::Task<std::optional<TRes>> MakeRequest(std::string url, TReq reqData, float timeout);

    void SetPopupAnimation(UIPopupAnimation* animation);
    void SetDeleteButton(Engine::Button* button);
    void SetCancelButton(Engine::Button* button);
    void SetErrorMessageText(Engine::GameObject* text);
    Engine::Button* DeleteButton() const { return _deleteButton.Get(); }
    Engine::Button* CancelButton() const { return _cancelButton.Get(); }
    Engine::GameObject* ErrorMessageText() const { return _errorMessageText.Get(); }
    const Services::Data::TokenReqData& TokenReq() const { return _tokenReqData; }

private:
    Engine::Task<void> DeleteAccountAsync();
    void SetButtonsInteractable(bool on);
    void ShowError(bool shown);

    Engine::Ref<UIPopupAnimation> _popupAnimation;
    Engine::Ref<Engine::Button> _deleteButton;
    Engine::Ref<Engine::Button> _cancelButton;
    Engine::Ref<Engine::GameObject> _errorMessageText;
    Services::Data::TokenReqData _tokenReqData;
    UINoAnimation _noAnimation;
};

template <class TRes, class TReq>
Engine::Task<std::optional<TRes>> DeleteAccountPanel::MakeRequest(std::string url, TReq reqData, float timeout) {
    // With no usable backend address there is nothing to send to.
    if (!Services::BackendSettings::IsUsable()) co_return std::nullopt;
    auto source = std::make_shared<Engine::CancellationSource>();
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    request.url = std::move(url);
    request.body = Services::Data::RecordText::Write(reqData);
    request.token = source->Token();
    if (Utilities::UtilitiesMono* delayed = Utilities::UtilitiesMono::Instance()) {
        // Never withdrawn: once the request has ended the cancel changes nothing.
        delayed->DoSomethingDelayed([source] { source->Cancel(); }, timeout, this);
    } else {
        // Without the delayed-action utility the client's own time-out keeps the popup from waiting forever.
        Engine::Debug::LogWarning("DeleteAccountPanel: no utilities mono; the client's time-out stands in");
        request.timeoutSeconds = static_cast<int>(timeout + 0.999f);
    }
    const Engine::HttpResult result = co_await Engine::HttpClient::Send(std::move(request));
    co_return Services::RequestMaker::ReadReply<TRes>(result);
}

}  // namespace TulverminkRemaster::UI
