#pragma once
#include "General/DataAssetSingleton.h"

namespace TulverminkRemaster::Gameplay::Character {

// The character's tuning values, read from assets/settings/CharacterSettings.json.
class CharacterSettings : public General::DataAssetSingleton<CharacterSettings> {
public:
    static constexpr const char* TypeName = "CharacterSettings";

    // Forward speed at the start of a run, in units per second.
    float MoveSpeed() const;

    template <class V>
    void VisitMembers(V& v) {
        v("_moveSpeed", _moveSpeed);
    }

private:
    float _moveSpeed = 2;
};

}  // namespace TulverminkRemaster::Gameplay::Character
