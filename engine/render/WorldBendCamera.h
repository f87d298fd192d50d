#pragma once
#include "engine/core/Component.h"

namespace Engine {

// The bend's own camera setting. The run keeps its field of view equal to the gameplay camera's;
// the projection itself uses Camera::fieldOfView.
class WorldBendCamera final : public Component {
public:
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

private:
    float _fieldOfView = 60.0f;
};

}  // namespace Engine
