/*
 * Hands the sign-up popup its empty record through the singleton generator base, as opening it
 * takes no stored data.
 */
#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/SignInPanelData.h"

namespace TulverminkRemaster::UI {

class SignInPanelDataGenerator : public PanelDataGeneratorSingleton<SignInPanelDataGenerator, SignInPanelData> {
public:
    SignInPanelDataGenerator() = default;
    SignInPanelData GenerateData() override { return SignInPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
