/*
 * Lays out the run's HUD and its pause popup in code. Both functions follow one path: create a
 * full-screen root under the given parent, place the visible parts on it, add the panel and
 * animation components to the root, then pass the panel its controls through setters. They share
 * no changing state, and neither opens its panel. Each position is an offset from an anchor on the
 * parent, so parts keep their distance from an edge or corner when the screen's shape changes.
 */
#include "Scenes/UIBuild.h"
#include "Scenes/HudPanelsBuilder.h"

#include <string>

#include "UI/Components/ScoreTextUI.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/PausePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetReference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {

constexpr const char* kCoinSprite = "sprites/icons/coin.png";
constexpr const char* kDefaultPowerSprite = "sprites/icons/power_fly.png";
constexpr float kDimAlpha = 0.6f;
const Engine::Color kBacking(0, 0, 0, 0.5f);

}  // namespace

UI::GameplayPanel* BuildGameplayPanel(Engine::Transform* parent) {
    Engine::RectTransform* root = FullScreen("GameplayPanel", RectOf(parent, "HUD panels"));
    // The two parts that leave through the top and bottom edges, full-screen with a centre pivot.
    Engine::RectTransform* top = FullScreen("TopPart", root);
    Engine::RectTransform* bottom = FullScreen("BottomPart", root);

    // White labels over the light sky need a dark backing to be read.
    AddImage(Placed("ScoreBacking", top, {0.5f, 1}, {0, -120}, {300, 110}), kBacking, false);
    // Created after its backing, and so drawn over it; the coin icon and text below follow theirs
    // for the same reason.
    Engine::RectTransform* scoreRect = Placed("Score", top, {0.5f, 1}, {0, -120}, {300, 100});
    AddText(scoreRect, "", 80);
    auto* score = scoreRect->gameObject()->AddComponent<UI::ScoreTextUI>();

    AddImage(Placed("CoinBacking", top, {1, 1}, {-190, -120}, {360, 110}), kBacking, false);
    // Taken about their centres and measured from the right edge, the backing spans -370 to -10,
    // the icon -340 to -260 and the text -250 to -50. A change to one of the three has to keep the
    // other two in step.
    Engine::RectTransform* coinIcon = Placed("CoinIcon", top, {1, 1}, {-300, -120}, {80, 80});
    AddImage(coinIcon, Engine::Color::white(), false, kCoinSprite);
    Engine::RectTransform* coinRect = Placed("CoinText", top, {1, 1}, {-150, -120}, {200, 80});
    // Authored "0": the panel never resets the coin count when prepared.
    Engine::Text* coinText = AddText(coinRect, "0", 64);
    // Left alignment holds the first digit next to the icon, and a longer count grows to the
    // right, away from it.
    coinText->SetAlignment(Engine::Text::Alignment::MiddleLeft);

    Engine::Button* pause = MakeButton("PauseButton", top, {0, 1}, {110, -120}, {140, 140}, "II");

    Engine::RectTransform* sliderRect = Placed("PowerUpSlider", bottom, {0.5f, 0}, {40, 160}, {600, 60});
    auto* slider = sliderRect->gameObject()->AddComponent<Engine::Slider>();
    // With a range of 0 to 1 the slider's value is a plain fraction: 0.5 fills half the bar.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);
    // The slider only shows the charge and the countdown; the player never moves it.
    slider->SetDraggable(false);
    // The background shows around the fill, so its ready blink is seen also when the bar is full.
    Engine::Image* background = AddImage(FullScreen("Background", sliderRect), Engine::Color::white(), false);
    // Added after the background so that the fill is drawn on top of it.
    AddSliderFill(slider, Engine::Color(0.2f, 0.45f, 0.85f, 1), 8);

    // Measured about its centre, the icon spans -385 to -275 from the middle of the screen and the
    // slider -260 to 340. That leaves 15 units between them and keeps the pair roughly centred.
    Engine::RectTransform* iconRect = Placed("PowerUpIcon", bottom, {0.5f, 0}, {-330, 160}, {110, 110});
    Engine::Image* icon = AddImage(iconRect, Engine::Color::white(), false, kDefaultPowerSprite);

    auto* panel = root->gameObject()->AddComponent<UI::GameplayPanel>();
    auto* escape = root->gameObject()->AddComponent<UI::UIEscapeToEdgesAnim>();
    // Only the children of these two parts move with the animation, so a new HUD element belongs
    // under one of them and not directly under the root.
    escape->SetParts(top, bottom, nullptr, nullptr);
    panel->SetAnimation(escape);
    panel->SetIsPopup(false);
    panel->SetIsOpenByDefault(false);
    panel->SetScoreTextUI(score);
    panel->SetPauseButton(pause);
    panel->SetPowerUpSlider(slider);
    panel->SetPowerUpReadyColor(Engine::Color(1, 0.84f, 0, 1));
    panel->SetPowerUpBackgroundImage(background);
    panel->SetCoinText(coinText);
    panel->SetPowerUpIcon(icon);
    return panel;
}

UI::PausePanel* BuildPausePanel(Engine::Transform* parent) {
    Engine::RectTransform* root = FullScreen("PausePanel", RectOf(parent, "HUD panels"));
    AddImage(root, Engine::Color(0, 0, 0, kDimAlpha), true);

    // The window is a child of the dim's object, so it draws over the dim and can be animated
    // apart from it.
    Engine::RectTransform* window = Placed("Window", root, {0.5f, 0.5f}, {0, 0}, {800, 900});
    AddImage(window, Engine::Color(0.95f, 0.95f, 0.95f, 1), true);
    Engine::Text* title =
        Localize(AddText(Placed("Title", window, {0.5f, 1}, {0, -120}, {600, 120}), "Paused", 80), "UI_Paused");
    // Dark on the light window.
    title->SetColor(Engine::Color(0.1f, 0.1f, 0.16f, 1));

    // Localize returns the button it was given, so the pointer kept here is the one MakeButton
    // made.
    Engine::Button* resume = Localize(
        MakeButton("ResumeButton", window, {0.5f, 0.5f}, {0, 40}, {500, 150}, "Resume"), "UI_Resume");
    // The window reaches 450 units above and below its centre. Resume covers 115 down to -35 and
    // Exit -95 down to -245, so 60 units separate them.
    Engine::Button* exit = Localize(
        MakeButton("ExitButton", window, {0.5f, 0.5f}, {0, -170}, {500, 150}, "Exit"), "UI_Exit");
    // Anchored to the window's top right corner: with its centre 70 units in and a half size of
    // 55, it stays 15 units inside both edges.
    Engine::Button* close = MakeButton("CloseButton", window, {1, 1}, {-70, -70}, {110, 110}, "X");

    auto* panel = root->gameObject()->AddComponent<UI::PausePanel>();
    auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
    // The image fetched here is the dim added at the top of this function; without that earlier
    // call there would be none on the root to find.
    popup->SetParts(window->transform(), root->gameObject()->GetComponent<Engine::Image>());
    panel->SetAnimation(popup);
    // The popup flag goes with the parent the scene builder passes, its inactive popup parent; the
    // HUD is marked false and is built under the panel parent.
    panel->SetIsPopup(true);
    panel->SetIsOpenByDefault(false);
    panel->SetResumeButton(resume);
    panel->SetExitButton(exit);
    panel->SetCloseButton(close);
    return panel;
}

}  // namespace TulverminkRemaster::Scenes
