/*
 * Picks the message for a failed login or sign-up by walking a table of rules from the top and
 * taking the first that fits. A rule asks either a yes/no method of the reply or one of its
 * per-field code strings, both through member pointers, so the two tables share one matcher. Row
 * order is therefore priority.
 */
#include "UI/Panels/AccountErrorMessages.h"

#include <string>

#include "Services/BackendSettings.h"

namespace TulverminkRemaster::UI {

namespace {

using Services::BackendSettings;
using Services::Data::LoginSignInErrorContentResData;
using Services::Data::LoginSignInErrorResData;

using Field = const std::string& (LoginSignInErrorContentResData::*)() const;

// One row: a flag of the reply, or a code of `field` containing `code`.
struct Rule {
    // When set, `field` and `code` are not used and may be null; when null, both must be set, as
    // Matches uses them unchecked.
    bool (LoginSignInErrorResData::*flag)() const;
    Field field;
    const char* code;
    const char* message;
};

bool Matches(const Rule& rule, const LoginSignInErrorResData& error) {
    if (rule.flag) return (error.*rule.flag)();
    return (error.Errors().*rule.field)().find(rule.code) != std::string::npos;
}

// N comes from the table itself, so a new row needs no count changed.
template <std::size_t N>
const char* FirstMatch(const Rule (&rules)[N], const LoginSignInErrorResData& error) {
    for (const Rule& rule : rules)
        if (Matches(rule, error)) return rule.message;
    return nullptr;
}

using M = AccountErrorMessages;
using C = LoginSignInErrorContentResData;
using E = LoginSignInErrorResData;

// A bad e-mail and a bad password share one text, so the message does not tell which was wrong.
const Rule kLoginRules[] = {
    {&E::HasUnknownError, nullptr, nullptr, M::UnknownError},
    {&E::ConnectionError, nullptr, nullptr, M::ConnectionError},
    {nullptr, &C::Email, BackendSettings::INVALID_CODE, M::PasswordOrEmailWrong},
    {nullptr, &C::Password, BackendSettings::INVALID_CODE, M::PasswordOrEmailWrong},
    {nullptr, &C::ServerError, BackendSettings::SERVER_ERROR_CODE, M::ServerError},
};

// With an invalid name and a taken e-mail in one reply, the name row stands higher, so only
// "Invalid name" is shown.
const Rule kSignInRules[] = {
    {&E::HasUnknownError, nullptr, nullptr, M::UnknownError},
    {&E::ConnectionError, nullptr, nullptr, M::ConnectionError},
    {nullptr, &C::Name, BackendSettings::INVALID_CODE, M::InvalidName},
    {nullptr, &C::Surname, BackendSettings::INVALID_CODE, M::InvalidSurname},
    {nullptr, &C::Username, BackendSettings::INVALID_CODE, M::InvalidUsername},
    {nullptr, &C::Username, BackendSettings::ALREADY_EXIST_CODE, M::UsernameAlreadyExist},
    {nullptr, &C::Email, BackendSettings::INVALID_CODE, M::InvalidEmail},
    {nullptr, &C::Email, BackendSettings::ALREADY_EXIST_CODE, M::EmailAlreadyExist},
    {nullptr, &C::Password, BackendSettings::INVALID_CODE, M::InvalidPassword},
    {nullptr, &C::ServerError, BackendSettings::SERVER_ERROR_CODE, M::ServerError},
};

}  // namespace

const char* AccountErrorMessages::ForLogin(const LoginSignInErrorResData& error) { return FirstMatch(kLoginRules, error); }
const char* AccountErrorMessages::ForSignIn(const LoginSignInErrorResData& error) {
    return FirstMatch(kSignInRules, error);
}

}  // namespace TulverminkRemaster::UI
