/*
 * Carries one flag telling whether an update went through.
 */
#pragma once

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

// The reply of every update request.
class SuccessResData {
public:
    bool Success() const { return _success; }
    void SetSuccess(bool value) { _success = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Bool("success", self._success);
    }
    bool operator==(const SuccessResData&) const = default;

private:
    // False until the setter or a visitor makes it true, so an untouched reply reads as a failure.
    bool _success = false;
};

}  // namespace TulverminkRemaster::Services::Data
