#pragma once
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/AssetReference.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// An enum stored by its number declares how many values it has, beside the enum, with a function
// found by argument-dependent lookup:  constexpr int EnumValueCount(BuyType) { return 2; }
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumValueCount(e) } -> std::convertible_to<int>;
};

// A type of another module teaches the reader how it is stored with a read hook declared beside
// the type and found by argument-dependent lookup. The hook reads `json` into `value`, or returns
// the member's error ("must be a list of layer names") and leaves it:
//
//     std::optional<std::string> ReadSettingsValue(const nlohmann::ordered_json& json, LayerMask& value);
template <class T>
concept SettingsReadHook = requires(const nlohmann::ordered_json& json, T& value) {
    { ReadSettingsValue(json, value) } -> std::convertible_to<std::optional<std::string>>;
};

class SettingsReader;

// A nested record: a type that lists its stored members with VisitMembers, as a settings asset
// does. It is written as a JSON object inside its parent.
template <class R>
concept SettingsRecord = std::is_class_v<R> && requires(R& r, SettingsReader& v) { r.VisitMembers(v); };

// The one JSON member visitor of the engine and the game: settings assets, component fields in
// templates and the objects of section files are read through it. A type lists its stored members
// with VisitMembers, and each call reads one declared member from the object: a missing member
// leaves the value as constructed; a bad value leaves it too and records an error naming the
// source and the member ("<source>: member _obstacles[2].Type must be a whole number"). Errors go
// to the log at error level, unknown members at warning level. A loader with members of its own
// kind (a path resolved against the template's root, a template to load) reads them with
// ReadMember, under the same names, errors and unknown-member warnings.
//
// Wire records of the backend are read by Services::Data::RecordReader instead (see there).
class SettingsReader {
public:
    // With `logging` off, errors and warnings are only collected, for a caller that reports them in
    // a line of its own.
    SettingsReader(std::string_view text, std::string_view sourceName, bool logging = true);
    // An object already parsed (a part of a larger file), read in place; it must outlive the
    // reader. Taken by address, so that a text never converts to a JSON value on the way in.
    SettingsReader(const nlohmann::ordered_json* object, std::string_view sourceName, bool logging = true);
    ~SettingsReader();
    SettingsReader(const SettingsReader&) = delete;
    SettingsReader& operator=(const SettingsReader&) = delete;

    // False when the text was not a JSON object (the error is already recorded).
    bool IsReadable() const { return _top != nullptr; }

    void operator()(std::string_view name, bool& value);
    void operator()(std::string_view name, int& value);
    void operator()(std::string_view name, float& value);
    void operator()(std::string_view name, std::string& value);
    void operator()(std::string_view name, Vector3& value);
    void operator()(std::string_view name, Color& value);
    void operator()(std::string_view name, AnimationCurve& value);
    void operator()(std::string_view name, AssetReference& value);

    // A type with a read hook of its own module (LayerMask, Ease).
    template <SettingsReadHook T>
    void operator()(std::string_view name, T& value) {
        const nlohmann::ordered_json* j = Find(name);
        if (!j) return;
        T read = value;
        if (std::optional<std::string> error = ReadSettingsValue(*j, read)) return MemberError(name, *error);
        value = std::move(read);
    }

    template <CountedEnum E>
    void operator()(std::string_view name, E& value) {
        int number = 0;
        if (ReadEnum(name, number, static_cast<int>(EnumValueCount(E{})))) value = static_cast<E>(number);
    }

    // A record is read member by member into `value`; errors and unknown members name its path,
    // as in "_mapAndLabels[1].Label.ObstaclesLabel".
    template <SettingsRecord R>
    void operator()(std::string_view name, R& value) {
        Frame saved;
        if (!BeginRecord(name, saved)) return;
        value.VisitMembers(*this);
        EndRecord(saved);
    }

    // A record held by a shared pointer (list entries whose identity matters): always a fresh one.
    template <SettingsRecord R>
    void operator()(std::string_view name, std::shared_ptr<R>& value) {
        if (!PeekObject(name)) return;
        auto record = std::make_shared<R>();
        const std::size_t errorsBefore = _errors.size();
        (*this)(name, *record);
        if (_errors.size() == errorsBefore) value = std::move(record);
    }

