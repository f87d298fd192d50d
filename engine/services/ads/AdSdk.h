#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/InlineFunction.h"
#include "engine/data/AssetReference.h"
#include "engine/data/SettingsLoadResult.h"

namespace Engine {
class Button;
}

// A stand-in for the rewarded-ad SDK: the operations the game uses and nothing more. Every
// callback and event is queued and delivered on the main thread, in the task phase of a later
// frame, never inside the call that caused it. Loads and the ad screen run on unscaled time, as
// the game's time may stand still while an ad shows. The ad screen shows a sample creative that
// says it is a sample, over everything else, and takes every tap meant for what lies beneath.
namespace Engine::Ads {

struct AdapterState {
    std::string Name;
    bool Ready = true;

    template <class V>
    void VisitMembers(V& v) {
        v("Name", Name);
        v("Ready", Ready);
    }
};

// The stand-in's behaviour (assets/settings/AdSdkStandIn.json).
class AdSdkSettings {
public:
    static constexpr const char* TypeName = "AdSdkStandIn";

    // The registered settings; the values below while none are.
    static const AdSdkSettings& Current();
    static SettingsLoadResult<AdSdkSettings> LoadAndInitialize();

    double LoadSeconds() const { return _loadSeconds; }
    double ShowSeconds() const { return _showSeconds; }
    double ExpireSeconds() const { return _expireSeconds; }
    bool Fill() const { return _fill; }
    const std::vector<AdapterState>& Adapters() const { return _adapters; }
    const AssetReference& CreativeSprite() const { return _creativeSprite; }
    const std::string& CreativeTitle() const { return _creativeTitle; }

    template <class V>
    void VisitMembers(V& v) {
        v("_loadSeconds", _loadSeconds);
        v("_showSeconds", _showSeconds);
        v("_expireSeconds", _expireSeconds);
        v("_fill", _fill);
        v("_adapters", _adapters);
        v("_creativeSprite", _creativeSprite);
        v("_creativeTitle", _creativeTitle);
    }

private:
    float _loadSeconds = 1.0f;
    float _showSeconds = 5.0f;
    float _expireSeconds = 3600.0f;
    bool _fill = true;
    std::vector<AdapterState> _adapters{AdapterState{"HouseAds", true}};
    AssetReference _creativeSprite{"sprites/ads/sample.png"};
    std::string _creativeTitle = "Sample ad";
};

struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
};

struct AdRequest {};

struct AdError {
    std::string message;
    const std::string& GetMessage() const { return message; }
};

struct Reward {
    std::string_view Type = "coins";
    double Amount = 1.0;
};

class RewardedAd {
public:
    using LoadCallback = InlineFunction<void(RewardedAd* ad, const AdError* error)>;
    using RewardCallback = InlineFunction<void(const Reward&)>;

    // Loads an ad for `unitId`; `callback` gets the ad or an error, in a later frame.
    static void Load(std::string_view unitId, const AdRequest& request, LoadCallback callback);

    // True from a successful load until Show, Destroy or the ad's expiry.
    bool CanShowAd() const;
    // Puts the ad screen up. The reward callback runs when the ad has been watched to its end;
    // every close, early or not, raises OnAdFullScreenContentClosed once.
    void Show(RewardCallback onReward);
    // Releases the ad; it raises nothing more. Safe inside its own event: the release waits until
    // the event's handlers have run.
    void Destroy();
    const std::string& ResponseDescription() const { return _response; }
    const std::string& UnitId() const { return _unitId; }

    Event<> OnAdFullScreenContentClosed;

private:
    friend struct SdkAccess;
    RewardedAd();
    std::string _unitId;
    std::string _response;
    double _loadedAt = 0.0;
    std::uint32_t _generation = 0;
    bool _inUse = false;
    bool _destroyed = false;
    bool _shown = false;
};

class MobileAds {
public:
    MobileAds() = delete;
    using InitCallback = InlineFunction<void(const std::vector<AdapterState>& adapters)>;

    // The SDK raises its events on the main thread; this stand-in always does, and records the call.
    static void RaiseAdEventsOnMainThread(bool on);
    static void Initialize(InitCallback onComplete);
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
};

// What tests and tools script and read.
class AdSdkDriver {
public:
    AdSdkDriver() = delete;

    struct LoadRequest {
        std::string unitId;
        bool childDirected = false;
    };

    static void SetFill(bool fill);
    static void SetErrorText(std::string_view text);  // the failure text while fill is off
    static void SetLoadSeconds(double seconds);
    static void SetAdapters(std::vector<AdapterState> adapters);

    // Steps frames until the ad screen closes by itself, then one more, so that its callbacks have
    // been delivered. False when no ad screen is up.
    static bool WatchToEnd();
    // Presses the screen's close button through the hit test and steps one frame. False when no
    // ad screen is up or the press did not reach the button.
    static bool CloseEarly();
    // The press alone, for a caller that steps its own frames.
    static bool PressClose();

    static bool ScreenShown();
    static Button* CloseButton();
    static int ShowCount();
    static int InitializeCount();
    static bool RaisesEventsOnMainThread();
    static bool ChildDirectedTag();
    static std::vector<LoadRequest> Requests();
    // Callbacks and events waiting for a later frame.
    static std::size_t PendingCount();
};

// The ad screen's sort order: above the loading cover.
inline constexpr int AdScreenSortOrder = 200;

}  // namespace Engine::Ads
