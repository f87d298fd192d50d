#include "engine/services/ads/AdSdk.h"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/data/SettingsLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::Ads {

namespace {

constexpr std::size_t kAdSlots = 4;
constexpr std::size_t kPendingReserve = 32;
constexpr std::size_t kRequestLog = 64;
constexpr std::size_t kTextReserve = 128;

const AdSdkSettings* g_settings = nullptr;

enum class Kind : std::uint8_t { Initialized, Loaded, Reward, Closed };

struct Pending {
    Kind kind = Kind::Initialized;
    std::int64_t afterFrame = 0;
    double due = 0.0;
    RewardedAd* ad = nullptr;
    std::uint32_t generation = 0;
    bool failed = false;
    RewardedAd::LoadCallback load;
    RewardedAd::RewardCallback reward;
    MobileAds::InitCallback init;
};

class AdScreen;

}  // namespace

struct SdkAccess {
    static RewardedAd* NewAd() { return new RewardedAd(); }
    static std::string& UnitId(RewardedAd& ad) { return ad._unitId; }
    static std::string& Response(RewardedAd& ad) { return ad._response; }
    static double& LoadedAt(RewardedAd& ad) { return ad._loadedAt; }
    static std::uint32_t& Generation(RewardedAd& ad) { return ad._generation; }
    static bool& InUse(RewardedAd& ad) { return ad._inUse; }
    static bool& Destroyed(RewardedAd& ad) { return ad._destroyed; }
    static bool& Shown(RewardedAd& ad) { return ad._shown; }
};

namespace {

struct State {
    State() {
        pending.reserve(kPendingReserve);
        error.message.reserve(kTextReserve);
        requests.resize(kRequestLog);
        for (auto& r : requests) r.unitId.reserve(kTextReserve);
        // Each ad keeps one handler entry for the process; room of their own for them.
        Event<>::ReserveEntries(kAdSlots);
        for (auto& slot : ads) {
            slot = SdkAccess::NewAd();
            SdkAccess::UnitId(*slot).reserve(kTextReserve);
            SdkAccess::Response(*slot).reserve(kTextReserve);
            // The event keeps the entry it first makes for later subscribers, so a load in a
            // frame of the run does not reach the heap.
            slot->OnAdFullScreenContentClosed.Subscribe([] {});
            slot->OnAdFullScreenContentClosed.Clear();
        }
    }
    std::array<RewardedAd*, kAdSlots> ads{};  // never freed: they outlive every caller
    std::vector<Pending> pending;
    AdError error;
    // Scripted by the driver; unset values come from the settings.
    int fill = -1;
    double loadSeconds = -1.0;
    bool errorScripted = false;
    bool adaptersScripted = false;
    std::vector<AdapterState> adapters;
    // What the game asked for.
    bool mainThreadEvents = false;
    bool childDirected = false;
    int initializeCount = 0;
    int showCount = 0;
    std::vector<AdSdkDriver::LoadRequest> requests;  // ring of kRequestLog
    std::size_t requestCount = 0;
    // The ad whose event is being raised, released only after its handlers ran.
    RewardedAd* dispatching = nullptr;
    bool releaseAfterDispatch = false;
    // The ad on the screen, and the screen.
    RewardedAd* showing = nullptr;
    RewardedAd::RewardCallback onReward;
    Ref<AdScreen> screen;
};

State& S() {
    static auto* state = new State();
    return *state;
}

const AdSdkSettings& Settings() { return AdSdkSettings::Current(); }

void Enqueue(Pending p) {
    p.afterFrame = Time::frameCount();
    S().pending.push_back(std::move(p));
}

void Release(RewardedAd& ad) {
    SdkAccess::InUse(ad) = false;
    ++SdkAccess::Generation(ad);
    ad.OnAdFullScreenContentClosed.Clear();
}

void FinishShow(bool watched);

// The full-screen ad: a backdrop that takes every tap, the sample creative with its label, the
// countdown and a close button that works from the start. Built once, then shown and hidden.
class AdScreen final : public Component {
public:
    void Build() {
        RectTransform* root = transform()->gameObject()->GetComponent<RectTransform>();
        auto full = [](const char* name, RectTransform* parent) {
            RectTransform* r = RectTransform::CreateObject(name, parent);
            r->SetAnchorMin({0, 0});
            r->SetAnchorMax({1, 1});
            r->SetSizeDelta({0, 0});
            return r;
        };
        auto placed = [](const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
            RectTransform* r = RectTransform::CreateObject(name, parent);
            r->SetAnchorMin(anchor);
            r->SetAnchorMax(anchor);
            r->SetAnchoredPosition(position);
            r->SetSizeDelta(size);
            return r;
        };
        auto* backdrop = full("AdBackdrop", root)->gameObject()->AddComponent<Image>();
        backdrop->SetColor(Color(0.05f, 0.05f, 0.08f, 1.0f));
        backdrop->SetRaycastTarget(true);
        auto* creative = placed("AdCreative", root, {0.5f, 0.55f}, {0, 0}, {800, 800})->gameObject()->AddComponent<Image>();
        creative->SetSprite(Settings().CreativeSprite());
        creative->SetRaycastTarget(false);
        auto label = [&](const char* name, Vector2 anchor, float size, std::string_view text) {
            auto* t = placed(name, root, anchor, {0, 0}, {900, 90})->gameObject()->AddComponent<Text>();
            t->SetFontSize(size);
            t->SetText(text);
            return t;
        };
        label("AdTitle", {0.5f, 0.9f}, 56, Settings().CreativeTitle());
        label("AdNotice", {0.5f, 0.85f}, 36, "Sample ad - no advertiser");
        _countdown = Ref<Text>(label("AdCountdown", {0.5f, 0.15f}, 44, ""));
        RectTransform* close = placed("AdClose", root, {0.9f, 0.95f}, {0, 0}, {120, 120});
        auto* closeImage = close->gameObject()->AddComponent<Image>();
        closeImage->SetColor(Color(0.9f, 0.9f, 0.9f, 1.0f));
        closeImage->SetRaycastTarget(true);
        auto* button = close->gameObject()->AddComponent<Button>();
        button->onClick().AddListener(*this, [] { FinishShow(false); });
        auto* x = full("AdCloseLabel", close)->gameObject()->AddComponent<Text>();
        x->SetText("X");
        x->SetFontSize(64);
        _close = Ref<Button>(button);
    }

