/*
 * Supplies the login popup's record from a generator with a singleton base; each call returns a
 * new default-built one.
 */
#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/LoginPanelData.h"

namespace TulverminkRemaster::UI {

class LoginPanelDataGenerator : public PanelDataGeneratorSingleton<LoginPanelDataGenerator, LoginPanelData> {
public:
    LoginPanelDataGenerator() = default;
    LoginPanelData GenerateData() override { return LoginPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
