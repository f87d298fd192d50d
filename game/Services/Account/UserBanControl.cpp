/*
 * Asks the backend whether the player's token is banned, then hands the reason and the remaining
 * time to the notice panel and logs the reason and the expiry date. Initialize drives the flow,
 * while the tick arithmetic sits in static helpers that need no object. Expiry ticks are clamped
 * to the printable date range before either helper uses them.
 */
#include "Services/Account/UserBanControl.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Services/BackendSettings.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/Data/Responses/BanCheckResData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/RequestMaker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace TulverminkRemaster::Services {

namespace {

// 9999-12-31 23:59:59.9999999, the last tick a date text can show.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, kMaxTicks); }

// Backend text inside a log line: control characters could forge or break lines.
std::string Printable(const std::string& text) {
    std::string out = text;
    // The unsigned cast keeps UTF-8 bytes of 0x80 and above out of the < 0x20 test where char is
    // signed.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

// Days since 0001-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    // Shifted to the epoch 0000-03-01 of the usual algorithm: 0001-01-01 is day 306 from it.
    std::int64_t z = days + 306;
    // An era is 400 years of 146097 days. Day 0 gives z = 306 and mp = 10, hence d = 1, m = 1 and
    // y = 1. z must not be negative, as the division truncates towards zero; the clamp in
    // ExpiryText ensures that.
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days: the era's last day, 146096, gives 145999 / 365 = 399,
    // where a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the year's end; January and
    // February are 10 and 11 and belong to the next civil year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(era * 400 + yoe + (m <= 2 ? 1 : 0));
}

}  // namespace

Services::PlayerDataController* UserBanControl::PlayerDataController() {
    return Services::PlayerDataController::Instance();
}

std::int64_t UserBanControl::BanTimeLeft(std::int64_t expireTicks, std::int64_t nowTicks) {
    const std::int64_t expiry = ClampTicks(expireTicks);
    std::int64_t left = 0;
    // A hugely negative clock value can overflow even with an expiry of 0, so the result
    // saturates. A past expiry gives a negative result, not zero.
    if (__builtin_sub_overflow(expiry, nowTicks, &left))
        left = nowTicks < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return left;
}

std::string UserBanControl::ExpiryText(std::int64_t expireTicks) {
    const std::int64_t ticks = ClampTicks(expireTicks);
    const std::int64_t seconds = ticks / Engine::Time::TicksPerSecond;
    // 90061 seconds give day 1 and rest 3661, printed as 0001-01-02 01:01:01.
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[48];  // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

Engine::Task<void> UserBanControl::Initialize() {
    SetInstance(this);
    // Keeps the object through a scene change that happens while the request is awaited.
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    Data::TokenReqData req;
    req.SetToken(PlayerDataController() ? PlayerDataController()->GetToken() : std::string());
    const std::optional<Data::BanCheckResData> reply = co_await RequestMaker::MakeRequest<Data::BanCheckResData>(
        BackendSettings::BanCheckURL(), req, BackendSettings::BAN_CHECK_TIMEOUT);
    if (!reply || !reply->IsBanned()) co_return;
    const std::int64_t expiry = reply->BanTime().Ticks();
    BanPanelData data;
    data.Reason = reply->Reason();
    // The backend's flag alone decides the notice, so the time left may already be negative here.
    data.BanTime = BanTimeLeft(expiry, Engine::Time::LocalNowTicks());
    if (_banPanel) {
        if (_banPanelObject) _banPanelObject->SetActive(true);
        _banPanel->InitializeScreen(data);
    } else {
        Engine::Debug::LogWarning("The player is banned, but the init scene has no ban notice to show it");
    }
    Engine::Debug::Log("User is banned. Reason: " + Printable(reply->Reason()));
    Engine::Debug::Log("Ban expire time: " + ExpiryText(expiry));
}

}  // namespace TulverminkRemaster::Services
