/*
 * Keeps the list of available locales and passes language choices on to the engine's localization.
 * Initialize fills the list once the engine is ready, and lookups throw until then. A change in
 * the language popup arrives through a static handler and selects the locale in the engine, while
 * LocalPersistentDataManager stores the code through its own subscription to the same event.
 */
#include "Services/Localization/LocalizationManager.h"

#include <stdexcept>

#include "General/SingletonRule.h"
#include "Services/LocalPersistentDataManager.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"

namespace TulverminkRemaster::Services {

namespace {
// One subscription for the whole process: a start-up re-run renews it instead of adding one.
Engine::EventToken g_localeSubscription;
}  // namespace

void LocalizationManager::SetFlags(Engine::AssetReference englishFlag, Engine::AssetReference turkishFlag) {
    _englishFlag = std::move(englishFlag);
    _turkishFlag = std::move(turkishFlag);
}

Engine::Task<void> LocalizationManager::Initialize() {
    // A refused duplicate leaves before it touches the subscription, so the registered manager
    // keeps answering.
    if (RegisterInstance(this) == Engine::Registration::Refused) co_return;
    if (gameObject() && !gameObject()->transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
    co_await Engine::Localization::InitializeAsync();
    // Cleared so that a repeated start-up does not list each locale twice. The flags are read
    // here, so SetFlags has to come before.
    _localeDatas.clear();
    _localeDatas.emplace_back(_turkishFlag, Locales::Turkish, std::string(TurkishCode), TurkishID);
    _localeDatas.emplace_back(_englishFlag, Locales::English, std::string(EnglishCode), EnglishID);
    UI::LanguageSelectPanel::LocalChanged.Unsubscribe(g_localeSubscription);
    g_localeSubscription = UI::LanguageSelectPanel::LocalChanged.Subscribe(&OnLocalChanged);
}

void LocalizationManager::OnLocalChanged(const LocaleData& locale) {
    if (LocalizationManager* current = Instance()) current->LanguageSelectPanelOnLocalChanged(locale);
}

// Throws both when no locale is selected and when the selected code is not in the list.
// StartupLocaleCode turns either case into "en".
const LocaleData& LocalizationManager::CurrentLocale() const {
    const auto code = Engine::Localization::SelectedLocale();
    if (code)
        for (const LocaleData& data : _localeDatas)
            if (data.Code() == *code) return data;
    throw std::runtime_error("There is no locale data for the selected locale");
}

void LocalizationManager::SelectLocale(Locales locale) {
    // The ID doubles as the position given to the engine, so both IDs have to agree with the order
    // of its locales.
    Engine::Localization::SelectLocaleAt(locale == Locales::Turkish ? TurkishID : EnglishID);
}

void LocalizationManager::SelectLocale(std::string_view code) { SelectLocale(CodeToEnum(code)); }

const LocaleData& LocalizationManager::LocalDataByEnum(Locales locale) const {
    for (const LocaleData& data : _localeDatas)
        if (data.Locale() == locale) return data;
    throw std::runtime_error("There is no locale data for locale " + std::to_string(static_cast<int>(locale)));
}

void LocalizationManager::LanguageSelectPanelOnLocalChanged(const LocaleData& locale) { SelectLocale(locale.Locale()); }

// Any code other than the Turkish one gives English, so "de" or an empty code selects English and
// raises no error.
Locales LocalizationManager::CodeToEnum(std::string_view code) {
    return code == TurkishCode ? Locales::Turkish : Locales::English;
}

std::string LocalizationManager::EnumToCode(Locales locale) {
    return std::string(locale == Locales::Turkish ? TurkishCode : EnglishCode);
}

int LocalizationManager::LocaleEnumToInt(Locales locale) { return locale == Locales::Turkish ? TurkishID : EnglishID; }

// Useful only after Initialize has finished: with the list still empty the lookup throws and the
// answer is "en" whatever the engine has selected.
std::string LocalizationManager::StartupLocaleCode() const {
    try {
        return CurrentLocale().Code();
    } catch (const std::exception&) {
        Engine::Debug::LogWarning("No locale was selected at start-up; the preference store starts with \"en\"");
        return std::string(EnglishCode);
    }
}

void LocalizationManager::SelectStoredLocale(const LocalPersistentDataManager& store) {
    SelectLocale(store.GetLocalCode());
}

}  // namespace TulverminkRemaster::Services
