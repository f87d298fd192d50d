#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

using RecordJson = nlohmann::ordered_json;

// Reads the members of one record object under the shared mapping. A missing member leaves its
// field as it was (the record's default), and so does null for the kinds that can be absent
// (strings, lists, nested records). A whole number written as 500.0 is that integer. A member of the
// wrong type, a fraction, an int outside 32 bits or a long outside 64 bits marks the whole text unreadable: nothing is narrowed or guessed. Members the
// record does not declare are ignored.
//
// It stays apart from Engine::SettingsReader, the member visitor of authored data, on purpose:
// stored and backend records have rules of their own that the stored texts rely on (null reads as
// absent, 64-bit longs, one bad member refuses the whole text silently instead of naming members
// in the log, unknown members are not warned about), and a reply is read on every request, where
// per-member error lines and declared-name lists would only cost.
class RecordReader {
public:
    // What a member the text leaves out does: the field keeps its default, or, for a record that is
    // only ever written whole, the text is unreadable.
    enum class Missing { KeepsDefault, Unreadable };

    explicit RecordReader(const RecordJson& object, Missing missing = Missing::KeepsDefault)
        : _object(object), _missing(missing) {}

    void Int(std::string_view name, int& field);
    void Long(std::string_view name, std::int64_t& field);
    void Bool(std::string_view name, bool& field);
    void String(std::string_view name, std::string& field);
    void ItemID(std::string_view name, NonConsumableItemID& field);
    void ItemIDs(std::string_view name, std::vector<NonConsumableItemID>& field);
    // For lists whose absence the caller has to tell apart from an empty list.
    void ItemIDs(std::string_view name, std::optional<std::vector<NonConsumableItemID>>& field);

    template <class R>
    void Record(std::string_view name, R& field) {
        const RecordJson* member = Find(name);
        if (!member || member->is_null()) return;
        if (!member->is_object()) return Fail();
        RecordReader nested(*member, _missing);
        VisitRecord(field, nested);
        if (!nested.Ok()) Fail();
    }

    template <class R>
    void Records(std::string_view name, std::vector<R>& field) {
        const RecordJson* member = Find(name);
        if (!member || member->is_null()) return;
        if (!member->is_array()) return Fail();
        std::vector<R> read;
        read.reserve(member->size());
        for (const RecordJson& element : *member) {
            if (!element.is_object()) return Fail();
            RecordReader nested(element, _missing);
            R record;
            VisitRecord(record, nested);
            if (!nested.Ok()) return Fail();
            read.push_back(std::move(record));
        }
        field = std::move(read);
    }

    bool Ok() const { return _ok; }

private:
    // The member, or null when it is absent (which fails the text when members are required).
    const RecordJson* Find(std::string_view name);
    bool ReadItemIDs(const RecordJson& array, std::vector<NonConsumableItemID>& out);
    void Fail() { _ok = false; }

    const RecordJson& _object;
    Missing _missing;
    bool _ok = true;
};

}  // namespace TulverminkRemaster::Services::Data
