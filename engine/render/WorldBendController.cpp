/*
 * Lists controllers from construction to destruction and joins the offsets of the first usable one
 * with the curvatures of the current RenderSettings.
 */
#include "engine/render/WorldBendController.h"

#include "engine/core/GameObject.h"
#include "engine/render/InstanceList.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

WorldBendController::WorldBendController() { InstanceList<WorldBendController>::Add(this); }

WorldBendController::~WorldBendController() { InstanceList<WorldBendController>::Remove(this); }

const std::vector<WorldBendController*>& WorldBendController::All() { return InstanceList<WorldBendController>::All(); }

WorldBend WorldBendController::Bend() const {
    const RenderSettings& s = RenderSettings::Current();
    return {_verticalOffset, _horizontalOffset, s.verticalBendCurvature(), s.horizontalBendCurvature()};
}

WorldBend WorldBendController::Current() {
    // The constructor already lists a controller, so one may be met here without a game object; it
    // is passed over before its enabled state is asked.
    for (const WorldBendController* c : All())
        if (c->gameObject() && c->isActiveAndEnabled()) return c->Bend();
    return WorldBend::None();
}

}  // namespace Engine
