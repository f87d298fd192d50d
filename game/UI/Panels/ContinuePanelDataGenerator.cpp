/*
 * Builds the continue offer from the global data, the run's count of continues and the ad service,
 * all read at the moment of the call. The first two are required and their absence gives the
 * fallback offer, while a missing ad service only turns the ad off.
 */
#include "UI/Panels/ContinuePanelDataGenerator.h"

#include "GlobalData.h"
#include "Gameplay/GameManager.h"
#include "Services/Admob/AdmobService.h"
#include "engine/services/CrashReporter.h"

namespace TulverminkRemaster::UI {

bool ContinuePanelDataGenerator::IsRewardedAdAvailable() {
    const Services::AdmobService* ads = Services::AdmobService::Instance();
    return ads && ads->IsRewardedAdReady();
}

ContinuePanelData ContinuePanelDataGenerator::GenerateData() {
    const GlobalData* globalData = GlobalData::TryInstance();
    const Gameplay::GameManager* gameManager = Gameplay::GameManager::Instance();
    if (!globalData) Engine::CrashReporter::RecordNonFatal("GlobalData is null in ContinuePanelDataGenerator");
    if (!Services::AdmobService::Instance())
        Engine::CrashReporter::RecordNonFatal("AdmobService is null in ContinuePanelDataGenerator");
    if (!gameManager) Engine::CrashReporter::RecordNonFatal("GameManager is null in ContinuePanelDataGenerator");

    if (!globalData || !gameManager) return ContinuePanelData{false, kFallbackContinueTimer, false, BuyType::Coin, 0};

    ContinuePanelData data;
    data.ContinueTimer = globalData->ContinuePanelTimer();
    data.IsAdAvailable = IsRewardedAdAvailable();
    data.IsGemAvailable = true;
    data.ContinueWithMoney = globalData->ContinueWithMoney();
    // The price is linear in the continues used. With a base of 50 the first offer costs 50, the
    // next 100 and the third 150.
    data.ContinueAmount = globalData->ContinueAmount() * (gameManager->ContinuedAmount() + 1);
    return data;
}

}  // namespace TulverminkRemaster::UI
