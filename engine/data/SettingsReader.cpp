/*
 * Reads the members of a JSON object into typed values and collects each problem as a line of
 * text. A constructor picks the object, and each read then looks its name up in the current frame,
 * checks the JSON value and assigns only if it passes. Nested records and list elements swap in a
 * frame of their own and keep the outer one in the caller's `saved`, so a begin or enter that took
 * effect needs its matching end or leave. The frame also gathers the names asked for, so the
 * unknown-member check must come after the reads.
 */
#include "engine/data/SettingsReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/SettingsValues.h"

namespace Engine {

using Json = nlohmann::ordered_json;

namespace SettingsValues {

bool ToFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is checked while the value is still a double, because converting one beyond
    // float's range is undefined: 1e39 fails here and leaves `out` alone, while 0.1 passes and is
    // merely rounded.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

IntRead ToInt(const Json& j, int& out) {
    // Unsigned values go first because is_number_integer is true for them too. Read as int64,
    // 18446744073709551615 would become -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return IntRead::OutOfRange;
        out = static_cast<int>(u);
        return IntRead::Ok;
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return IntRead::OutOfRange;
        out = static_cast<int>(i);
        return IntRead::Ok;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Wholeness is tested before range, so 3000000000.5 is WrongType while 1e10, which is
        // whole, is OutOfRange.
        if (!std::isfinite(d) || d != std::trunc(d)) return IntRead::WrongType;
        if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) return IntRead::OutOfRange;
        out = static_cast<int>(d);
        return IntRead::Ok;
    }
    return IntRead::WrongType;
}

// A failure at a later element leaves the earlier ones already written to `out`, so the reads
// below pass a local array and build the value only on success.
bool ToFloats(const Json& j, float* out, std::size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!ToFloat(j[i], out[i])) return false;
    return true;
}

}  // namespace SettingsValues

using SettingsValues::IntRead;
using SettingsValues::ToFloat;
using SettingsValues::ToFloats;
using SettingsValues::ToInt;

SettingsReader::SettingsReader(std::string_view text, std::string_view sourceName, bool logging)
    : _logging(logging), _source(sourceName) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value to test
    // instead of a throw.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        AddError("the text is not valid JSON");
        return;
    }
    if (!parsed.is_object()) {
        AddError("the text is not a JSON object");
        return;
    }
    // The early returns above leave _top and the frame's object null; reads then find nothing and
    // change nothing.
    _root = std::make_unique<Json>(std::move(parsed));
    _top = _root.get();
    _frame.object = _top;
}

SettingsReader::SettingsReader(const Json* object, std::string_view sourceName, bool logging)
    : _logging(logging), _source(sourceName) {
    // The caller keeps ownership, so _root stays empty. A null pointer is reported like a value
    // that is not an object.
    if (!object || !object->is_object()) {
        AddError("the text is not a JSON object");
        return;
    }
    _top = object;
    _frame.object = _top;
}

// Defined here because deleting _root needs the complete JSON type, which the header only
// forward-declares.
SettingsReader::~SettingsReader() = default;

void SettingsReader::AddError(std::string_view what) {
    std::string line = _source + ": " + std::string(what);
    if (_logging) Debug::LogError(line);
    _errors.push_back(std::move(line));
}

std::string SettingsReader::Path(std::string_view name) const { return _frame.prefix + std::string(name); }

void SettingsReader::MemberError(std::string_view name, std::string_view what) {
    AddError("member " + Path(name) + " " + std::string(what));
}

void SettingsReader::AddWarning(std::string line) {
    if (_logging) Debug::LogWarning(line);
    _warnings.push_back(std::move(line));
}

void SettingsReader::MemberWarning(std::string_view name, std::string_view what) {
    AddWarning(_source + ": member " + Path(name) + " " + std::string(what));
}

void SettingsReader::Declare(std::string_view name) { _frame.declared.emplace_back(name); }

