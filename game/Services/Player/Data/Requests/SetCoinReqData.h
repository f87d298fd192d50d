/*
 * Adds a coin amount to the token request.
 */
#pragma once

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SetCoinReqData : public TokenReqData {
public:
    int Coin() const { return _coin; }
    void SetCoin(int value) { _coin = value; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SetCoinReqData&) const = default;

private:
    // An amount of 0 is still written as "coin": 0, so an unset request looks the same as an
    // explicit zero.
    int _coin = 0;
};

}  // namespace TulverminkRemaster::Services::Data
