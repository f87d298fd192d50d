#pragma once
#include <cstddef>

#include "UI/Action.h"
#include "UI/Components/TextBlink.h"
#include "UI/Panels/SetUserNamePanelData.h"
#include "UI/Panels/SetUserNamePanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class InputField;
class Slider;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The popup that asks a new player for a user name and an age. A name is accepted when it has
// MinUserNameLength to MaxUserNameLength code points, as typed; a rejected one blinks the hint.
class SetUserNamePanel : public UIPanelSingleton<SetUserNamePanel, SetUserNamePanelData> {
public:
    using DummyDataGenerator = SetUserNamePanelDummyDataGenerator;

    static constexpr std::size_t MinUserNameLength = 6;
    static constexpr std::size_t MaxUserNameLength = 20;

    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    // The popup's movement; it must live on the panel's object.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // Collects the controls, then binds the apply button and the age slider, each to this panel
    // alone: their earlier listeners are removed first, so preparing twice leaves one of each.
    void Initialize() override;
    // Keeps the record's callback; the name field and the slider keep what they hold.
    void InitializeScreen(const SetUserNamePanelData& panelData) override;

    // The age text shows the value truncated toward zero.
    void OnAgeSliderValueChanged(float value);
    // A name of the accepted length stores the age and the name, hides the popup through the
    // global manager and then runs the callback; any other blinks the hint and stores nothing.
    void OnApplyButtonClicked();

    void SetUserNameInputField(Engine::InputField* field);
    void SetApplyButton(Engine::Button* button);
    void SetInfoText(Engine::Text* text);
    void SetAgeSlider(Engine::Slider* slider);
    void SetAgeText(Engine::Text* text);
    Engine::InputField* UserNameInputField() const { return _userNameInputField.Get(); }
    Engine::Button* ApplyButton() const { return _applyButton.Get(); }
    Engine::Text* InfoText() const { return _infoText.Get(); }
    Engine::Slider* AgeSlider() const { return _ageSlider.Get(); }
    Engine::Text* AgeText() const { return _ageText.Get(); }

private:
    void BlinkInfoText();

    // Until an animation is given, the popup appears and goes at once.
    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::InputField> _userNameInputField;
    Engine::Ref<Engine::Button> _applyButton;
    Engine::Ref<Engine::Text> _infoText;
    Engine::Ref<Engine::Slider> _ageSlider;
    Engine::Ref<Engine::Text> _ageText;
    Action _callback;

    // A press during a blink starts from the hint's resting alpha again rather than from wherever
    // the last blink stood.
    TextBlink _blink;
};

}  // namespace TulverminkRemaster::UI
