#include "Services/Startup/SettingsDownload.h"

#include <deque>

#include "Gameplay/Character/CharacterSettings.h"
#include "GlobalData.h"

namespace TulverminkRemaster::Services {

void SettingsDownload::RegisterParsers() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Kept for the process, as every loaded asset is: an operation hands out raw pointers.
    static auto* texts = new std::deque<DownloadedText>();
    const auto keepText = [](const std::string& path, const std::string* text) -> const void* {
        // A built-in file is never published under these labels; only pack data is taken.
        if (!text) return nullptr;
        texts->push_back({path, *text});
        return &texts->back();
    };
    Engine::ContentPacks::RegisterParser(GlobalData::TypeName, keepText);
    Engine::ContentPacks::RegisterParser(Gameplay::Character::CharacterSettings::TypeName, keepText);
}

}  // namespace TulverminkRemaster::Services
