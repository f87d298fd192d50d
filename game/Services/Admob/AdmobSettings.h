#pragma once
#include <string>
#include <string_view>

#include "General/DataAssetSingleton.h"

namespace TulverminkRemaster::Services {

// The rewarded-ad unit ids and app ids (assets/settings/AdmobSettings.json). The ad network's test
// ids are members too, so no id is built into the code.
class AdmobSettings : public General::DataAssetSingleton<AdmobSettings> {
public:
    static constexpr const char* TypeName = "AdmobSettings";

    std::string_view AndroidRewardedTestId() const { return _androidRewardedTestId; }
    std::string_view IosRewardedId() const { return _iosRewardedTestId; }
    bool UseTestIds() const { return _useTestIds; }
    std::string_view AndroidAppId() const { return Trim(_androidAppId); }
    std::string_view IosAppId() const { return Trim(_iosAppId); }
    // The test id while the test ids are on, else the configured id without surrounding spaces.
    // The game uses the Android id on every platform.
    std::string_view AndroidRewardedAdId() const {
        return _useTestIds ? AndroidRewardedTestId() : Trim(_androidRewardedAdId);
    }
    std::string_view IosRewardedAdId() const { return _useTestIds ? IosRewardedId() : Trim(_iosRewardedAdId); }

    template <class V>
    void VisitMembers(V& v) {
        v("_androidRewardedTestId", _androidRewardedTestId);
        v("_iosRewardedTestId", _iosRewardedTestId);
        v("_useTestIds", _useTestIds);
        v("_androidAppId", _androidAppId);
        v("_iosAppId", _iosAppId);
        v("_androidRewardedAdId", _androidRewardedAdId);
        v("_iosRewardedAdId", _iosRewardedAdId);
    }

private:
    static std::string_view Trim(std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }

    std::string _androidRewardedTestId;
    std::string _iosRewardedTestId;
    bool _useTestIds = false;
    std::string _androidAppId;
    std::string _iosAppId;
    std::string _androidRewardedAdId;
    std::string _iosRewardedAdId;
};

}  // namespace TulverminkRemaster::Services
