/*
 * Holds a user id that VisitFields fills and ID() reads.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

// The player's user id.
class UserIDResData {
public:
    const std::string& ID() const { return _id; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("id", self._id);
    }
    bool operator==(const UserIDResData&) const = default;

private:
    // Empty by default; with no setter, a visit on a mutable object is what gives it a value.
    std::string _id;
};

}  // namespace TulverminkRemaster::Services::Data