const Json* SettingsReader::Find(std::string_view name) {
    // A list element is read under its own name, and it is there by construction.
    if (_frame.element) return _frame.element;
    // The name is noted before the lookup, so it counts as known whatever the outcome. Element
    // frames skip this, since BeginList has already declared the list's name in the outer frame.
    _frame.declared.emplace_back(name);
    // Leaving before the strict check keeps unreadable text to its one error, without a "is
    // missing" for each member asked for.
    if (!_frame.object) return nullptr;
    auto it = _frame.object->find(name);
    if (it != _frame.object->end()) return &*it;
    if (_strict) MemberError(name, "is missing");
    return nullptr;
}

void SettingsReader::WarnUnknownMembersOf(const Json& object) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(_frame.declared.begin(), _frame.declared.end(), key) != _frame.declared.end()) continue;
        AddWarning(_source + ": unknown member " + Path(key) + " is ignored");
    }
}

void SettingsReader::WarnUnknownMembers() {
    // The names compared are those of the current frame, so this must run at the top level, after
    // nested frames have been restored.
    if (_top) WarnUnknownMembersOf(*_top);
}

// Lets the shared pointer read stop when the member is absent. Going straight to the record read
// would then record no error in non-strict mode, and the old pointer would be replaced by a
// default-built record.
bool SettingsReader::PeekObject(std::string_view name) {
    // Looks without declaring: the record read that follows declares the member.
    if (_frame.element) {
        if (_frame.element->is_object()) return true;
        MemberError(name, "must be an object");
        return false;
    }
    if (!_frame.object) return false;
    auto it = _frame.object->find(name);
    if (it == _frame.object->end()) {
        if (_strict) {
            _frame.declared.emplace_back(name);
            MemberError(name, "is missing");
        }
        return false;
    }
    if (it->is_object()) return true;
    // On false the caller never reaches the record read that would declare the name, so without
    // this the member would be warned about as unknown on top of its error.
    _frame.declared.emplace_back(name);
    MemberError(name, "must be an object");
    return false;
}

// `saved` is filled only when this returns true, so EndRecord must not follow a false.
bool SettingsReader::BeginRecord(std::string_view name, Frame& saved) {
    const Json* j = Find(name);
    if (!j) return false;
    if (!j->is_object()) {
        MemberError(name, "must be an object");
        return false;
    }
    Frame inner;
    inner.object = j;
    // The path is built while _frame is still the outer one: "Label" under the prefix
    // "_mapAndLabels[1]." gives "_mapAndLabels[1].Label.".
    inner.prefix = Path(name) + ".";
    saved = std::exchange(_frame, std::move(inner));
    return true;
}

// Goes straight to a record frame, with no element frame between. A bad element is reported under
// its label in the outer frame, which stays current, so the caller can move on to the next index.
bool SettingsReader::BeginListedRecord(std::string_view name, const Json& list, std::size_t index, Frame& saved) {
    const Json& element = list[index];
    const std::string label = std::string(name) + "[" + std::to_string(index) + "]";
    if (!element.is_object()) {
        MemberError(label, "must be an object");
        return false;
    }
    Frame inner;
    inner.object = &element;
    inner.prefix = Path(label) + ".";
    saved = std::exchange(_frame, std::move(inner));
    return true;
}

void SettingsReader::EndRecord(Frame& saved) {
    // The warnings come before the restore because they need the inner frame's declared names and
    // prefix.
    WarnUnknownMembersOf(*_frame.object);
    _frame = std::move(saved);
}

// An empty array and a failure both return 0, and only `list` tells them apart. It is non-null for
// the empty array, so the vector read then stores an empty vector; null makes it keep the old
// value.
std::size_t SettingsReader::BeginList(std::string_view name, const Json*& list) {
    list = nullptr;
    const Json* j = Find(name);
    if (!j) return 0;
    if (!j->is_array()) {
        MemberError(name, "must be a list");
        return 0;
    }
    list = j;
    return j->size();
}

