#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

enum class RecordTextStatus {
    Read,        // the text held a record
    Empty,       // an empty text (or a bare null): no record, and no fault
    Unreadable,  // not JSON, not an object, or a member of the wrong type or range
};

template <class T>
struct RecordTextResult {
    RecordTextStatus status = RecordTextStatus::Empty;
    std::optional<T> record;  // set exactly when status is Read
};

// The one JSON text form of every stored and wire record. Untrusted text goes in; no exception
// comes out, and nothing of the text is quoted anywhere, since it can hold the token.
class RecordText {
public:
    template <class T>
    static std::string Write(const T& record) {
        RecordJson object = RecordJson::object();
        RecordWriter writer(object);
        VisitRecord(record, writer);
        // Bytes that are not UTF-8 cannot be JSON; they become U+FFFD rather than an exception.
        return object.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    }

    // The same text as Write, into `out` (replacing what it held), built without a document so a
    // reused buffer makes it allocation-free.
    template <class T>
    static void WriteTo(std::string& out, const T& record) {
        out.clear();
        out += '{';
        RecordWriter writer(out);
        VisitRecord(record, writer);
        out += '}';
    }

    template <class T>
    static RecordTextResult<T> Read(std::string_view text) {
        RecordTextResult<T> result;
        if (text.empty()) return result;
        const RecordJson json = RecordJson::parse(text, nullptr, false);
        if (json.is_null()) return result;
        result.status = RecordTextStatus::Unreadable;
        if (!json.is_object()) return result;  // also a text that did not parse
        RecordReader reader(json);
        T record;
        VisitRecord(record, reader);
        if (!reader.Ok()) return result;
        result.status = RecordTextStatus::Read;
        result.record = std::move(record);
        return result;
    }
};

}  // namespace TulverminkRemaster::Services::Data
