/*
 * Answers lookups in the item catalogue, checks its character list and builds localized names for
 * maps and characters. Lookups scan the lists by id, and the static name functions go through the
 * registered catalogue and the map manager, falling back to an empty name when either is absent.
 * Names are fetched from the string tables on each call, so they are not cached in the entries.
 */
#include "Services/Catalogue/NonConsumableItemSettings.h"

#include <algorithm>

#include "Services/Map/MapManager.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"

namespace TulverminkRemaster::Services {

std::string CharacterNonConsumableItem::CharacterName() const {
    return Engine::Localization::GetString(_characterKeyTable, _characterNameKey);
}

std::string NonConsumableMap::MapName() const { return Engine::Localization::GetString(_mapNameTable, _mapNameKey); }

void NonConsumableMap::MapNameInto(std::string& out) const {
    Engine::Localization::GetStringInto(out, _mapNameTable, _mapNameKey);
}

std::string_view NonConsumableItemName(NonConsumableItemID id) {
    // There is no default case, so compilers that check enum switches can point out an enumerator
    // added without a name; a number outside the enum falls through to the empty result.
    switch (id) {
        case NonConsumableItemID::NotDefined: return "NotDefined";
        case NonConsumableItemID::Tulvermink_Default: return "Tulvermink_Default";
        case NonConsumableItemID::Tulvermink_Ninja: return "Tulvermink_Ninja";
        case NonConsumableItemID::Tulvermink_Fire: return "Tulvermink_Fire";
        case NonConsumableItemID::Viking_Default: return "Viking_Default";
        case NonConsumableItemID::Viking_Wise: return "Viking_Wise";
        case NonConsumableItemID::Viking_Rabbit: return "Viking_Rabbit";
        case NonConsumableItemID::Vega_Default: return "Vega_Default";
        case NonConsumableItemID::Vega_Heart: return "Vega_Heart";
        case NonConsumableItemID::Map_Default: return "Map_Default";
        case NonConsumableItemID::Map_Viking: return "Map_Viking";
        case NonConsumableItemID::Map_Castle: return "Map_Castle";
    }
    return {};
}

// The first match wins and null entries are skipped. The pointer is still owned by the list, so it
// must not be kept across a call that replaces the lists.
const CharacterNonConsumableItem* NonConsumableItemSettings::FindCharacter(NonConsumableItemID id) const {
    for (const auto& entry : _characterList)
        if (entry && entry->Id() == id) return entry.get();
    return nullptr;
}

const NonConsumableMap* NonConsumableItemSettings::FindMap(NonConsumableItemID id) const {
    for (const auto& entry : _nonConsumableMaps)
        if (entry && entry->Id() == id) return entry.get();
    return nullptr;
}

std::vector<std::string> NonConsumableItemSettings::ValidateCharacterList() const {
    std::vector<std::string> findings;
    // Walks the ids by number, so a new character is checked only if its value lies between these
    // two enumerators, and every number in between is expected to be a character.
    for (int i = static_cast<int>(NonConsumableItemID::Tulvermink_Default);
         i <= static_cast<int>(NonConsumableItemID::Vega_Heart); ++i) {
        const auto id = static_cast<NonConsumableItemID>(i);
        if (!FindCharacter(id)) findings.push_back(std::string(NonConsumableItemName(id)) + " is not found in the list");
    }
    bool sameEntry = false, sameId = false;
    // Starting `b` after `a` compares each pair once: three entries give (0,1), (0,2) and (1,2).
    // The flags keep it to one line per kind of duplicate, however many pairs match.
    for (std::size_t a = 0; a < _characterList.size(); ++a)
        for (std::size_t b = a + 1; b < _characterList.size(); ++b) {
            if (!_characterList[a] || !_characterList[b]) continue;
            // Compares the pointers, not the contents. One entry listed twice also shares its id
            // with itself, so it yields both findings, while two separate entries with equal ids
            // yield only the second.
            sameEntry = sameEntry || _characterList[a] == _characterList[b];
            sameId = sameId || _characterList[a]->Id() == _characterList[b]->Id();
        }
    if (sameEntry) findings.emplace_back("Character list has duplicate items");
    if (sameId) findings.emplace_back("Character list has duplicate ids");
    for (const std::string& line : findings) Engine::Debug::LogError(line);
    return findings;
}

std::string NonConsumableItemSettings::MapDisplayName(NonConsumableItemID mapID) {
    const NonConsumableItemSettings* settings = TryInstance();
    const NonConsumableMap* map = settings ? settings->FindMap(mapID) : nullptr;
    return map ? map->MapName() : std::string();
}

}  // namespace TulverminkRemaster::Services

namespace TulverminkRemaster::Services {

std::string NonConsumableItemSettings::CurrentMapDisplayName() {
    const MapManager* maps = MapManager::Instance();
    return maps ? MapDisplayName(maps->CurrentMapID()) : std::string();
}

// With a map named "Castle" and the suffix ":Start" the result is "Castle:Start". The suffix must
// not be a view of an earlier result, because that buffer is cleared before the suffix is
// appended.
std::string_view NonConsumableItemSettings::CurrentMapEventName(std::string_view suffix) {
    // Main thread only, like the events it names; never destroyed, so a late event still has it.
    static std::string* const name = [] {
        auto* text = new std::string();
        text->reserve(256);
        return text;
    }();
    // Without this, a call that finds no map would keep the previous event's text in front of the
    // suffix; as it is, such a call returns the suffix alone.
    name->clear();
    const MapManager* maps = MapManager::Instance();
    const NonConsumableItemSettings* settings = TryInstance();
    if (const NonConsumableMap* map = maps && settings ? settings->FindMap(maps->CurrentMapID()) : nullptr)
        map->MapNameInto(*name);
    name->append(suffix);
    return *name;
}

}  // namespace TulverminkRemaster::Services
