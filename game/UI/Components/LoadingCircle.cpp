/*
 * Adds a small turn to the object's current rotation each frame, scaled by frame time so the speed
 * does not depend on frame rate.
 */
#include "UI/Components/LoadingCircle.h"

#include "UI/UISettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace TulverminkRemaster::UI {

void LoadingCircle::Update() {
    const UISettings* settings = UISettings::TryInstance();
    if (!settings) return;
    Engine::Transform* t = transform();
    // A speed of 180 and a 0.02 s frame give -3.6 degrees.
    const float degrees = -settings->LeaderBoardCircleSpeed() * Engine::Time::deltaTime();
    t->SetLocalRotation(t->localRotation() * Engine::Quaternion::Euler(0, 0, degrees));
}

}  // namespace TulverminkRemaster::UI
