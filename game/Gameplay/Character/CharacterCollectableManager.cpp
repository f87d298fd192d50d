/*
 * Keeps the run's pick-up counts and passes each change on to the sound, the HUD and the coin and
 * gem events. PowerUpHit charges the power up to the threshold from the settings, and PowerUpUsed
 * empties it for the next charge. IsPowerUpActive means charged and waiting to be used, whereas
 * CharacterManager tells whether a power is running. Sound and HUD are optional: without them the
 * counting still works.
 */
#include "Gameplay/Character/CharacterCollectableManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/ObstacleManager.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

// The slider's fill animation, s.
constexpr float SliderAnimationDuration = 0.5f;

// Settings assets already warned about an unusable threshold, so each is reported once.
std::vector<const CharacterSettings*>& WarnedThresholdAssets() {
    // Built on first use and shared with the reset hook, which empties it so that a new game warns
    // again.
    static std::vector<const CharacterSettings*> assets;
    return assets;
}

void ForgetWarnedThresholdAssets() { WarnedThresholdAssets().clear(); }

// The charge divides by the threshold and compares against it: a threshold <= 0 (unset in the
// asset) counts as 1, so one pick-up fills the power instead of the slider reading NaN or
// infinity. Warned once per asset.
int PowerUpCollectThreshold() {
    const CharacterSettings* settings = CharacterSettings::Instance();
    const int threshold = settings->PowerUpCollectThreshold();
    if (threshold > 0) return threshold;
    std::vector<const CharacterSettings*>& warned = WarnedThresholdAssets();
    if (std::find(warned.begin(), warned.end(), settings) == warned.end()) {
        warned.push_back(settings);
        Engine::Application::AddResetHook(Engine::ResetStage::Game, &ForgetWarnedThresholdAssets);
        Engine::Debug::LogWarning("CharacterSettings: _powerUpCollectThreshold must be above 0; using 1");
    }
    return 1;
}

const Sprite& CurrentSkinPowerUpIcon() {
    // Returned by reference, so the fallback has to be static to outlive the call.
    static const Sprite none;
    if (CharacterSkinManager* skins = CharacterSkinManager::Instance())
        if (Skin* skin = skins->CurrentSkin()) return skin->PowerUpIcon();
    return none;
}

}  // namespace

void CharacterCollectableManager::Initialize() {
    SetInstance(this);
    CollectedCoins = 0;
    CollectedPowerUps = 0;
    CollectedGem = 0;
    IsPowerUpActive = false;
}

// The pick-up is removed and its sound played even when it adds no charge. After the owner's call,
// powerUp is not read again.
void CharacterCollectableManager::PowerUpHit(InGameLevelGeneration::PowerUp& powerUp) {
    if (std::shared_ptr<InGameLevelGeneration::ObstacleManager> owner = powerUp.OwnerManager.lock())
        owner->DestroyObjects();
    if (ICharacterAudio* audio = CharacterOutlets::Audio()) audio->PlayPowerUpCollect();

    // A running power or revival protection wastes the pick-up.
    if (const CharacterManager* character = CharacterManager::Instance())
        if (character->PowerUpUsing()) return;

    const int threshold = PowerUpCollectThreshold();
    int count = CollectedPowerUps;
    // A full charge takes no more pick-ups. With a threshold of 3 the slider shows 1/3, 2/3 and
    // 3/3, and a fourth pick-up leaves it at 3/3.
    if (!IsPowerUpActive) {
        count += 1;
        CollectedPowerUps = count;
    }
    const bool full = CollectedPowerUps >= threshold;
    if (full) IsPowerUpActive = true;

    // Both numbers are cast to float because an integer division would give 0 until the charge is
    // full.
    if (ICharacterHud* hud = CharacterOutlets::Hud())
        hud->UpdatePowerSlider(static_cast<float>(count) / static_cast<float>(threshold), full,
                               CurrentSkinPowerUpIcon(), SliderAnimationDuration);
}

void CharacterCollectableManager::MoneyHit(InGameLevelGeneration::Money& money) {
    ICharacterAudio* audio = CharacterOutlets::Audio();
    // Gems and coins share a sound, but only coins update a HUD text here. Other types count
    // nothing and are still removed below.
    switch (money.MoneyType()) {
        case BuyType::Gem:
            CollectedGem += 1;
            if (audio) audio->PlayCoin();
            CharacterEvents::GemCollected.Invoke();
            break;
        case BuyType::Coin:
            CollectedCoins += 1;
            if (ICharacterHud* hud = CharacterOutlets::Hud()) hud->SetCoinText(CollectedCoins);
            if (audio) audio->PlayCoin();
            CharacterEvents::CoinCollected.Invoke();
            break;
        default:
            break;
    }
    // Comes last because the type is read from money above. If its manager is already gone, the
    // removal is skipped.
    if (std::shared_ptr<InGameLevelGeneration::MoneyManager> owner = money.OwnerManager.lock())
        owner->DestroyMoney(&money);
}

void CharacterCollectableManager::PowerUpUsed() {
    if (ICharacterAudio* audio = CharacterOutlets::Audio()) audio->PlayPowerUpUsage();
    // Flag and count are cleared together: with the flag left set, PowerUpHit would add no further
    // charge.
    IsPowerUpActive = false;
    CollectedPowerUps = 0;
}

}  // namespace TulverminkRemaster::Gameplay::Character
