#pragma once
#include <cstddef>

#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"

namespace TulverminkRemaster::UI {

// The fixed English messages of the login and sign-up popups (shown after a "*"), and the tables
// that pick one for a failed reply: the first rule that matches gives the message; codes are
// tested by containment, and an absent code contains nothing.
class AccountErrorMessages {
public:
    AccountErrorMessages() = delete;

    static constexpr const char* EmailNotValid = "Email is not valid";
    static constexpr const char* PasswordTooShort = "Password must be at least 6 characters";
    static constexpr const char* PasswordsNotSame = "Passwords are not same";
    static constexpr const char* RequestInProgress = "Request in progress, please wait";
    static constexpr const char* UnknownError = "Unknown error, please try again later";
    static constexpr const char* ConnectionError = "Connection error, please check your internet connection";
    static constexpr const char* PasswordOrEmailWrong = "Password or email is wrong";
    static constexpr const char* ServerError = "Server error, please try again later";
    static constexpr const char* InvalidName = "Invalid name";
    static constexpr const char* InvalidSurname = "Invalid surname";
    static constexpr const char* InvalidUsername = "Invalid username";
    static constexpr const char* UsernameAlreadyExist = "Username already exist";
    static constexpr const char* InvalidEmail = "Invalid email";
    static constexpr const char* EmailAlreadyExist = "Email already exist";
    static constexpr const char* InvalidPassword = "Invalid password";

    // The passwords' shortest length, in UTF-16 units.
    static constexpr std::size_t MinPasswordLength = 6;

    // The message for a failed login or sign-up, or null when no rule matches (nothing is shown).
    static const char* ForLogin(const Services::Data::LoginSignInErrorResData& error);
    static const char* ForSignIn(const Services::Data::LoginSignInErrorResData& error);
};

}  // namespace TulverminkRemaster::UI
