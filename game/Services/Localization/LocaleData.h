#pragma once
#include <string>
#include <utility>

#include "Services/Localization/Locales.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Services {

// One available locale: its flag sprite, its enum value, its code ("en", "tr") and its number.
// Immutable.
class LocaleData {
public:
    LocaleData(Engine::AssetReference flag, Locales locale, std::string code, int id)
        : _flag(std::move(flag)), _locale(locale), _code(std::move(code)), _id(id) {}
    // Without a flag, for code that only needs the locale.
    LocaleData(Locales locale, std::string code, int id) : LocaleData({}, locale, std::move(code), id) {}

    const Engine::AssetReference& Flag() const { return _flag; }
    Locales Locale() const { return _locale; }
    const std::string& Code() const { return _code; }
    int ID() const { return _id; }

private:
    Engine::AssetReference _flag;
    Locales _locale;
    std::string _code;
    int _id;
};

}  // namespace TulverminkRemaster::Services
