/*
 * Holds a reply about the player's prize ticket. It has no setters, so ReadJson is what fills it
 * and the getters only read it afterwards. The two times are kept as raw ticks and become a
 * DateTime at each getter call, so equality compares plain integers.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::Services::Data {

// The player's prize ticket state.
class LearnTicketStatusRes {
public:
    bool UserHasTicket() const { return _userHasTicket; }
    Engine::DateTime TicketExpirationTime() const { return Engine::DateTime::FromTicks(_ticketExpirationTime); }
    Engine::DateTime EventWaitingEnd() const { return Engine::DateTime::FromTicks(_eventWaitingEnd); }
    bool UserNotWonTicket() const { return _userNotWonTicket; }
    bool UserWonTicket() const { return _userWonTicket; }
    bool UserNotEnteredName() const { return _userNotEnteredName; }
    const std::string& Name() const { return _name; }
    const std::string& Surname() const { return _surname; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const LearnTicketStatusRes&) const = default;

private:
    bool _userHasTicket = false;
    std::int64_t _ticketExpirationTime = 0;
    std::int64_t _eventWaitingEnd = 0;
    // Won and not won are two separate flags and both start false, so !UserWonTicket() does not
    // mean the same as UserNotWonTicket().
    bool _userNotWonTicket = false;
    bool _userWonTicket = false;
    bool _userNotEnteredName = false;
    std::string _name;
    std::string _surname;
};

}  // namespace TulverminkRemaster::Services::Data
