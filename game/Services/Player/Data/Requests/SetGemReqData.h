/*
 * Carries a gem amount with the inherited token, the token visited first.
 */
#pragma once

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SetGemReqData : public TokenReqData {
public:
    int Gem() const { return _gem; }
    void SetGem(int value) { _gem = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        TokenReqData::VisitFields(self, fields);
        fields.Int("gem", self._gem);
    }
    bool operator==(const SetGemReqData&) const = default;

private:
    // An untouched request visits this 0 just like an amount that was set to 0, so the two cannot
    // be told apart.
    int _gem = 0;
};

}  // namespace TulverminkRemaster::Services::Data
