#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "General/DataAssetSingleton.h"
#include "Services/Catalogue/CharacterNonConsumableItem.h"
#include "Services/Catalogue/NonConsumableMap.h"

namespace TulverminkRemaster::Services {

// The item catalogue: every character and map with its price and display data, read from
// assets/settings/NonConsumableItemSettings.json. Entries are shared pointers so that "the same
// entry twice" is a question of identity; the loader makes a fresh entry for each one it reads.
class NonConsumableItemSettings : public General::DataAssetSingleton<NonConsumableItemSettings> {
public:
    static constexpr const char* TypeName = "NonConsumableItemSettings";

    using CharacterEntry = std::shared_ptr<CharacterNonConsumableItem>;
    using MapEntry = std::shared_ptr<NonConsumableMap>;

    const std::vector<CharacterEntry>& CharacterList() const { return _characterList; }
    // In the order the main menu pages through them.
    const std::vector<MapEntry>& NonConsumableMaps() const { return _nonConsumableMaps; }

    // The entry of that id, or null.
    const CharacterNonConsumableItem* FindCharacter(NonConsumableItemID id) const;
    const NonConsumableMap* FindMap(NonConsumableItemID id) const;

    // The authoring check of the character list, one error line per finding (also returned):
    // every character id present, no entry listed twice, no id used twice.
    std::vector<std::string> ValidateCharacterList() const;

    // The localized name of the registered catalogue's map with this id; empty without a
    // catalogue or an entry. The run names its design events with it.
    static std::string MapDisplayName(NonConsumableItemID mapID);
    // The same for the map manager's current map; empty without a map manager.
    static std::string CurrentMapDisplayName();
    // "<current map's display name><suffix>", the name of the run's design events. It is written
    // into one buffer that every call reuses (valid until the next call), so that a run's events
    // are named without allocating once the buffer has its size.
    static std::string_view CurrentMapEventName(std::string_view suffix);

    // Lists given in code, for tests of the checks.
    void SetLists(std::vector<CharacterEntry> characters, std::vector<MapEntry> maps) {
        _characterList = std::move(characters);
        _nonConsumableMaps = std::move(maps);
    }

    template <class V>
    void VisitMembers(V& v) {
        v("_characterList", _characterList);
        v("_nonConsumableMaps", _nonConsumableMaps);
    }

private:
    std::vector<CharacterEntry> _characterList;
    std::vector<MapEntry> _nonConsumableMaps;
};

// The enumerator's name ("Viking_Wise"); empty for a number that is not an item.
std::string_view NonConsumableItemName(NonConsumableItemID id);

}  // namespace TulverminkRemaster::Services
