#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/RecordReader.h"

namespace TulverminkRemaster::Services::Data {

// Appends the members of one record object in call order, which is the record's declared order:
// the order is part of the format. Ids are written as their numbers; an absent list is written as
// an empty array and a nested record always as a whole object.
//
// A writer made on a text appends the members straight to it as JSON (the caller writes the
// braces), in the same bytes the object form dumps to, without building a document: the form for
// records written in the frame.
class RecordWriter {
public:
    explicit RecordWriter(RecordJson& object) : _object(&object) {}
    explicit RecordWriter(std::string& text) : _text(&text) {}

    void Int(std::string_view name, int value) {
        if (_text) return IntegerText(name, value);
        (*_object)[std::string(name)] = value;
    }
    void Long(std::string_view name, std::int64_t value) {
        if (_text) return IntegerText(name, value);
        (*_object)[std::string(name)] = value;
    }
    void Bool(std::string_view name, bool value) {
        if (_text) {
            Name(name);
            *_text += value ? "true" : "false";
            return;
        }
        (*_object)[std::string(name)] = value;
    }
    void String(std::string_view name, const std::string& value);
    void ItemID(std::string_view name, NonConsumableItemID value) { Int(name, static_cast<int>(value)); }
    void ItemIDs(std::string_view name, const std::vector<NonConsumableItemID>& values);
    void ItemIDs(std::string_view name, const std::optional<std::vector<NonConsumableItemID>>& values);

    template <class R>
    void Record(std::string_view name, const R& record) {
        if (_text) {
            Name(name);
            *_text += '{';
            RecordWriter writer(*_text);
            VisitRecord(record, writer);
            *_text += '}';
            return;
        }
        RecordJson nested = RecordJson::object();
        RecordWriter writer(nested);
        VisitRecord(record, writer);
        (*_object)[std::string(name)] = std::move(nested);
    }

    template <class R>
    void Records(std::string_view name, const std::vector<R>& records) {
        if (_text) {
            Name(name);
            *_text += '[';
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i > 0) *_text += ',';
                *_text += '{';
                RecordWriter writer(*_text);
                VisitRecord(records[i], writer);
                *_text += '}';
            }
            *_text += ']';
            return;
        }
        RecordJson array = RecordJson::array();
        for (const R& record : records) {
            RecordJson nested = RecordJson::object();
            RecordWriter writer(nested);
            VisitRecord(record, writer);
            array.push_back(std::move(nested));
        }
        (*_object)[std::string(name)] = std::move(array);
    }

private:
    // `"name":`, after a comma unless it is the first member.
    void Name(std::string_view name);
    void IntegerText(std::string_view name, long long value);

    RecordJson* _object = nullptr;
    std::string* _text = nullptr;
    bool _first = true;
};

}  // namespace TulverminkRemaster::Services::Data
