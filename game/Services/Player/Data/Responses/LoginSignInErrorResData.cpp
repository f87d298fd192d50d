/*
 * Moves the error codes of a failed login or sign-up to and from named text fields. The outer type
 * adds one level: it puts the codes under "errors" and leaves the reading and writing of them to
 * the content type.
 */
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"

namespace TulverminkRemaster::Services::Data {

void LoginSignInErrorContentResData::WriteJson(RecordWriter& out) const {
    out.String("email", _email);
    out.String("password", _password);
    out.String("username", _username);
    out.String("name", _name);
    out.String("surname", _surname);
    out.String("serverError", _serverError);
    out.String("appleID", _appleID);
    out.String("googlePlayID", _googlePlayID);
}

void LoginSignInErrorContentResData::ReadJson(RecordReader& in) {
    in.String("email", _email);
    in.String("password", _password);
    in.String("username", _username);
    in.String("name", _name);
    in.String("surname", _surname);
    in.String("serverError", _serverError);
    in.String("appleID", _appleID);
    in.String("googlePlayID", _googlePlayID);
}

// The email code, for example, ends up as "email" inside the "errors" record, not beside it.
void LoginSignInErrorResData::WriteJson(RecordWriter& out) const { out.Record("errors", _errors); }

void LoginSignInErrorResData::ReadJson(RecordReader& in) { in.Record("errors", _errors); }

}  // namespace TulverminkRemaster::Services::Data