    // A list of anything the reader reads (records, ints, strings, ...). Element i is named
    // "<name>[i]". A list with a bad element leaves `value` as it was.
    template <class T>
    void operator()(std::string_view name, std::vector<T>& value) {
        const nlohmann::ordered_json* list = nullptr;
        const std::size_t count = BeginList(name, list);
        if (!list) return;
        std::vector<T> items(count);
        const std::size_t errorsBefore = _errors.size();
        for (std::size_t i = 0; i < count; ++i) {
            Frame saved;
            const std::string label = EnterElement(name, *list, i, saved);
            (*this)(label, items[i]);
            LeaveElement(saved);
        }
        if (_errors.size() == errorsBefore) value = std::move(items);
    }

    // A member read by the caller's own rule, declared like any other: `read(json)` gets the
    // member's value and returns the member's error, or none. A missing member calls nothing (and
    // is an error in strict mode).
    template <class F>
    void ReadMember(std::string_view name, F&& read) {
        const nlohmann::ordered_json* j = Find(name);
        if (!j) return;
        if (std::optional<std::string> error = read(*j)) MemberError(name, *error);
    }

    // Every object of a list member, each read in a record frame of its own by `each(*this)`: its
    // members are named "<name>[i].<member>" and its unknown members warn. An element that is not
    // an object is an error, and the others are still read.
    template <class F>
    void ReadRecordList(std::string_view name, F&& each) {
        const nlohmann::ordered_json* list = nullptr;
        const std::size_t count = BeginList(name, list);
        for (std::size_t i = 0; list && i < count; ++i) {
            Frame saved;
            if (!BeginListedRecord(name, *list, i, saved)) continue;
            each(*this);
            EndRecord(saved);
        }
    }

    // A member the caller reads elsewhere (not warned about as unknown).
    void Declare(std::string_view name);
    // Records and logs "<source>: member <path of name> <what>", at error or warning level.
    void MemberError(std::string_view name, std::string_view what);
    void MemberWarning(std::string_view name, std::string_view what);

    // Strict reading, for texts from outside: every declared member must be present (a missing one
    // is an error naming it). Unknown members still only warn.
    void SetStrict(bool strict) { _strict = strict; }

    // Run after the visit: warns once for every member of the text that no call asked for.
    void WarnUnknownMembers();

    // Records and logs an error line "<source>: <what>".
    void AddError(std::string_view what);

    bool HasErrors() const { return !_errors.empty(); }
    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    const std::string& SourceName() const { return _source; }

private:
    // Where the visit is: the object whose members are read (or one list element, read under the
    // element's name), the path of that object, and the names asked for in it.
    struct Frame {
        const nlohmann::ordered_json* object = nullptr;
        const nlohmann::ordered_json* element = nullptr;
        std::string prefix;
        std::vector<std::string> declared;
    };

    // The member's value, or null when the text does not have it. Remembers the name as declared.
    const nlohmann::ordered_json* Find(std::string_view name);
    bool ReadEnum(std::string_view name, int& number, int count);
    void AddWarning(std::string line);
    std::string Path(std::string_view name) const;
    void WarnUnknownMembersOf(const nlohmann::ordered_json& object);

    bool PeekObject(std::string_view name);
    bool BeginRecord(std::string_view name, Frame& saved);
    bool BeginListedRecord(std::string_view name, const nlohmann::ordered_json& list, std::size_t index,
                           Frame& saved);
    void EndRecord(Frame& saved);
    std::size_t BeginList(std::string_view name, const nlohmann::ordered_json*& list);
    std::string EnterElement(std::string_view name, const nlohmann::ordered_json& list, std::size_t index,
                             Frame& saved);
    void LeaveElement(Frame& saved);

    std::unique_ptr<nlohmann::ordered_json> _root;  // the parsed text, when the reader parsed one
    const nlohmann::ordered_json* _top = nullptr;   // the object read; null when there is none
    Frame _frame;
    bool _strict = false;
    bool _logging = true;
    std::string _source;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

}  // namespace Engine
