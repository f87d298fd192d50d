#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/physics/LayerMask.h"

namespace TulverminkRemaster::General {

// Checks for settings that come from outside the shipped files: the first rule that fails names
// its member and what it must be, as "member _taskCount must be between 0 and 10".
class SettingsRules {
public:
    const std::optional<std::string>& Failure() const { return _failure; }

    void AtLeast(std::string_view member, double value, double min) {
        if (!(value >= min)) Fail(member, "must be at least " + Number(min));
    }
    void Above(std::string_view member, double value, double min) {
        if (!(value > min)) Fail(member, "must be above " + Number(min));
    }
    void Between(std::string_view member, double value, double min, double max) {
        if (!(value >= min && value <= max)) Fail(member, "must be between " + Number(min) + " and " + Number(max));
    }
    void Below(std::string_view member, double value, double max, std::string_view otherName) {
        if (!(value < max)) Fail(member, "must be below " + std::string(otherName));
    }
    void NotAbove(std::string_view member, double value, double max, std::string_view otherName) {
        if (!(value <= max)) Fail(member, "must not be above " + std::string(otherName));
    }
    void NotEmpty(std::string_view member, Engine::LayerMask mask) {
        if (mask.value == 0) Fail(member, "must name at least one layer");
    }
    // A layer name of the layer table.
    void Layer(std::string_view member, const std::string& name);
    void Fail(std::string_view member, std::string_view what) {
        if (!_failure) _failure = "member " + std::string(member) + " " + std::string(what);
    }

private:
    static std::string Number(double value);
    std::optional<std::string> _failure;
};

}  // namespace TulverminkRemaster::General
