#include "Services/Admob/AdmobService.h"

#include <exception>
#include <utility>

#include "GameEvents.h"
#include "General/SingletonRule.h"
#include "Services/Admob/AdmobSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/ads/AdSdk.h"

namespace TulverminkRemaster::Services {

namespace {
// One line per process (per test in the tests).
bool g_warnedNoSettings = false;
void WarnNoSettings() {
    if (g_warnedNoSettings) return;
    g_warnedNoSettings = true;
    Engine::Application::AddResetHook(Engine::ResetStage::Game, [] { g_warnedNoSettings = false; });
    Engine::Debug::LogWarning("AdmobSettings is not registered: no rewarded ad is loaded");
}
}  // namespace

AdmobService::AdmobService() : _serial(++_nextSerial) { _line.reserve(256); }

AdmobService::~AdmobService() {
    GameEvents::GameStarted.Unsubscribe(_startedToken);
    GameEvents::GameContinuedAfterDead.Unsubscribe(_continuedToken);
    if (_rewardedAd) _rewardedAd->Destroy();
}

void AdmobService::Log(std::string_view head, std::string_view tail, bool report) {
    _line.assign(head);
    _line.append(tail);
    Engine::Debug::Log(_line);
    if (report) Engine::CrashReporter::RecordNonFatal(_line);
}

void AdmobService::Initialize() {
    // A second service logs the single-object error and the first stays; the first again does nothing.
    if (RegisterInstance(this) != Engine::Registration::Taken) return;
    Engine::Debug::Log("Admob initializing");
    Engine::Ads::MobileAds::RaiseAdEventsOnMainThread(true);
    const std::uint64_t serial = _serial;
    Engine::Ads::MobileAds::Initialize([this, serial](const std::vector<Engine::Ads::AdapterState>& adapters) {
        if (TryInstance() != this || _serial != serial) return;
        for (const Engine::Ads::AdapterState& adapter : adapters) {
            if (adapter.Ready) {
                _line.assign("Adapter: ").append(adapter.Name).append(" is initialized.");
                Engine::Debug::Log(_line);
            } else {
                _line.assign("Adapter: ").append(adapter.Name).append(" not ready.");
                Engine::Debug::Log(_line);
                Engine::CrashReporter::RecordNonFatal(_line);
            }
        }
    });
    // Without a store the player counts as a child, the store's own rule for an age never given.
    const LocalPersistentDataManager* prefs = LocalPersistentDataManager::Instance();
    if (!prefs || prefs->IsAChild()) {
        Engine::Ads::RequestConfiguration configuration;
        configuration.tagForChildDirectedTreatment = true;
        Engine::Ads::MobileAds::SetRequestConfiguration(configuration);
    }
    // Two handlers kept for the process: room of their own in the recycled blocks.
    Engine::Event<>::ReserveEntries(2);
    _startedToken = GameEvents::GameStarted.Subscribe([this] { LoadRewardedAd(); });
    _continuedToken = GameEvents::GameContinuedAfterDead.Subscribe([this] { LoadRewardedAd(); });
}

void AdmobService::LoadRewardedAd() {
    if (_rewardedAd) {
        // Safe inside this ad's own closed event: the SDK releases it once the event is over.
        _rewardedAd->Destroy();
        _rewardedAd = nullptr;
    }
    _isRewardedAdReady = false;
    const AdmobSettings* settings = AdmobSettings::TryInstance();
    if (!settings) {
        WarnNoSettings();
        return;
    }
    const std::uint64_t serial = _serial;
    const std::uint64_t request = ++_loadSerial;
    Engine::Ads::RewardedAd::Load(settings->AndroidRewardedAdId(), Engine::Ads::AdRequest{},
                                  [serial, request](Engine::Ads::RewardedAd* ad, const Engine::Ads::AdError* error) {
                                      AdmobService* self = TryInstance();
                                      if (!self || self->_serial != serial || self->_loadSerial != request) {
                                          // Its service or its moment has gone.
                                          if (ad) ad->Destroy();
                                          return;
                                      }
                                      self->OnLoaded(ad, error);
                                  });
}

void AdmobService::OnLoaded(Engine::Ads::RewardedAd* ad, const Engine::Ads::AdError* error) {
    if (!ad || error) {
        Log("Rewarded ad failed to load an ad with error : ", error ? std::string_view(error->GetMessage()) : "no ad",
            true);
        _isRewardedAdReady = false;
        return;
    }
    Log("Rewarded ad loaded with response : ", ad->ResponseDescription(), false);
    ad->OnAdFullScreenContentClosed.Subscribe([this] { OnAdClosed(); });
    _isRewardedAdReady = true;
    _rewardedAd = ad;
}

bool AdmobService::IsRewardedAdReady() const { return _isRewardedAdReady && _rewardedAd && _rewardedAd->CanShowAd(); }

void AdmobService::ShowRewardedAd(Engine::InlineFunction<void()> resultCallback) {
    std::string_view action = "FailedShow";
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        _rewardedAdResultCallback = std::move(resultCallback);
        _rewardedAd->Show([](const Engine::Ads::Reward&) { Engine::Debug::Log("Rewarded ad completed"); });
        action = "Show";
    }
    const AdmobSettings* settings = AdmobSettings::TryInstance();
    try {
        Engine::Analytics::SendAdEvent(action, "RewardedVideo", "admob",
                                       settings ? settings->AndroidRewardedAdId() : std::string_view());
    } catch (...) {
        // A failing recorder must not take the ad with it; the event is dropped.
    }
}

void AdmobService::OnAdClosed() {
    // Taken out first, so each show calls back at most once; the callback may show the next ad.
    Engine::InlineFunction<void()> callback = std::exchange(_rewardedAdResultCallback, nullptr);
    if (callback) callback();
}

}  // namespace TulverminkRemaster::Services
