/*
 * Carries the yes or no with which the backend answers an update.
 */
#pragma once

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

// The reply of every update request.
class SuccessResData {
public:
    bool Success() const { return _success; }
    void SetSuccess(bool value) { _success = value; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SuccessResData&) const = default;

private:
    // Starts false, so a reply that was never filled counts as a failure.
    bool _success = false;
};

}  // namespace TulverminkRemaster::Services::Data
