/*
 * Supplies the sign-up popup's placeholder record, an empty value just like the one
 * SignInPanelDataGenerator returns.
 */
#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/SignInPanelData.h"

namespace TulverminkRemaster::UI {

class SignInPanelDummyDataGenerator : public IPanelDataGenerator<SignInPanelData> {
public:
    SignInPanelData GenerateData() override { return SignInPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
