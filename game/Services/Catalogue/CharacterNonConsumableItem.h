#pragma once
#include <string>

#include "Services/Catalogue/CharacterMarketButtonType.h"
#include "Services/Catalogue/NonConsumableItem.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Services {

// A character of the catalogue: its name in the string tables, its place and look in the
// characters panel, and its portrait.
class CharacterNonConsumableItem : public NonConsumableItem {
public:
    // The name in the selected locale, looked up at each read.
    std::string CharacterName() const;
    const std::string& CharacterKeyTable() const { return _characterKeyTable; }
    const std::string& CharacterNameKey() const { return _characterNameKey; }
    int MarketOrder() const { return _marketOrder; }
    Services::CharacterMarketButtonType CharacterMarketButtonType() const { return _characterMarketButtonType; }
    const Engine::AssetReference& CharacterSprite() const { return _characterSprite; }

    template <class V>
    void VisitMembers(V& v) {
        NonConsumableItem::VisitMembers(v);
        v("_characterKeyTable", _characterKeyTable);
        v("_characterNameKey", _characterNameKey);
        v("_marketOrder", _marketOrder);
        v("_characterMarketButtonType", _characterMarketButtonType);
        v("_characterSprite", _characterSprite);
    }

private:
    std::string _characterKeyTable = "Texts";
    std::string _characterNameKey;
    int _marketOrder = 0;
    Services::CharacterMarketButtonType _characterMarketButtonType = Services::CharacterMarketButtonType::Normal;
    Engine::AssetReference _characterSprite;
};

}  // namespace TulverminkRemaster::Services
