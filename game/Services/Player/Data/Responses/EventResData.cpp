/*
 * Converts an event to and from its id and two 64-bit dates, start before end, without checking
 * their order.
 */
#include "Services/Player/Data/Responses/EventResData.h"

namespace TulverminkRemaster::Services::Data {

void EventResData::WriteJson(RecordWriter& out) const {
    out.String("id", _id);
    out.Long("startDate", _startDate);
    out.Long("endDate", _endDate);
}

void EventResData::ReadJson(RecordReader& in) {
    in.String("id", _id);
    in.Long("startDate", _startDate);
    in.Long("endDate", _endDate);
}

}  // namespace TulverminkRemaster::Services::Data
