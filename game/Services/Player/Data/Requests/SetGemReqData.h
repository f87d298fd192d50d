/*
 * Adds a gem amount to the token request.
 */
#pragma once

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SetGemReqData : public TokenReqData {
public:
    int Gem() const { return _gem; }
    void SetGem(int value) { _gem = value; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    // The defaulted comparison includes the base, so equal gem amounts with different tokens make
    // unequal requests.
    bool operator==(const SetGemReqData&) const = default;

private:
    int _gem = 0;
};

}  // namespace TulverminkRemaster::Services::Data
