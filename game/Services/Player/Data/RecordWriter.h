#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordReader.h"

namespace TulverminkRemaster::Services::Data {

// Appends the members of one record object in call order, which is the record's declared order:
// the order is part of the format. Ids are written as their numbers; an absent list is written as
// an empty array and a nested record always as a whole object.
class RecordWriter {
public:
    explicit RecordWriter(RecordJson& object) : _object(object) {}

    void Int(std::string_view name, int value) { _object[std::string(name)] = value; }
    void Long(std::string_view name, std::int64_t value) { _object[std::string(name)] = value; }
    void Bool(std::string_view name, bool value) { _object[std::string(name)] = value; }
    void String(std::string_view name, const std::string& value) { _object[std::string(name)] = value; }
    void ItemID(std::string_view name, NonConsumableItemID value) {
        _object[std::string(name)] = static_cast<int>(value);
    }
    void ItemIDs(std::string_view name, const std::vector<NonConsumableItemID>& values);
    void ItemIDs(std::string_view name, const std::optional<std::vector<NonConsumableItemID>>& values);

    template <class R>
    void Record(std::string_view name, const R& record) {
        RecordJson nested = RecordJson::object();
        RecordWriter writer(nested);
        record.WriteJson(writer);
        _object[std::string(name)] = std::move(nested);
    }

    template <class R>
    void Records(std::string_view name, const std::vector<R>& records) {
        RecordJson array = RecordJson::array();
        for (const R& record : records) {
            RecordJson nested = RecordJson::object();
            RecordWriter writer(nested);
            record.WriteJson(writer);
            array.push_back(std::move(nested));
        }
        _object[std::string(name)] = std::move(array);
    }

private:
    RecordJson& _object;
};

}  // namespace TulverminkRemaster::Services::Data
