/*
 * Carries an event's id with its start and end, which callers see as DateTime and visitors see as
 * 64-bit tick counts.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::Services::Data {

// The current event as the backend announces it.
class EventResData {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string value) { _id = std::move(value); }
    Engine::DateTime StartDate() const { return Engine::DateTime::FromTicks(_startDate); }
    // Keeps just the tick count: a value whose Ticks() is 500 is stored as 500, and StartDate()
    // rebuilds it with FromTicks(500).
    void SetStartDate(Engine::DateTime value) { _startDate = value.Ticks(); }
    Engine::DateTime EndDate() const { return Engine::DateTime::FromTicks(_endDate); }
    // Not compared with the start date; an end before the start is stored as given.
    void SetEndDate(Engine::DateTime value) { _endDate = value.Ticks(); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("id", self._id);
        fields.Long("startDate", self._startDate);
        fields.Long("endDate", self._endDate);
    }
    bool operator==(const EventResData&) const = default;

private:
    std::string _id;
    // Both dates start at 0 ticks, with no separate marker for a date that was not given.
    std::int64_t _startDate = 0;
    std::int64_t _endDate = 0;
};

}  // namespace TulverminkRemaster::Services::Data
