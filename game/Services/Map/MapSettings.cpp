/*
 * Turns the authored map entries into a list of id and label pairs, keeping their order and
 * throwing at the first repeated id: ids 1, 2, 1 throw at the third entry.
 */
#include "Services/Map/MapSettings.h"

#include <algorithm>
#include <string>

namespace TulverminkRemaster::Services {

MapSettings::Dictionary MapSettings::MapAndLabelDictionary() const {
    Dictionary maps;
    maps.reserve(_mapAndLabels.size());
    for (const MapAndLabel& entry : _mapAndLabels) {
        const bool listed = std::any_of(maps.begin(), maps.end(), [&](const auto& m) { return m.first == entry.Map; });
        if (listed) throw DuplicateMapError("MapSettings lists map " + std::to_string(static_cast<int>(entry.Map)) + " twice");
        maps.emplace_back(entry.Map, entry.Label);
    }
    return maps;
}

}  // namespace TulverminkRemaster::Services
