/*
 * Builds two small pieces of UI on demand, a skin tile and a purchase burst, which the menu panels
 * reach through function pointers. No state is kept between calls. The tile comes back complete
 * but without a skin's picture, while the burst starts its tweens at once and returns without
 * waiting for them.
 */
#include "Scenes/MenuRecipes.h"

#include <cmath>

#include "Scenes/UIBuild.h"
#include "UI/Components/CharacterSkinButton.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {
const Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr float kTileSize = 240;
constexpr float kBurstRadius = 260;
constexpr float kSparkSize = 56;
const Engine::Color kCoinColour{1.0f, 0.82f, 0.2f, 1};
}  // namespace

UI::CharacterSkinButton* BuildSkinTile(Engine::RectTransform* parent) {
    // The zero position is only a start: in the characters panel the row's layout places the tile.
    Engine::RectTransform* tile = Placed("SkinTile", parent, kCentre, {0, 0}, {kTileSize, kTileSize});
    Engine::Image* background = AddImage(tile, Engine::Color::white(), true, "sprites/tiles/normal.png");
    auto* button = tile->gameObject()->AddComponent<Engine::Button>();
    // No sprite is given here, as the portrait differs from skin to skin; the tile component
    // receives the image through SetParts.
    Engine::Image* portrait = AddImage(Placed("Portrait", tile, kCentre, {0, 0}, {200, 200}), Engine::Color::white(), false);
    Engine::RectTransform* selected = FullScreen("Selected", tile);
    AddImage(selected, Engine::Color::white(), false, "sprites/tiles/selected.png");
    Engine::RectTransform* locked = Anchored("Locked", tile, {1, 0}, {-8, 8}, {80, 80});
    AddImage(locked, Engine::Color::white(), false, "sprites/tiles/locked.png");
    auto* skin = tile->gameObject()->AddComponent<UI::CharacterSkinButton>();
    skin->SetParts(background, portrait, button, selected->gameObject(), locked->gameObject());
    return skin;
}

Engine::GameObject* BuildPurchaseBurst(Engine::Vector2 screenPoint) {
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("PurchaseBurst");
    // Above the menu's canvas (0) and below the global UI (50).
    root->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(10);
    Engine::RectTransform* centre = Engine::RectTransform::CreateObject("Centre", root);
    centre->SetSizeDelta({0, 0});
    centre->SetPosition(screenPoint);
    for (int i = 0; i < PurchaseBurstSparks; ++i) {
        Engine::RectTransform* spark = Placed("Spark", centre, kCentre, {0, 0}, {kSparkSize, kSparkSize});
        Engine::Image* image = AddImage(spark, kCoinColour, false, "sprites/icons/coin.png");
        // Sparks are 45 degrees apart: number 0 flies right to (x + 260, y), number 2 straight up
        // to (x, y + 260).
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / PurchaseBurstSparks;
        const Engine::Vector2 out{screenPoint.x + kBurstRadius * std::cos(angle),
                                  screenPoint.y + kBurstRadius * std::sin(angle)};
        // The target includes screenPoint because it is a position, not an offset from the centre.
        // Flight and fade last equally long, so the root can go once PurchaseBurstSeconds have
        // passed.
        Engine::UITweens::MoveTo(spark, out, PurchaseBurstSeconds).SetEase(Engine::Ease::OutCubic);
        Engine::UITweens::ToAlpha(image, 0, PurchaseBurstSeconds);
    }
    return root->gameObject();
}

}  // namespace TulverminkRemaster::Scenes
