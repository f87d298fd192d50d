#pragma once

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

// A reply with no members.
class AuthResData {
public:
    template <class Self, class Fields>
    static void VisitFields(Self&, Fields&) {}
    bool operator==(const AuthResData&) const = default;
};

}  // namespace TulverminkRemaster::Services::Data
