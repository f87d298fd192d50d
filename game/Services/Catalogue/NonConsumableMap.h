#pragma once
#include <string>

#include "Services/Catalogue/NonConsumableItem.h"

namespace TulverminkRemaster::Services {

// A map of the catalogue: a second price in the other currency, and its name in the string tables.
class NonConsumableMap : public NonConsumableItem {
public:
    TulverminkRemaster::BuyType OtherBuyType() const { return _otherBuyType; }
    int OtherPrice() const { return _otherPrice; }
    // The name in the selected locale, looked up at each read.
    std::string MapName() const;
    // The same name written into `out`, reusing its buffer.
    void MapNameInto(std::string& out) const;
    const std::string& MapNameKey() const { return _mapNameKey; }
    const std::string& MapNameTable() const { return _mapNameTable; }

    template <class V>
    void VisitMembers(V& v) {
        NonConsumableItem::VisitMembers(v);
        v("_otherBuyType", _otherBuyType);
        v("_otherPrice", _otherPrice);
        v("_mapNameKey", _mapNameKey);
        v("_mapNameTable", _mapNameTable);
    }

private:
    TulverminkRemaster::BuyType _otherBuyType = TulverminkRemaster::BuyType::Gem;
    int _otherPrice = 0;
    std::string _mapNameKey;
    std::string _mapNameTable = "Texts";
};

}  // namespace TulverminkRemaster::Services
