#pragma once

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// A run result as the end-of-run panel builds it and as the login and get-user replies carry it.
class ScoreResData : public ScoreData {
public:
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        ScoreData::VisitFields(self, fields);
    }
    bool operator==(const ScoreResData&) const = default;
};

}  // namespace TulverminkRemaster::Services::Data