    void Begin() {
        _elapsed = 0.0;
        _shownSeconds = -1;
        gameObject()->SetActive(true);
        ShowCountdown();
    }

    void Update() override {
        _elapsed += Time::unscaledDeltaTime();
        if (_elapsed >= Settings().ShowSeconds()) {
            FinishShow(true);
            return;
        }
        ShowCountdown();
    }

    Button* CloseButton() const { return _close.Get(); }

private:
    void ShowCountdown() {
        const int left = static_cast<int>(Settings().ShowSeconds() - _elapsed + 0.999);
        if (left == _shownSeconds) return;
        _shownSeconds = left;
        char buffer[16];  // fits in the label's own storage: no allocation in a frame
        std::snprintf(buffer, sizeof buffer, "Reward in %d", left);
        if (Text* t = _countdown.Get()) t->SetText(buffer);
    }

    Ref<Text> _countdown;
    Ref<Button> _close;
    double _elapsed = 0.0;
    int _shownSeconds = -1;
};

AdScreen* Screen() {
    State& s = S();
    if (AdScreen* screen = s.screen.Get()) return screen;
    RectTransform* root = RectTransform::CreateObject("AdScreen");
    root->gameObject()->AddComponent<Canvas>()->SetSortOrder(AdScreenSortOrder);
    SceneManager::DontDestroyOnLoad(root->gameObject());
    auto* screen = root->gameObject()->AddComponent<AdScreen>();
    screen->Build();
    root->gameObject()->SetActive(false);
    s.screen = Ref<AdScreen>(screen);
    return screen;
}

void FinishShow(bool watched) {
    State& s = S();
    RewardedAd* ad = std::exchange(s.showing, nullptr);
    if (AdScreen* screen = s.screen.Get()) screen->gameObject()->SetActive(false);
    if (!ad) return;
    if (watched && s.onReward) {
        Pending reward;
        reward.kind = Kind::Reward;
        reward.ad = ad;
        reward.generation = SdkAccess::Generation(*ad);
        reward.reward = std::move(s.onReward);
        Enqueue(std::move(reward));
    }
    s.onReward = nullptr;
    Pending closed;
    closed.kind = Kind::Closed;
    closed.ad = ad;
    closed.generation = SdkAccess::Generation(*ad);
    Enqueue(std::move(closed));
}

bool Live(const Pending& p) {
    return p.ad && SdkAccess::InUse(*p.ad) && !SdkAccess::Destroyed(*p.ad) && SdkAccess::Generation(*p.ad) == p.generation;
}

void Deliver(Pending& p) {
    State& s = S();
    switch (p.kind) {
        case Kind::Initialized:
            if (p.init) p.init(s.adaptersScripted ? s.adapters : Settings().Adapters());
            break;
        case Kind::Loaded:
            if (p.failed) {
                if (p.load) p.load(nullptr, &s.error);
            } else if (Live(p)) {
                SdkAccess::LoadedAt(*p.ad) = Time::unscaledTime();
                if (p.load) p.load(p.ad, nullptr);
            }
            break;
        case Kind::Reward:
            if (Live(p) && p.reward) p.reward(Reward{});
            break;
        case Kind::Closed:
            if (!Live(p)) break;
            s.dispatching = p.ad;
            s.releaseAfterDispatch = false;
            InvokeGuarded([&] { p.ad->OnAdFullScreenContentClosed.Invoke(); });
            s.dispatching = nullptr;
            if (s.releaseAfterDispatch) Release(*p.ad);
            break;
    }
}

void Tick() {
    State& s = S();
    if (s.pending.empty()) return;
    const std::int64_t frame = Time::frameCount();
    const double now = Time::unscaledTime();
    // Handlers may queue more; those wait for a later frame, as the count is taken first.
    const std::size_t count = s.pending.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (s.pending[i].afterFrame >= frame || s.pending[i].due > now) continue;
        Pending p = std::move(s.pending[i]);
        s.pending[i].afterFrame = -1;  // delivered
        InvokeGuarded([&] { Deliver(p); });
    }
    std::erase_if(s.pending, [](const Pending& p) { return p.afterFrame < 0; });
}

