#include "Services/Admob/AdmobService.h"

#include <utility>

#include "General/SingletonRule.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Services {

void AdmobService::Initialize() { RegisterInstance(this); }

void AdmobService::ShowRewardedAd(Engine::InlineFunction<void()> resultCallback) {
    if (!_isRewardedAdReady) {
        ++_failedShowCount;
        return;
    }
    ++_showCount;
    _rewardedAdResultCallback = std::move(resultCallback);
}

void AdmobService::CloseAd() {
    // Taken out first: the callback may show the next ad.
    Engine::InlineFunction<void()> callback = std::exchange(_rewardedAdResultCallback, nullptr);
    if (callback) callback();
}

}  // namespace TulverminkRemaster::Services
