#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// A named switch of the renderer, living in the persistent scene. Headless it is only the flag;
// the window renderer reads it (the "VegaShield" feature tints the Player layer while on).
class RenderFeature final : public Component {
public:
    RenderFeature();
    ~RenderFeature() override;

    const std::string& featureName() const { return _name; }
    void SetFeatureName(std::string name) { _name = std::move(name); }

    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }

    // The first live feature of that name, or null.
    static RenderFeature* Find(std::string_view name);
    // Whether a live feature of that name is on.
    static bool IsOn(std::string_view name);

private:
    std::string _name;
    bool _active = false;
};

}  // namespace Engine
