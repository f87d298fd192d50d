#pragma once
#include "General/SpawnData.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class Money;

// One coin row of an obstacle section: a straight row of LineerAmount coins along the run, or,
// with IsPolynomial, coins along the character's own jump arc from LocalPosition on.
struct MoneySpawnData : General::SpawnData<Money> {
    int LineerAmount = 0;
    bool IsPolynomial = false;

    // The record's own members as sections store them; the base members come first in the file.
    template <class V>
    void VisitMembers(V& v) {
        v("LineerAmount", LineerAmount);
        v("IsPolynomial", IsPolynomial);
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
