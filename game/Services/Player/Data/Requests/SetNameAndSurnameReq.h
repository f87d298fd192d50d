/*
 * Carries a name and a surname, held and visited as two separate strings after the inherited
 * token.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SetNameAndSurnameReq : public TokenReqData {
public:
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& Surname() const { return _surname; }
    void SetSurname(std::string value) { _surname = std::move(value); }

    // Both strings are visited whether set or not: after SetName("A") alone, the visitor gets "A"
    // for name and an empty string for surname.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        TokenReqData::VisitFields(self, fields);
        fields.String("name", self._name);
        fields.String("surname", self._surname);
    }
    bool operator==(const SetNameAndSurnameReq&) const = default;

private:
    std::string _name;
    std::string _surname;
};

}  // namespace TulverminkRemaster::Services::Data
