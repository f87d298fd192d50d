/*
 * Carries a coin amount with the inherited token; the int is visited just as it was set, with no
 * range check, so a negative amount passes through.
 */
#pragma once

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SetCoinReqData : public TokenReqData {
public:
    int Coin() const { return _coin; }
    void SetCoin(int value) { _coin = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        TokenReqData::VisitFields(self, fields);
        fields.Int("coin", self._coin);
    }
    // Compares the inherited token as well: the same amount under two different tokens is unequal.
    bool operator==(const SetCoinReqData&) const = default;

private:
    int _coin = 0;
};

}  // namespace TulverminkRemaster::Services::Data
