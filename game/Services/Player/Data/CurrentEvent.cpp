/*
 * Stores the event as its id and two raw 64-bit tick counts, written and read back under the same
 * three names.
 */
#include "Services/Player/Data/CurrentEvent.h"

namespace TulverminkRemaster::Services::Data {

void CurrentEvent::WriteJson(RecordWriter& out) const {
    out.String("id", _id);
    out.Long("startDate", _startDate);
    out.Long("endDate", _endDate);
}

void CurrentEvent::ReadJson(RecordReader& in) {
    in.String("id", _id);
    in.Long("startDate", _startDate);
    in.Long("endDate", _endDate);
}

}  // namespace TulverminkRemaster::Services::Data
