#pragma once
#include <string>
#include <string_view>

#include "Services/Localization/NewDataLocalizedStrings.h"
#include "UI/Action.h"
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/YesNoPopupPanelData.h"

namespace TulverminkRemaster::UI {

// The yes/no popup's record for every account change. A caller sets a mode, then shows the popup
// with GenerateData; the mode stays in force until another is set. Every Yes ends in
// NewRemoteDataApplier::ApplyNewPlayerData, which stores the record and restarts start-up.
//
// The login modes' No lets the next login through: a successful login leaves the login service
// busy until start-up brings a new one, so a declined switch would otherwise refuse every later
// login as "in progress".
class UseNewPlayerDataPanelDataGenerator
    : public PanelDataGeneratorSingleton<UseNewPlayerDataPanelDataGenerator, YesNoPopupPanelData> {
public:
    explicit UseNewPlayerDataPanelDataGenerator(Services::NewDataLocalizedStrings localizedStrings)
        : _localizedStrings(std::move(localizedStrings)) {}

    // The strings are read in the current locale when the mode is set.
    // A newer backend record found at start-up: No opens the main menu and the money bar, Yes
    // applies that record.
    void SetModeToNewRemoteDataAvailable();
    // Yes stores an empty token and a fresh record; No does nothing.
    void SetModeToLogOut();
    // A login while a guest: the local game will be replaced.
    void SetModeToExistGameWillBeDeleted();
    // A login while logged in: the current account stays on the backend.
    void SetModeToSwitchToNewAccountOldOneWillBeStay();

    YesNoPopupPanelData GenerateData() override;

    const std::string& Title() const { return _title; }
    const std::string& Message() const { return _message; }

private:
    void SetLoginCallbacks();
    static void LogLoginEvent(std::string_view screenName, std::string_view screenClass, std::string_view loginType);

    Services::NewDataLocalizedStrings _localizedStrings;
    std::string _title;
    std::string _message;
    Action _noButtonCallback;
    Action _yesButtonCallback;
};

}  // namespace TulverminkRemaster::UI
