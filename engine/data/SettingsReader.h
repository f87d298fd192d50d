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

    // Run after the visit: warns once for every member of the text that no call asked for.
    void WarnUnknownMembers();

    // Records and logs an error line "<source>: <what>".
    void AddError(std::string_view what);

    bool HasErrors() const { return !_errors.empty(); }
    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    const std::string& SourceName() const { return _source; }

private:
    // The member's value, or null when the text does not have it. Remembers the name as declared.
    const nlohmann::ordered_json* Find(std::string_view name);
    bool ReadEnum(std::string_view name, int& number, int count);
    void MemberError(std::string_view name, std::string_view what);

    std::unique_ptr<nlohmann::ordered_json> _root;
    std::string _source;
    std::vector<std::string> _declared;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

}  // namespace Engine
