#pragma once
#include <string>
#include <utility>
#include <vector>

#include "General/DataAssetSingleton.h"
#include "Services/Player/Data/NonConsumableItemID.h"

namespace TulverminkRemaster::Services {

// The content labels of one map's two section lists, and whether the map ships with the app.
struct LabelDataContent {
    std::string ObstaclesLabel;
    std::string EnvironmentLabel;
    bool IsLocal = false;

    template <class V>
    void VisitMembers(V& v) {
        v("ObstaclesLabel", ObstaclesLabel);
        v("EnvironmentLabel", EnvironmentLabel);
        v("IsLocal", IsLocal);
    }
};

struct MapAndLabel {
    NonConsumableItemID Map = NonConsumableItemID::NotDefined;
    LabelDataContent Label;

    template <class V>
    void VisitMembers(V& v) {
        v("Map", Map);
        v("Label", Label);
    }
};

// Raised by MapAndLabelDictionary for a map id listed twice.
class DuplicateMapError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Each map's labels, read from assets/settings/MapSettings.json.
class MapSettings : public General::DataAssetSingleton<MapSettings> {
public:
    static constexpr const char* TypeName = "MapSettings";
    using Dictionary = std::vector<std::pair<NonConsumableItemID, LabelDataContent>>;

    // The maps in the authored order, built at each read; a map id listed twice raises.
    Dictionary MapAndLabelDictionary() const;
    void SetMapAndLabels(std::vector<MapAndLabel> maps) { _mapAndLabels = std::move(maps); }

    template <class V>
    void VisitMembers(V& v) {
        v("_mapAndLabels", _mapAndLabels);
    }

private:
    std::vector<MapAndLabel> _mapAndLabels;
};

}  // namespace TulverminkRemaster::Services