void Reset() {
    State& s = S();
    s.pending.clear();
    for (RewardedAd* ad : s.ads) {
        Release(*ad);
        SdkAccess::Destroyed(*ad) = false;
        SdkAccess::Shown(*ad) = false;
    }
    s.fill = -1;
    s.loadSeconds = -1.0;
    s.errorScripted = false;
    s.adaptersScripted = false;
    s.adapters.clear();
    s.mainThreadEvents = false;
    s.childDirected = false;
    s.initializeCount = 0;
    s.showCount = 0;
    s.requestCount = 0;
    s.dispatching = nullptr;
    s.showing = nullptr;
    s.onReward = nullptr;
    s.screen = {};
}

void Hook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Application::AddPhaseHook(FramePhase::Tasks, &Tick);
    Application::AddResetHook(ResetStage::Services, &Reset);
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

const AdSdkSettings& AdSdkSettings::Current() {
    static const AdSdkSettings defaults;
    return g_settings ? *g_settings : defaults;
}

SettingsLoadResult<AdSdkSettings> AdSdkSettings::LoadAndInitialize() {
    auto result = SettingsLoader::LoadFile<AdSdkSettings>(AssetPaths::Resolve(std::string("settings/") + TypeName + ".json"));
    if (result.asset) {
        g_settings = result.asset;
        Application::AddResetHook(ResetStage::Services, [] { g_settings = nullptr; });
    }
    return result;
}

RewardedAd::RewardedAd() = default;

void RewardedAd::Load(std::string_view unitId, const AdRequest& /*request*/, LoadCallback callback) {
    Hook();
    State& s = S();
    const std::string_view id = Trimmed(unitId);
    AdSdkDriver::LoadRequest& record = s.requests[s.requestCount % kRequestLog];
    record.unitId.assign(id.data(), id.size());
    record.childDirected = s.childDirected;
    ++s.requestCount;

    Pending p;
    p.kind = Kind::Loaded;
    p.due = Time::unscaledTime() + (s.loadSeconds >= 0 ? s.loadSeconds : Settings().LoadSeconds());
    p.load = std::move(callback);
    const bool fill = s.fill >= 0 ? s.fill == 1 : Settings().Fill();
    RewardedAd* free = nullptr;
    for (RewardedAd* ad : s.ads)
        if (!SdkAccess::InUse(*ad) && ad != s.dispatching) {
            free = ad;
            break;
        }
    if (id.empty() || !fill || !free) {
        p.failed = true;
        if (id.empty())
            s.error.message.assign("Invalid ad unit id");
        else if (!free)
            s.error.message.assign("Too many ads loaded");
        else if (!s.errorScripted)
            s.error.message.assign("No fill");
    } else {
        SdkAccess::InUse(*free) = true;
        SdkAccess::Destroyed(*free) = false;
        SdkAccess::Shown(*free) = false;
        SdkAccess::UnitId(*free).assign(id.data(), id.size());
        std::string& response = SdkAccess::Response(*free);
        response.assign("HouseAds sample response for ");
        response.append(id.data(), id.size());
        p.ad = free;
        p.generation = SdkAccess::Generation(*free);
        // Not showable until the load has ended.
        SdkAccess::LoadedAt(*free) = -1.0;
    }
    Enqueue(std::move(p));
}

