#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// A named switch of the renderer, living in the persistent scene. While on, it can tint the
// renderers under a layer and draw them once more as a translucent shell (the "VegaShield"
// feature shells the Player layer).
class RenderFeature final : public Component {
public:
    RenderFeature();
    ~RenderFeature() override;

    const std::string& featureName() const { return _name; }
    void SetFeatureName(std::string name) { _name = std::move(name); }

    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }

    // While on, renderers on objects of `layer` (or below such an object) draw mixed toward
    // `color` by `amount`. A layer of -1 tints nothing.
    void SetTint(int layer, Color color, float amount) {
        _tintLayer = layer;
        _tintColor = color;
        _tintAmount = amount;
    }
    int tintLayer() const { return _tintLayer; }
    Color tintColor() const { return _tintColor; }
    float tintAmount() const { return _tintAmount; }

    // While on, every renderer on an object of `layer` (or below one) is drawn a second time in
    // `color` (meant to be translucent), scaled by `scale` about the object's centre. A layer of
    // -1 draws no shell.
    void SetShell(int layer, Color color, float scale) {
        _shellLayer = layer;
        _shellColor = color;
        _shellScale = scale;
    }
    int shellLayer() const { return _shellLayer; }
    Color shellColor() const { return _shellColor; }
    float shellScale() const { return _shellScale; }

    // Every live feature, in creation order.
    static const std::vector<RenderFeature*>& All();

    // The first live feature of that name, or null.
    static RenderFeature* Find(std::string_view name);
    // Whether a live feature of that name is on.
    static bool IsOn(std::string_view name);

private:
    std::string _name;
    bool _active = false;
    int _tintLayer = -1;
    Color _tintColor{1, 1, 1, 1};
    float _tintAmount = 0;
    int _shellLayer = -1;
    Color _shellColor{1, 1, 1, 0.5f};
    float _shellScale = 1;
};

}  // namespace Engine
