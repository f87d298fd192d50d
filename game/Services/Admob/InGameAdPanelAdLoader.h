#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Services {

// Places a copy of the ad panel object the start-up loaded under its slot when the scene starts;
// nothing when the load has not ended by then.
class InGameAdPanelAdLoader final : public Engine::Component {
public:
    void SetAdPanelTransform(Engine::Transform* slot) { _adPanelTransform = Engine::Ref<Engine::Transform>(slot); }
    Engine::Transform* AdPanelTransform() const { return _adPanelTransform.Get(); }

    void Start() override;

private:
    Engine::Ref<Engine::Transform> _adPanelTransform;
};

}  // namespace TulverminkRemaster::Services
