#pragma once
#include <string>
#include <utility>

#include "Services/Localization/Locales.h"

namespace TulverminkRemaster::Services {

// One available locale: its enum value, its code ("en", "tr") and its number. Immutable. The flag
// sprite joins it once the UI toolkit has sprites.
class LocaleData {
public:
    LocaleData(Locales locale, std::string code, int id) : _locale(locale), _code(std::move(code)), _id(id) {}

    Locales Locale() const { return _locale; }
    const std::string& Code() const { return _code; }
    int ID() const { return _id; }

private:
    Locales _locale;
    std::string _code;
    int _id;
};

}  // namespace TulverminkRemaster::Services
