#pragma once
#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace Engine::SettingsValues {

// The number rules of the settings reader, shared with the read hooks other modules give it.

enum class IntRead { Ok, WrongType, OutOfRange };

// Whole numbers only; 3.0 counts as whole, 3.5 does not.
IntRead ToInt(const nlohmann::ordered_json& j, int& out);
// JSON numbers as float: any number that fits, never a silent infinity.
bool ToFloat(const nlohmann::ordered_json& j, float& out);
// A fixed-size list of numbers, as vectors, colours and curve keys are written.
bool ToFloats(const nlohmann::ordered_json& j, float* out, std::size_t count);

}  // namespace Engine::SettingsValues
