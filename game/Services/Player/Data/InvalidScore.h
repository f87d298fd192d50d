#pragma once
#include <utility>
#include <vector>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Core {

// Scores of runs that ended while no valid event was known, stored as text under "InvalidScoreData"
// until the next event-score check.
class InvalidScore {
public:
    const std::vector<Services::Data::ScoreData>& InvalidScores() const { return _invalidScores; }
    void SetInvalidScores(std::vector<Services::Data::ScoreData> value) { _invalidScores = std::move(value); }
    // In place, keeping the list's capacity.
    void AddInvalidScore(const Services::Data::ScoreData& score) { _invalidScores.push_back(score); }
    void ClearInvalidScores() { _invalidScores.clear(); }
    void ReserveInvalidScores(std::size_t count) { _invalidScores.reserve(count); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Records("invalidScores", self._invalidScores);
    }
    bool operator==(const InvalidScore&) const = default;

private:
    std::vector<Services::Data::ScoreData> _invalidScores;
};

}  // namespace TulverminkRemaster::Core
