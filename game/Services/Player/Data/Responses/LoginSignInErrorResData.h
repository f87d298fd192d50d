/*
 * Describes a failed login or sign-up in two layers: error strings grouped by input, and around
 * them three flags that the client sets itself. The outer VisitFields hands over the strings as
 * one nested record named errors, while the flags change through their setters. LoginResData and
 * SignInResData hold the outer class in an optional, which is absent on success.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

// The backend's error code for each input, or empty.
class LoginSignInErrorContentResData {
public:
    const std::string& Email() const { return _email; }
    void SetEmail(std::string value) { _email = std::move(value); }
    const std::string& Password() const { return _password; }
    void SetPassword(std::string value) { _password = std::move(value); }
    const std::string& Username() const { return _username; }
    void SetUsername(std::string value) { _username = std::move(value); }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& Surname() const { return _surname; }
    void SetSurname(std::string value) { _surname = std::move(value); }
    const std::string& ServerError() const { return _serverError; }
    void SetServerError(std::string value) { _serverError = std::move(value); }
    const std::string& AppleID() const { return _appleID; }
    void SetAppleID(std::string value) { _appleID = std::move(value); }
    const std::string& GooglePlayID() const { return _googlePlayID; }
    void SetGooglePlayID(std::string value) { _googlePlayID = std::move(value); }

    // The same list serves login and sign-up, so it has both the email and password pair and the
    // Apple and Google Play IDs. A string without an error is still visited, as empty.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("email", self._email);
        fields.String("password", self._password);
        fields.String("username", self._username);
        fields.String("name", self._name);
        fields.String("surname", self._surname);
        fields.String("serverError", self._serverError);
        fields.String("appleID", self._appleID);
        fields.String("googlePlayID", self._googlePlayID);
    }
    bool operator==(const LoginSignInErrorContentResData&) const = default;

private:
    std::string _email;
    std::string _password;
    std::string _username;
    std::string _name;
    std::string _surname;
    std::string _serverError;
    std::string _appleID;
    std::string _googlePlayID;
};

// Why a login or sign-up failed. The three flags are the client's own: never written, never read.
class LoginSignInErrorResData {
public:
    // No setter matches this getter: the strings are filled by a visit. The reference stays valid
    // only as long as this object does.
    const LoginSignInErrorContentResData& Errors() const { return _errors; }

    // Stored as set, not derived from Errors(): filling an error string does not raise this flag,
    // and raising it leaves the strings as they are.
    bool HasUnknownError() const { return _hasUnknownError; }
    void SetHasUnknownError(bool value) { _hasUnknownError = value; }
    bool ConnectionError() const { return _connectionError; }
    void SetConnectionError(bool value) { _connectionError = value; }
    bool RequestInProgress() const { return _requestInProgress; }
    void SetRequestInProgress(bool value) { _requestInProgress = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // Visiting an object that is being reused leaves its flags untouched, so a
        // RequestInProgress of true stays true until its setter clears it.
        fields.Record("errors", self._errors);
    }
    // Compares the flags as well: two objects with equal error strings differ if just one has
    // ConnectionError set.
    bool operator==(const LoginSignInErrorResData&) const = default;

private:
    LoginSignInErrorContentResData _errors;
    bool _hasUnknownError = false;
    bool _connectionError = false;
    bool _requestInProgress = false;
};

}  // namespace TulverminkRemaster::Services::Data
