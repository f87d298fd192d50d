#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/WorldBend.h"

namespace Engine {

// Where the world starts to bend: the run sets both offsets to the feet's z every frame. The
// curvatures come from RenderSettings. With no active controller (the menu) nothing bends.
class WorldBendController final : public Component {
public:
    WorldBendController();
    ~WorldBendController() override;

    float verticalOffset() const { return _verticalOffset; }
    void SetVerticalOffset(float z) { _verticalOffset = z; }
    float horizontalOffset() const { return _horizontalOffset; }
    void SetHorizontalOffset(float z) { _horizontalOffset = z; }

    // This controller's bend with the curvatures of the current RenderSettings.
    WorldBend Bend() const;
    Vector3 BendPoint(Vector3 world) const { return Bend().BendPoint(world); }

    // The bend the renderer uses this frame: the first active and enabled controller in creation
    // order, or none.
    static WorldBend Current();
    static const std::vector<WorldBendController*>& All();

private:
    float _verticalOffset = 0.0f;
    float _horizontalOffset = 0.0f;
};

}  // namespace Engine
