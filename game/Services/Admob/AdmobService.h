#pragma once
#include <cstdint>
#include <string>

#include "General/SingletonRule.h"
#include "engine/core/Event.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/InstanceSlot.h"

namespace Engine::Ads {
class RewardedAd;
struct AdError;
}  // namespace Engine::Ads

namespace TulverminkRemaster::Services {

// The rewarded-ad service over the ad SDK: it starts the SDK once, keeps one rewarded ad loaded
// (a new one at every run start and after every continue), shows it on request and calls the
// caller back once when the ad closes, watched to its end or not. A plain object made by the
// start-up sequence; the first one initialised stays in use for the process.
class AdmobService
    : public Engine::InstanceSlot<AdmobService, Engine::InstancePolicy::ErrorKeepFirst<General::kDuplicateSingletonText, false>> {
public:
    AdmobService();
    ~AdmobService();
    AdmobService(const AdmobService&) = delete;
    AdmobService& operator=(const AdmobService&) = delete;

    // Instance() is the registered service, or nullptr.

    // Registers this service when none is (otherwise logs the single-object error and the first
    // one stays), starts the SDK and subscribes the loads to the run's start and continue.
    void Initialize();

    // An ad is held, its last load succeeded and the SDK can show it.
    bool IsRewardedAdReady() const;

    // With a showable ad: keeps `resultCallback` (replacing one kept earlier) until the ad closes
    // and puts the ad up. Otherwise the callback is dropped. Either way an ad event is sent.
    void ShowRewardedAd(Engine::InlineFunction<void()> resultCallback);

    // Replaces the held ad by a new load (what a run start and a continue do).
    void LoadRewardedAd();

private:
    void OnLoaded(Engine::Ads::RewardedAd* ad, const Engine::Ads::AdError* error);
    void OnAdClosed();
    void Log(std::string_view head, std::string_view tail, bool report);

    static inline std::uint64_t _nextSerial = 0;

    Engine::Ads::RewardedAd* _rewardedAd = nullptr;
    Engine::InlineFunction<void()> _rewardedAdResultCallback;  // inline: showing an ad allocates nothing
    bool _isRewardedAdReady = false;
    std::uint64_t _serial;
    std::uint64_t _loadSerial = 0;  // the newest request; older answers are let go
    Engine::EventToken _startedToken;
    Engine::EventToken _continuedToken;
    std::string _line;  // log lines are built here, so a load in a frame of the run does not allocate
};

}  // namespace TulverminkRemaster::Services
