#pragma once
#include <string_view>

namespace TulverminkRemaster {

// The names of the preference keys. Each value is its constant's name, except InvalidScores,
// which is stored as "InvalidScoreData".
class PersistantKeys {
public:
    PersistantKeys() = delete;

    static constexpr std::string_view LocalPlayer = "LocalPlayer";
    static constexpr std::string_view MusicActive = "MusicActive";
    static constexpr std::string_view SfxActive = "SfxActive";
    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view SfxVolume = "SfxVolume";
    static constexpr std::string_view LocaleCode = "LocaleCode";
    static constexpr std::string_view Tasks = "Tasks";
    static constexpr std::string_view TutorialCompleted = "TutorialCompleted";
    static constexpr std::string_view CurrentEvent = "CurrentEvent";
    static constexpr std::string_view InvalidScores = "InvalidScoreData";
    static constexpr std::string_view LastSavedEventScoreData = "LastSavedEventScoreData";
    static constexpr std::string_view UserAge = "UserAge";
    static constexpr std::string_view UserBanned = "UserBanned";
};

}  // namespace TulverminkRemaster
