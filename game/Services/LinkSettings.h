#pragma once
#include <string>

#include "General/DataAssetSingleton.h"

namespace TulverminkRemaster::Services {

// The three outbound links of the settings panel (assets/settings/LinkSettings.json). Each is
// checked when the asset is registered: only an https address with a host, no spaces or control
// characters and at most 2048 bytes is allowed to the browser; any other is refused with a
// warning naming its member, and its button then opens nothing.
class LinkSettings : public General::DataAssetSingleton<LinkSettings> {
public:
    static constexpr const char* TypeName = "LinkSettings";

    // Registers the asset and allows the browser exactly the addresses that passed.
    void Initialize() override;

    const std::string& ContactUrl() const { return _contactUrl; }
    const std::string& KvkkUrl() const { return _kvkkUrl; }
    const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
    void SetUrls(std::string contact, std::string kvkk, std::string privacyPolicy) {
        _contactUrl = std::move(contact);
        _kvkkUrl = std::move(kvkk);
        _privacyPolicyUrl = std::move(privacyPolicy);
    }

    template <class V>
    void VisitMembers(V& v) {
        v("_contactUrl", _contactUrl);
        v("_kvkkUrl", _kvkkUrl);
        v("_privacyPolicyUrl", _privacyPolicyUrl);
    }

private:
    std::string _contactUrl;
    std::string _kvkkUrl;
    std::string _privacyPolicyUrl;
};

}  // namespace TulverminkRemaster::Services
