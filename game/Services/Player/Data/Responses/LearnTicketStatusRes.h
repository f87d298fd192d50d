/*
 * Holds the ticket flags, two times and a name and surname from a status reply. A visitor fills
 * them through VisitFields, as there are no setters, and the getters return them as stored, except
 * that the two tick counts become DateTime values. The flags are independent members, and nothing
 * here keeps them consistent with each other.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::Services::Data {

// The player's prize ticket state.
class LearnTicketStatusRes {
public:
    bool UserHasTicket() const { return _userHasTicket; }
    // Returns a DateTime even when no time was given: the default 0 goes through FromTicks like
    // any other count.
    Engine::DateTime TicketExpirationTime() const { return Engine::DateTime::FromTicks(_ticketExpirationTime); }
    Engine::DateTime EventWaitingEnd() const { return Engine::DateTime::FromTicks(_eventWaitingEnd); }
    // Not the negation of UserWonTicket: in a default object both are false, so a caller must test
    // the one it means.
    bool UserNotWonTicket() const { return _userNotWonTicket; }
    bool UserWonTicket() const { return _userWonTicket; }
    bool UserNotEnteredName() const { return _userNotEnteredName; }
    const std::string& Name() const { return _name; }
    const std::string& Surname() const { return _surname; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Bool("userHasTicket", self._userHasTicket);
        fields.Long("ticketExpirationTime", self._ticketExpirationTime);
        fields.Long("eventWaitingEnd", self._eventWaitingEnd);
        fields.Bool("userNotWonTicket", self._userNotWonTicket);
        fields.Bool("userWonTicket", self._userWonTicket);
        fields.Bool("userNotEnteredName", self._userNotEnteredName);
        fields.String("name", self._name);
        fields.String("surname", self._surname);
    }
    bool operator==(const LearnTicketStatusRes&) const = default;

private:
    bool _userHasTicket = false;
    std::int64_t _ticketExpirationTime = 0;
    std::int64_t _eventWaitingEnd = 0;
    bool _userNotWonTicket = false;
    bool _userWonTicket = false;
    bool _userNotEnteredName = false;
    std::string _name;
    std::string _surname;
};

}  // namespace TulverminkRemaster::Services::Data
