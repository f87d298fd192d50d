/*
 * Builds the loading screen on a canvas of its own: a background, a front panel over it, three
 * logos and a "Loading" text with separate dots. The pieces go to the LoadingPanel through its
 * Parts, and the caller gets the panel and the text component back.
 */
#include "Scenes/LoadingPanelBuilder.h"

#include "Scenes/UIBuild.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/Global/LoadingText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {
// Colour bytes scaled to the 0 to 1 range: 0x1B is 27, and 27 / 255 is about 0.106.
constexpr Engine::Color kBackground{0x1B / 255.0f, 0x1F / 255.0f, 0x2A / 255.0f, 1};
constexpr Engine::Color kFront{0xF4 / 255.0f, 0xF1 / 255.0f, 0xEA / 255.0f, 1};
constexpr Engine::Color kTextColor{0.16f, 0.18f, 0.24f, 1};

Engine::Transform* Logo(const char* name, Engine::RectTransform* parent, Engine::Vector2 position, const char* sprite) {
    Engine::RectTransform* rect = Anchored(name, parent, {0.5f, 0.5f}, position, {512, 512});
    // With the pivot in the middle, scaling or turning the returned transform leaves the logo's
    // centre in place.
    rect->SetPivot({0.5f, 0.5f});
    AddImage(rect, Engine::Color::white(), false, sprite);
    return rect->transform();
}
}  // namespace

LoadingScreen BuildLoadingPanel(bool initialize) {
    Engine::RectTransform* canvasRect = Engine::RectTransform::CreateObject("LoadingCanvas");
    canvasRect->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(LoadingCanvasSortOrder);
    Engine::RectTransform* root = FullScreen("LoadingPanel", canvasRect);
    auto* panel = root->gameObject()->AddComponent<UI::LoadingPanel>();

    Engine::RectTransform* background = FullScreen("BackGround", root);
    AddImage(background, kBackground, true);
    // Created after the background, so it covers it completely while both are at full size.
    Engine::RectTransform* front = FullScreen("FrontPanel", root);
    AddImage(front, kFront, true);

    UI::LoadingPanel::Parts parts;
    parts.backGround = background;
    parts.frontPanel = front;
    parts.marbeckIcon = Logo("MarbeckIcon", front, {0, 320}, "sprites/logos/marbeck.png");
    parts.tessorIcon = Logo("TessorIcon", front, {0, -320}, "sprites/logos/tessor.png");
    // Overlaps both logos above, while the loading text shares the second one's centre; the pieces
    // are not meant to be visible all at once.
    parts.marbeckOriginalIcon = Logo("MarbeckOriginalIcon", front, {0, 160}, "sprites/logos/marbeck_original.png");

    Engine::RectTransform* textRect = Anchored("LoadingText", front, {0.5f, 0.5f}, {0, -320}, {600, 120});
    textRect->SetPivot({0.5f, 0.5f});
    // The word ends where the dots begin, a little right of the centre, so the two read as one.
    Engine::RectTransform* word = FullScreen("Label", textRect);
    // 600 - 200 = 400 wide, then moved 100 left: the word covers x -300 to 100 from the centre.
    word->SetSizeDelta({-200, 0});
    word->SetAnchoredPosition({-100, 0});
    Localize(AddText(word, "Loading", 64, Engine::Text::Alignment::MiddleRight), "UI_Loading")->SetColor(kTextColor);
    Engine::RectTransform* dotsRect = Anchored("Dots", textRect, {1, 0.5f}, {-200, 0}, {120, 120});
    // The left edge sits at 300 - 200 = 100, where the word ends, so added dots extend to the
    // right without moving it.
    dotsRect->SetPivot({0, 0.5f});
    Engine::Text* dots = AddText(dotsRect, ".", 64, Engine::Text::Alignment::MiddleLeft);
    dots->SetColor(kTextColor);
    auto* text = textRect->gameObject()->AddComponent<UI::LoadingText>();
    text->SetDots(dots);
    parts.loadingText = textRect->gameObject();

    panel->SetParts(parts);
    // Runs only once the parts are set. With false, the call is left to the caller.
    if (initialize) panel->Initialize();
    return {panel, text};
}

}  // namespace TulverminkRemaster::Scenes
