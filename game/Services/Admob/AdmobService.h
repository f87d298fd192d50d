#pragma once
#include <functional>

#include "General/SingletonRule.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/InstanceSlot.h"

namespace TulverminkRemaster::Services {

// The rewarded-ad service as the panels see it, over no ad network yet: a recording stand-in.
// Whether an ad is ready is set from outside (a test, the simulation); a show while ready keeps
// the caller's callback in one slot until CloseAd, as the network's closed event would run it. A
// show while not ready is recorded as failed and never calls back. Nothing here is ever presented
// to a player as a real ad.
//
// Instance() is the registered service, or nullptr.
class AdmobService
    : public Engine::InstanceSlot<AdmobService, Engine::InstancePolicy::ErrorKeepFirst<General::kDuplicateSingletonText, false>> {
public:
    AdmobService() = default;
    AdmobService(const AdmobService&) = delete;
    AdmobService& operator=(const AdmobService&) = delete;

    // Registers this service when none is; otherwise logs the single-object error and the first
    // one stays in use.
    void Initialize();

    bool IsRewardedAdReady() const { return _isRewardedAdReady; }
    void SetRewardedAdReady(bool ready) { _isRewardedAdReady = ready; }

    // Ready: records a show and keeps `resultCallback` (replacing one kept earlier). Not ready:
    // records a failed show; the callback is dropped.
    void ShowRewardedAd(Engine::InlineFunction<void()> resultCallback);

    // The ad being shown closes: runs the kept callback once. Nothing happens without one.
    void CloseAd();

    int ShowCount() const { return _showCount; }
    int FailedShowCount() const { return _failedShowCount; }
    bool HasPendingCallback() const { return static_cast<bool>(_rewardedAdResultCallback); }

private:
    Engine::InlineFunction<void()> _rewardedAdResultCallback;  // inline: showing an ad allocates nothing
    bool _isRewardedAdReady = false;
    int _showCount = 0;
    int _failedShowCount = 0;
};

}  // namespace TulverminkRemaster::Services
