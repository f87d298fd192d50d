/*
 * Converts the ticket status to and from one flat record of flags, 64-bit times and the player's
 * name. Members are read in the order they are written.
 */
#include "Services/Player/Data/Responses/LearnTicketStatusRes.h"

namespace TulverminkRemaster::Services::Data {

void LearnTicketStatusRes::WriteJson(RecordWriter& out) const {
    out.Bool("userHasTicket", _userHasTicket);
    out.Long("ticketExpirationTime", _ticketExpirationTime);
    out.Long("eventWaitingEnd", _eventWaitingEnd);
    // Won and not won travel as two separate flags and nothing here ties them together, so a
    // record can hold false for both.
    out.Bool("userNotWonTicket", _userNotWonTicket);
    out.Bool("userWonTicket", _userWonTicket);
    out.Bool("userNotEnteredName", _userNotEnteredName);
    out.String("name", _name);
    out.String("surname", _surname);
}

void LearnTicketStatusRes::ReadJson(RecordReader& in) {
    in.Bool("userHasTicket", _userHasTicket);
    in.Long("ticketExpirationTime", _ticketExpirationTime);
    in.Long("eventWaitingEnd", _eventWaitingEnd);
    in.Bool("userNotWonTicket", _userNotWonTicket);
    in.Bool("userWonTicket", _userWonTicket);
    in.Bool("userNotEnteredName", _userNotEnteredName);
    in.String("name", _name);
    in.String("surname", _surname);
}

}  // namespace TulverminkRemaster::Services::Data
