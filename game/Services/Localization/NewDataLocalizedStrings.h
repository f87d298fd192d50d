#pragma once
#include <string>

#include "engine/localization/Localization.h"

namespace TulverminkRemaster::Services {

// An entry of a string table, read in the selected locale at each use.
struct LocalizedString {
    std::string TableReference = "Texts";
    std::string TableEntryReference;

    std::string GetLocalizedString() const { return Engine::Localization::GetString(TableReference, TableEntryReference); }
};

// The titles and messages of the account-change popup, a scene value of the init scene handed to
// that popup's data generator. Each entry is named as its field.
struct NewDataLocalizedStrings {
    LocalizedString NewGameFoundTitle{"Texts", "NewGameFoundTitle"};
    LocalizedString NewGameFoundMessage{"Texts", "NewGameFoundMessage"};
    LocalizedString LogOutTitle{"Texts", "LogOutTitle"};
    LocalizedString LogOutMessage{"Texts", "LogOutMessage"};
    LocalizedString SwitchAccountTitle{"Texts", "SwitchAccountTitle"};
    LocalizedString SwitchAccountWillBeDeletedMessage{"Texts", "SwitchAccountWillBeDeletedMessage"};
    LocalizedString SwitchAccountWillBeStayedMessage{"Texts", "SwitchAccountWillBeStayedMessage"};

    template <class F>
    void ForEach(F&& f) const {
        for (const LocalizedString* s : {&NewGameFoundTitle, &NewGameFoundMessage, &LogOutTitle, &LogOutMessage,
                                         &SwitchAccountTitle, &SwitchAccountWillBeDeletedMessage,
                                         &SwitchAccountWillBeStayedMessage})
            f(*s);
    }
};

}  // namespace TulverminkRemaster::Services
