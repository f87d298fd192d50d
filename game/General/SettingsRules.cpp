/*
 * Supplies the layer check, which goes through the engine's layer table, and the number text that
 * the range rules put into their messages.
 */
#include "General/SettingsRules.h"

#include <cmath>

#include "engine/physics/LayerTable.h"

namespace TulverminkRemaster::General {

void SettingsRules::Layer(std::string_view member, const std::string& name) {
    if (Engine::LayerTable::NameToLayer(name) < 0) Fail(member, "must name a layer");
}

std::string SettingsRules::Number(double value) {
    if (value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace TulverminkRemaster::General
