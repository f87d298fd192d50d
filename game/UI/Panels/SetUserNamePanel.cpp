/*
 * Checks the typed name's length, then hands the age to the local store and the name to the player
 * data controller. Initialize binds the two controls to their handlers, and InitializeScreen takes
 * the opening's callback, which a successful apply runs last, after the hide. Once the input field
 * is found, the length is the only test that stops an apply: a missing service or slider is logged
 * and the remaining steps still run. The label and the stored age go through the same conversion,
 * so one slider value gives one number in both.
 */
#include "UI/Panels/SetUserNamePanel.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {

// Toward zero, held inside int so that a stray value can never overflow the conversion.
int TruncatedAge(float value) {
    // NaN is taken out first: each comparison below is false for it, so it would reach the cast,
    // which is undefined for NaN.
    if (std::isnan(value)) return 0;
    // The bounds are compared as double because float cannot hold 2147483647 exactly. 17.9 gives
    // 17, and 3e9 is held at the int maximum.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

}  // namespace

void SetUserNamePanel::Initialize() {
    UIPanelSingleton::Initialize();
    if (Engine::Button* apply = _applyButton.Get()) {
        apply->onClick().RemoveAllListeners();
        apply->onClick().AddListener(*this, [this] { OnApplyButtonClicked(); });
    } else {
        Engine::Debug::LogError("SetUserNamePanel has no _applyButton");
    }
    if (Engine::Slider* age = _ageSlider.Get()) {
        age->onValueChanged().RemoveAllListeners();
        age->onValueChanged().AddListener(*this, [this](float value) { OnAgeSliderValueChanged(value); });
    } else {
        Engine::Debug::LogError("SetUserNamePanel has no _ageSlider");
    }
}

void SetUserNamePanel::InitializeScreen(const SetUserNamePanelData& panelData) {
    UIPanelSingleton::InitializeScreen(panelData);
    // Replaces the previous opening's callback even when the new one is empty, so an old action
    // never runs for a new opening.
    _callback = panelData.Callback;
}

void SetUserNamePanel::OnAgeSliderValueChanged(float value) {
    if (Engine::Text* text = _ageText.Get()) text->SetText(std::to_string(TruncatedAge(value)));
}

void SetUserNamePanel::OnApplyButtonClicked() {
    Engine::InputField* field = _userNameInputField.Get();
    if (!field) {
        Engine::Debug::LogError("SetUserNamePanel has no _userNameInputField");
        return;
    }
    // The name is taken as typed: blanks count like any other character.
    const std::string userName = field->text();
    // The length comes from the field because userName.size() counts bytes, and a letter stored in
    // several bytes would count more than once. Both bounds are accepted: 6 and 20 pass, 5 and 21
    // blink the hint.
    const std::size_t length = field->length();
    if (length < MinUserNameLength || length > MaxUserNameLength) {
        BlinkInfoText();
        return;
    }

    if (Services::LocalPersistentDataManager* store = Services::LocalPersistentDataManager::Instance()) {
        Engine::Slider* age = _ageSlider.Get();
        if (age)
            store->SetAge(TruncatedAge(age->value()));
        else
            Engine::Debug::LogError("SetUserNamePanel has no _ageSlider; no age is stored");
    } else {
        Engine::Debug::LogError("SetUserNamePanel has no LocalPersistentDataManager; no age is stored");
    }
    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance())
        player->SetUsername(userName);
    else
        Engine::Debug::LogError("SetUserNamePanel has no PlayerDataController; the user name is not stored");

    // The hide is requested before the callback runs, so a callback that shows this popup again is
    // not undone by it.
    if (GlobalUIManager* global = GlobalUIManager::Instance())
        global->HidePanel(*this);
    else
        Engine::Debug::LogError("SetUserNamePanel has no GlobalUIManager to close it");
    // Runs now, while the close animation may still be playing; the record's action is copied so
    // that a callback reopening the popup with a new record cannot free the one running.
    if (Action callback = _callback) callback();
}

void SetUserNamePanel::BlinkInfoText() {
    Engine::Text* info = _infoText.Get();
    if (!info) {
        Engine::Debug::LogError("SetUserNamePanel has no _infoText to blink");
        return;
    }
    _blink.Blink(info);
}

void SetUserNamePanel::SetUserNameInputField(Engine::InputField* field) {
    _userNameInputField = Engine::Ref<Engine::InputField>(field);
}
void SetUserNamePanel::SetApplyButton(Engine::Button* button) { _applyButton = Engine::Ref<Engine::Button>(button); }
void SetUserNamePanel::SetInfoText(Engine::Text* text) { _infoText = Engine::Ref<Engine::Text>(text); }
void SetUserNamePanel::SetAgeSlider(Engine::Slider* slider) { _ageSlider = Engine::Ref<Engine::Slider>(slider); }
void SetUserNamePanel::SetAgeText(Engine::Text* text) { _ageText = Engine::Ref<Engine::Text>(text); }

}  // namespace TulverminkRemaster::UI
