/*
 * Carries the email and password of a login request, set one at a time and visited together, email
 * first.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

class LoginReqData {
public:
    const std::string& Email() const { return _email; }
    void SetEmail(std::string value) { _email = std::move(value); }
    const std::string& Password() const { return _password; }
    void SetPassword(std::string value) { _password = std::move(value); }

    // Nothing is checked here: an unset email or password is visited as an empty string, so a
    // caller that needs both must check them beforehand.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("email", self._email);
        fields.String("password", self._password);
    }
    bool operator==(const LoginReqData&) const = default;

private:
    std::string _email;
    std::string _password;
};

}  // namespace TulverminkRemaster::Services::Data