// The element frame keeps the outer prefix, because the returned label already carries the list's
// name and index. For a list within a list, `name` is itself a label, so "a[1]" becomes "a[1][0]".
// Until LeaveElement, Find returns this element for whatever name it is given.
std::string SettingsReader::EnterElement(std::string_view name, const Json& list, std::size_t index, Frame& saved) {
    Frame inner;
    inner.element = &list[index];
    inner.prefix = _frame.prefix;
    saved = std::exchange(_frame, std::move(inner));
    return std::string(name) + "[" + std::to_string(index) + "]";
}

void SettingsReader::LeaveElement(Frame& saved) { _frame = std::move(saved); }

void SettingsReader::operator()(std::string_view name, bool& value) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_boolean()) return MemberError(name, "must be true or false");
    value = j->get<bool>();
}

void SettingsReader::operator()(std::string_view name, int& value) {
    const Json* j = Find(name);
    if (!j) return;
    int number = 0;
    switch (ToInt(*j, number)) {
        case IntRead::Ok: value = number; return;
        case IntRead::WrongType: return MemberError(name, "must be a whole number");
        case IntRead::OutOfRange: return MemberError(name, "is out of range");
    }
}

void SettingsReader::operator()(std::string_view name, float& value) {
    const Json* j = Find(name);
    if (!j) return;
    // The type is tested first, so that a failed ToFloat can only mean a number that does not fit.
    if (!j->is_number()) return MemberError(name, "must be a number");
    float f = 0;
    if (!ToFloat(*j, f)) return MemberError(name, "is out of range");
    value = f;
}

void SettingsReader::operator()(std::string_view name, std::string& value) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_string()) return MemberError(name, "must be a string");
    value = j->get<std::string>();
}

void SettingsReader::operator()(std::string_view name, Vector3& value) {
    const Json* j = Find(name);
    if (!j) return;
    float xyz[3];
    if (!ToFloats(*j, xyz, 3)) return MemberError(name, "must be [x, y, z]");
    value = Vector3(xyz[0], xyz[1], xyz[2]);
}

void SettingsReader::operator()(std::string_view name, Color& value) {
    const Json* j = Find(name);
    if (!j) return;
    float rgba[4];
    if (!ToFloats(*j, rgba, 4)) return MemberError(name, "must be [r, g, b, a]");
    value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void SettingsReader::operator()(std::string_view name, AnimationCurve& value) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return MemberError(name, "must be a list of keys [time, value, inTangent, outTangent]");
    // Keys are gathered aside, so one bad key leaves the whole curve as it was. An empty list is
    // accepted and gives a curve built from no keys.
    std::vector<Keyframe> keys;
    keys.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        float k[4];
        if (!ToFloats((*j)[i], k, 4))
            return MemberError(name, "key " + std::to_string(i) + " must be [time, value, inTangent, outTangent]");
        keys.push_back({k[0], k[1], k[2], k[3]});
    }
    value = AnimationCurve(std::move(keys));
}

void SettingsReader::operator()(std::string_view name, AssetReference& value) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_string()) return MemberError(name, "must be a path string");
    std::string path = j->get<std::string>();
    if (!AssetReference::IsSafeRelativePath(path))
        return MemberError(name, "must be a relative path inside the assets folder: \"" + path + "\"");
    value = AssetReference{std::move(path)};
}

// `number` may be overwritten even when this returns false, so the caller must use it only on
// true. With a count of 2, the numbers 0 and 1 pass, while -1 and 2 are out of range.
bool SettingsReader::ReadEnum(std::string_view name, int& number, int count) {
    const Json* j = Find(name);
    if (!j) return false;
    switch (ToInt(*j, number)) {
        case IntRead::Ok: break;
        case IntRead::WrongType: MemberError(name, "must be a whole number"); return false;
        case IntRead::OutOfRange: MemberError(name, "is out of range"); return false;
    }
    if (number < 0 || number >= count) {
        MemberError(name, "is out of range");
        return false;
    }
    return true;
}

}  // namespace Engine
