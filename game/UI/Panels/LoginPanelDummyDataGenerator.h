/*
 * Supplies the login popup's placeholder record, default-built anew at each call through the plain
 * generator interface.
 */
#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/LoginPanelData.h"

namespace TulverminkRemaster::UI {

class LoginPanelDummyDataGenerator : public IPanelDataGenerator<LoginPanelData> {
public:
    LoginPanelData GenerateData() override { return LoginPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
