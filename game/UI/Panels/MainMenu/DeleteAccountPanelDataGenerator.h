#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelData.h"

namespace TulverminkRemaster::UI {

// The deletion popup's live record: the current login token, read at the call. With no player
// data controller the token is empty, with a warning.
class DeleteAccountPanelDataGenerator
    : public PanelDataGeneratorSingleton<DeleteAccountPanelDataGenerator, DeleteAccountPanelData> {
public:
    DeleteAccountPanelDataGenerator() = default;
    DeleteAccountPanelData GenerateData() override;
};

}  // namespace TulverminkRemaster::UI
