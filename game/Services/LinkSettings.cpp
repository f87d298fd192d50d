#include "Services/LinkSettings.h"

#include "engine/core/Log.h"
#include "engine/services/Browser.h"

namespace TulverminkRemaster::Services {

void LinkSettings::Initialize() {
    DataAssetSingleton::Initialize();
    // A replaced asset takes the place of the old one's addresses, it does not add to them.
    Engine::Browser::ClearAllowed();
    const std::pair<const char*, const std::string*> links[] = {
        {"_contactUrl", &_contactUrl}, {"_kvkkUrl", &_kvkkUrl}, {"_privacyPolicyUrl", &_privacyPolicyUrl}};
    for (const auto& [member, url] : links)
        if (!Engine::Browser::Allow(*url))
            Engine::Debug::LogWarning(std::string("LinkSettings.") + member +
                                      " is refused (it must be an https address with a host, without spaces, of at "
                                      "most 2048 bytes): its button opens nothing");
}

}  // namespace TulverminkRemaster::Services
