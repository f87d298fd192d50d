/*
 * Writes each member either into a JSON document or straight onto a text, depending on which
 * constructor made the writer. On the text path Name runs before every value and places the comma
 * between members, so the value code only separates list elements.
 */
#include "Services/Player/Data/RecordWriter.h"

#include "engine/storage/JsonText.h"

namespace TulverminkRemaster::Services::Data {

namespace {
// Bytes that are not UTF-8 cannot be JSON; they become U+FFFD rather than an exception, by the
// library's own rules.
void AppendStringText(std::string& text, std::string_view value) {
    // The fallback appends a complete quoted string, so it relies on a refused AppendString
    // leaving the text unchanged.
    if (!Engine::JsonText::AppendString(text, value))
        text += RecordJson(std::string(value)).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}
}  // namespace

void RecordWriter::Name(std::string_view name) {
    // The flag belongs to the writer, not to the text: a nested record gets a new writer and so
    // starts without a comma.
    if (!_first) *_text += ',';
    _first = false;
    AppendStringText(*_text, name);
    *_text += ':';
}

// For the text path only: it uses _text without a check, which Int and Long make first.
void RecordWriter::IntegerText(std::string_view name, long long value) {
    Name(name);
    Engine::JsonText::AppendInt(*_text, value);
}

void RecordWriter::String(std::string_view name, const std::string& value) {
    if (_text) {
        Name(name);
        AppendStringText(*_text, value);
        return;
    }
    (*_object)[std::string(name)] = value;
}

void RecordWriter::ItemIDs(std::string_view name, const std::vector<NonConsumableItemID>& values) {
    if (_text) {
        Name(name);
        *_text += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) *_text += ',';
            Engine::JsonText::AppendInt(*_text, static_cast<int>(values[i]));
        }
        *_text += ']';
        return;
    }
    RecordJson array = RecordJson::array();
    for (NonConsumableItemID id : values) array.push_back(static_cast<int>(id));
    (*_object)[std::string(name)] = std::move(array);
}

void RecordWriter::ItemIDs(std::string_view name, const std::optional<std::vector<NonConsumableItemID>>& values) {
    // An absent list is written as [], so reading it back gives an empty list that is present.
    static const std::vector<NonConsumableItemID> kNone;
    ItemIDs(name, values ? *values : kNone);
}

}  // namespace TulverminkRemaster::Services::Data
