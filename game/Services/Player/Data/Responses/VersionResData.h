/*
 * Carries a single version number in a reply, visited under the key version.
 */
#pragma once

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

class VersionResData {
public:
    int Version() const { return _version; }
    void SetVersion(int value) { _version = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Int("version", self._version);
    }
    bool operator==(const VersionResData&) const = default;

private:
    // An untouched reply reads as version 0, the same default that GetUserResData and
    // SetUserReqData use.
    int _version = 0;
};

}  // namespace TulverminkRemaster::Services::Data
