/*
 * Converts the ban reply to and from three flat members, keeping the expiry as a raw 64-bit
 * number.
 */
#include "Services/Player/Data/Responses/BanCheckResData.h"

namespace TulverminkRemaster::Services::Data {

void BanCheckResData::WriteJson(RecordWriter& out) const {
    out.Bool("isBanned", _isBanned);
    out.String("reason", _reason);
    out.Long("banExpireTime", _banExpireTime);
}

void BanCheckResData::ReadJson(RecordReader& in) {
    in.Bool("isBanned", _isBanned);
    in.String("reason", _reason);
    in.Long("banExpireTime", _banExpireTime);
}

}  // namespace TulverminkRemaster::Services::Data