bool RewardedAd::CanShowAd() const {
    if (!_inUse || _destroyed || _shown || _loadedAt < 0) return false;
    return Time::unscaledTime() - _loadedAt < Settings().ExpireSeconds();
}

void RewardedAd::Show(RewardCallback onReward) {
    if (!CanShowAd()) return;
    State& s = S();
    // Another ad on the screen is closed first, as only one can be shown.
    if (s.showing) FinishShow(false);
    _shown = true;
    ++s.showCount;
    s.showing = this;
    s.onReward = std::move(onReward);
    Screen()->Begin();
}

void RewardedAd::Destroy() {
    if (!_inUse || _destroyed) return;
    State& s = S();
    _destroyed = true;
    if (s.showing == this) {
        s.showing = nullptr;
        s.onReward = nullptr;
        if (AdScreen* screen = s.screen.Get()) screen->gameObject()->SetActive(false);
    }
    if (s.dispatching == this)
        s.releaseAfterDispatch = true;
    else
        Release(*this);
}

void MobileAds::RaiseAdEventsOnMainThread(bool on) { S().mainThreadEvents = on; }

void MobileAds::Initialize(InitCallback onComplete) {
    Hook();
    // The stand-in reads its own file once, as an SDK reads its configuration.
    if (!g_settings) AdSdkSettings::LoadAndInitialize();
    State& s = S();
    ++s.initializeCount;
    Pending p;
    p.kind = Kind::Initialized;
    p.init = std::move(onComplete);
    Enqueue(std::move(p));
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    S().childDirected = configuration.tagForChildDirectedTreatment;
}

void AdSdkDriver::SetFill(bool fill) { S().fill = fill ? 1 : 0; }
void AdSdkDriver::SetErrorText(std::string_view text) {
    S().errorScripted = true;
    S().error.message.assign(text.data(), text.size());
}
void AdSdkDriver::SetLoadSeconds(double seconds) { S().loadSeconds = seconds; }
void AdSdkDriver::SetAdapters(std::vector<AdapterState> adapters) {
    S().adaptersScripted = true;
    S().adapters = std::move(adapters);
}

bool AdSdkDriver::ScreenShown() { return S().showing != nullptr; }

Button* AdSdkDriver::CloseButton() {
    AdScreen* screen = S().screen.Get();
    return screen ? screen->CloseButton() : nullptr;
}

bool AdSdkDriver::WatchToEnd() {
    if (!ScreenShown()) return false;
    const int limit = static_cast<int>(Settings().ShowSeconds() * 60.0) + 120;
    for (int i = 0; i < limit && ScreenShown(); ++i) Application::RunFrame(1.0f / 60.0f);
    if (ScreenShown()) return false;
    Application::RunFrame(1.0f / 60.0f);
    return true;
}

bool AdSdkDriver::PressClose() {
    if (!ScreenShown()) return false;
    EventSystem* events = EventSystem::current();
    Button* close = CloseButton();
    return events && close && events->Click(*close);
}

bool AdSdkDriver::CloseEarly() {
    if (!PressClose()) return false;
    Application::RunFrame(1.0f / 60.0f);
    return true;
}

int AdSdkDriver::ShowCount() { return S().showCount; }
int AdSdkDriver::InitializeCount() { return S().initializeCount; }
bool AdSdkDriver::RaisesEventsOnMainThread() { return S().mainThreadEvents; }
bool AdSdkDriver::ChildDirectedTag() { return S().childDirected; }
std::size_t AdSdkDriver::PendingCount() { return S().pending.size(); }

std::vector<AdSdkDriver::LoadRequest> AdSdkDriver::Requests() {
    const State& s = S();
    std::vector<LoadRequest> out;
    const std::size_t held = std::min(s.requestCount, kRequestLog);
    const std::size_t first = s.requestCount > kRequestLog ? s.requestCount % kRequestLog : 0;
    for (std::size_t i = 0; i < held; ++i) out.push_back(s.requests[(first + i) % kRequestLog]);
    return out;
}

}  // namespace Engine::Ads
