/*
 * Fills a score record from whichever run singletons are live at the call, then wraps it in the
 * panel's record. Nothing is cached, so two calls during one run can give different results.
 */
#include "UI/Panels/DeadPanelDataGenerator.h"

#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/ScoreManager.h"
#include "UI/Panels/ContinuePanelDataGenerator.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::UI {

DeadPanelData DeadPanelDataGenerator::GenerateData() {
    Services::Data::ScoreResData result;
    if (const auto* collectables = Gameplay::Character::CharacterCollectableManager::Instance()) {
        result.SetCollectedCoin(collectables->CollectedCoins);
        result.SetCollectedGem(collectables->CollectedGem);
    }
    if (const auto* score = Gameplay::ScoreManager::Instance()) result.SetScore(score->Score());
    result.SetDate(Engine::DateTime::UtcNow());
    if (const auto* mover = Gameplay::Character::CharacterMovementAbstract::CurrentInstance())
        result.SetMovements(mover->TotalMoveCount());

    DeadPanelData data;
    // Set even when no source was found, so the panel can tell this record from the placeholder,
    // whose optional is empty.
    data.ScoreResData = result;
    data.AdAvailable = ContinuePanelDataGenerator::IsRewardedAdAvailable();
    return data;
}

}  // namespace TulverminkRemaster::UI
