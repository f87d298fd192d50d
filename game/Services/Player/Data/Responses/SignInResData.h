/*
 * Holds the token of a sign-up reply, with an optional error that the client attaches on failure.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"

namespace TulverminkRemaster::Services::Data {

// A sign-up reply. ErrorComm is the client's own: absent on success, never written or read.
class SignInResData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    const std::optional<LoginSignInErrorResData>& ErrorComm() const { return _errorComm; }
    // Pass std::nullopt to clear an earlier error; SetToken does not touch it.
    void SetErrorComm(std::optional<LoginSignInErrorResData> value) { _errorComm = std::move(value); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("token", self._token);
    }
    // Includes the error although VisitFields skips it, so an object carrying an error does not
    // equal one rebuilt from the visited token alone.
    bool operator==(const SignInResData&) const = default;

private:
    std::string _token;
    std::optional<LoginSignInErrorResData> _errorComm;
};

}  // namespace TulverminkRemaster::Services::Data
