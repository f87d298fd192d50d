#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Services/Localization/LocaleData.h"
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

class LocalPersistentDataManager;

// The persistent locale service: waits for the localization system, describes the two locales
// with their flags, selects a locale by enum or by code (by the system's list position: English
// 0, Turkish 1) and follows the language panel's choice.
class LocalizationManager : public Engine::Component,
                            public Engine::InstanceSlot<LocalizationManager, General::SingleObjectRule> {
public:
    static constexpr int EnglishID = 0;
    static constexpr int TurkishID = 1;
    static constexpr std::string_view EnglishCode = "en";
    static constexpr std::string_view TurkishCode = "tr";

    // Scene values: the flag sprites.
    void SetFlags(Engine::AssetReference englishFlag, Engine::AssetReference turkishFlag);

    // Single-object rule (the object survives scene loads), then waits for the localization
    // system, builds the locale list (Turkish, then English) and makes sure the process holds one
    // subscription to the language panel's event, answered by the current Instance. A failing
    // localization start ends the task with its error.
    Engine::Task<void> Initialize();

    // The entry whose code is the selected locale's; throws before Initialize or when none matches.
    const LocaleData& CurrentLocale() const;
    // Position 1 for Turkish, position 0 for anything else.
    void SelectLocale(Locales locale);
    void SelectLocale(std::string_view code);
    // The first entry with that locale; throws when there is none.
    const LocaleData& LocalDataByEnum(Locales locale) const;
    void LanguageSelectPanelOnLocalChanged(const LocaleData& locale);

    // "tr" is Turkish; everything else (an empty code, "EN", "TR", "de") is English.
    static Locales CodeToEnum(std::string_view code);
    static std::string EnumToCode(Locales locale);
    static int LocaleEnumToInt(Locales locale);

    const std::vector<LocaleData>& LocaleDatas() const { return _localeDatas; }

    // Start-up: the code the preference store is first created with, the one the localization
    // system chose by itself; "en", with a warning, when there is none (the system did not start),
    // so a failed localization start still leaves a store and a player.
    std::string StartupLocaleCode() const;
    // Start-up: selects the stored code, so a choice made in an earlier run wins over the system's.
    void SelectStoredLocale(const LocalPersistentDataManager& store);

private:
    static void OnLocalChanged(const LocaleData& locale);

    Engine::AssetReference _englishFlag{"sprites/flags/en.png"};
    Engine::AssetReference _turkishFlag{"sprites/flags/tr.png"};
    std::vector<LocaleData> _localeDatas;
};

}  // namespace TulverminkRemaster::Services
