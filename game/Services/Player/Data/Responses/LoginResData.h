#pragma once
#include <optional>
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"

namespace TulverminkRemaster::Services::Data {

// A login reply: the token, then the backend copy of the record, which is only reached through
// ToGetUserResData. ErrorComm is the client's own: absent on success, never written or read.
class LoginResData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    const std::optional<LoginSignInErrorResData>& ErrorComm() const { return _errorComm; }
    void SetErrorComm(std::optional<LoginSignInErrorResData> value) { _errorComm = std::move(value); }

    // Everything of the reply but the token, which it never reads.
    GetUserResData ToGetUserResData() const { return _user; }

    // The token, then the backend copy's members at the same level.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("token", self._token);
        GetUserResData::VisitFields(self._user, fields);
    }
    bool operator==(const LoginResData&) const = default;

private:
    std::string _token;
    GetUserResData _user;
    std::optional<LoginSignInErrorResData> _errorComm;
};

}  // namespace TulverminkRemaster::Services::Data
