/*
 * Holds the reply to a ban check, filled by a visitor through VisitFields and read through the
 * getters, as there are no setters.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::Services::Data {

class BanCheckResData {
public:
    bool IsBanned() const { return _isBanned; }
    const std::string& Reason() const { return _reason; }
    // Converts the stored ticks on each call. Despite the method's name, the value comes from
    // banExpireTime.
    Engine::DateTime BanTime() const { return Engine::DateTime::FromTicks(_banExpireTime); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Bool("isBanned", self._isBanned);
        fields.String("reason", self._reason);
        fields.Long("banExpireTime", self._banExpireTime);
    }
    bool operator==(const BanCheckResData&) const = default;

private:
    bool _isBanned = false;
    std::string _reason;
    // 0 in a default object, which BanTime still turns into a DateTime; use IsBanned to learn
    // whether there is a ban.
    std::int64_t _banExpireTime = 0;
};

}  // namespace TulverminkRemaster::Services::Data
