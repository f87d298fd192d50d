#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/AssetReference.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Ease.h"

namespace Engine {

// An enum stored by its number declares how many values it has, beside the enum, with a function
// found by argument-dependent lookup:  constexpr int EnumValueCount(BuyType) { return 2; }
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumValueCount(e) } -> std::convertible_to<int>;
};

class SettingsReader;

// A nested record: a type that lists its stored members with VisitMembers, as a settings asset
// does. It is written as a JSON object inside its parent.
template <class R>
concept SettingsRecord = std::is_class_v<R> && requires(R& r, SettingsReader& v) { r.VisitMembers(v); };

// The visitor a settings type's VisitMembers is run with. Each call reads one declared member
// from the parsed object: a missing member leaves the value as constructed; a bad value leaves
// it too and records an error naming the source and the member. Errors go to the log at error
// level, unknown members at warning level.
class SettingsReader {
public:
    SettingsReader(std::string_view text, std::string_view sourceName);
    ~SettingsReader();
    SettingsReader(const SettingsReader&) = delete;
    SettingsReader& operator=(const SettingsReader&) = delete;

    // False when the text was not a JSON object (the error is already recorded).
    bool IsReadable() const { return _root != nullptr; }

    void operator()(std::string_view name, bool& value);
    void operator()(std::string_view name, int& value);
    void operator()(std::string_view name, float& value);
    void operator()(std::string_view name, std::string& value);
    void operator()(std::string_view name, Vector3& value);
    void operator()(std::string_view name, Color& value);
    void operator()(std::string_view name, AnimationCurve& value);
    void operator()(std::string_view name, AssetReference& value);
    void operator()(std::string_view name, LayerMask& value);
    void operator()(std::string_view name, Ease& value);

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
    void MemberError(std::string_view name, std::string_view what);
    std::string Path(std::string_view name) const;
    void WarnUnknownMembersOf(const nlohmann::ordered_json& object);

    bool PeekObject(std::string_view name);
    bool BeginRecord(std::string_view name, Frame& saved);
    void EndRecord(Frame& saved);
    std::size_t BeginList(std::string_view name, const nlohmann::ordered_json*& list);
    std::string EnterElement(std::string_view name, const nlohmann::ordered_json& list, std::size_t index,
                             Frame& saved);
    void LeaveElement(Frame& saved);

    std::unique_ptr<nlohmann::ordered_json> _root;
    Frame _frame;
    bool _strict = false;
    std::string _source;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

}  // namespace Engine
