#pragma once
#include <type_traits>

namespace TulverminkRemaster::Services::Data {

// A stored or wire record lists its members once, in their written order:
//
//     template <class Self, class Fields>
//     static void VisitFields(Self& self, Fields& fields) {
//         TokenReqData::VisitFields(self, fields);  // a derived record: the base's members first
//         fields.Int("coin", self._coin);
//     }
//
// RecordWriter walks the list over a const record and RecordReader over a mutable one, so the wire
// names, their order and each member's kind are written down in one place. A derived record that
// adds members must list its own: the base's list, found by name, would leave them out.
template <class R, class Fields>
void VisitRecord(R& record, Fields& fields) {
    std::remove_const_t<R>::VisitFields(record, fields);
}

}  // namespace TulverminkRemaster::Services::Data
