#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Template.h"

namespace Engine {

// Turns the text of a template file into its recipe:
//
//     { "name": "Barrier", "layer": "Obstacle", "position": [0, 0, 0], "rotation": [0, 90, 0],
//       "scale": [1, 1, 1], "components": [ { "type": "Obstacle", "_poolSize": 12 } ],
//       "children": [ { "name": "Visuals", ... } ] }
//
// Every member is optional. A component may also say "enabled": false. Errors name the file and the
// member ("children[1].layer"); warnings name members nobody reads. Nothing thrown escapes.
class TemplateParser {
public:
    // Null, with every error logged, when the text is not a valid template.
    static std::unique_ptr<Template> Parse(std::string_view text, const std::string& path, std::uint32_t id);
};

}  // namespace Engine
