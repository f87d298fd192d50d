#include "Autopilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "GlobalStaticData.h"
#include "Scenes/CharacterRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"

namespace TulverminkRemaster::Sim {

namespace {
// A low obstacle's top is under this height (jump over); a bar's bottom is above the other
// (crouch under). Anything else in the lane is a wall.
constexpr float kLowTop = 0.95f;
constexpr float kBarBottom = 1.0f;
constexpr float kHalfLane = 0.5f;
}  // namespace

Autopilot::Autopilot() { _found.reserve(64); }

// Whether a walkable deck lies on top of `b` (a raised way, reached by its ramp).
bool HasDeckOnTop(const std::vector<Engine::Collider*>& found, const Engine::Bounds& b, int wayGround) {
    for (const Engine::Collider* c : found) {
        if (c->layer() != wayGround) continue;
        const Engine::Bounds d = c->bounds();
        if (std::fabs(d.min().y - b.max().y) < 0.05f && d.min().z <= b.min().z + 0.1f && d.max().z >= b.max().z - 0.1f)
            return true;
    }
    return false;
}

Autopilot::Ahead Autopilot::Look(const Scenes::CharacterRig& rig, int lane, float from, float length,
                                 bool deckIsGround) {
    const float laneWidth = GlobalStaticData::Instance()->LaneWidth();
    const float x = laneWidth * static_cast<float>(lane);
    Engine::Bounds box;
    box.center = {x, 1.2f, from + length * 0.5f};
    box.extents = {kHalfLane, 1.1f, length * 0.5f};
    Engine::PhysicsWorld::OverlapBounds(box, _found, Engine::PhysicsWorld::AllLayers, false);
    static const int ground = Engine::LayerTable::NameToLayer("Ground");
    static const int wayGround = Engine::LayerTable::NameToLayer("WayGround");
    Ahead nearest;
    for (Engine::Collider* c : _found) {
        if (c->gameObject() == rig.character || !rig.controller->Blocks(c->layer())) continue;
        const Engine::Bounds b = c->bounds();
        // Walkable things (the road, ramps, raised ways) lie under the knees.
        if (b.max().y <= 0.3f && b.min().y < 0.0f) continue;
        if (c->layer() == ground || c->layer() == wayGround) continue;
        if (deckIsGround && HasDeckOnTop(_found, b, wayGround)) continue;
        Threat t = Threat::Wall;
        if (b.max().y <= kLowTop)
            t = Threat::Low;
        else if (b.min().y >= kBarBottom)
            t = Threat::High;
        const float d = std::max(0.0f, b.min().z - from);
        if (nearest.threat == Threat::None || d < nearest.distance ||
            (d == nearest.distance && t == Threat::Wall)) {
            nearest.threat = t;
            nearest.distance = d;
        }
    }
    return nearest;
}

bool Autopilot::Decide(const Scenes::CharacterRig& rig, SimAction& action) {
    using Gameplay::Character::CharacterMovementAbstract;
    if (_cooldownFrames > 0) --_cooldownFrames;
    if (_laneCooldownFrames > 0) --_laneCooldownFrames;
    const CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance();
    if (!mover || rig.manager->CharacterDead() || mover->IsJumping()) return false;
    const auto* ramp = Gameplay::GameSpeedMultiplierCalculator::Instance();
    const float speed = Gameplay::Character::CharacterSettings::Instance()->MoveSpeed() *
                        (ramp ? ramp->GameSpeedMultiplier() : 1.0f);
    const float z = rig.character->transform()->position().z;
    const int lane = rig.manager->CurrentLane();

    // Low and high obstacles close ahead: jump or crouch.
    const Ahead near = Look(rig, lane, z, speed * 0.3f + 1.5f, true);
    if (_cooldownFrames == 0 && near.threat == Threat::Low && near.distance < speed * 0.2f + 0.6f) {
        action = SimAction::Jump;
        _cooldownFrames = 10;
        return true;
    }
    if (_cooldownFrames == 0 && near.threat == Threat::High && near.distance < speed * 0.12f + 0.8f &&
        !mover->IsCrouching()) {
        action = SimAction::Crouch;
        _cooldownFrames = 5;
        return true;
    }

    // A wall further ahead: change early to a lane that is clear beside the character now and
    // stays clear for longer.
    // Not while a jump or crouch is due here, or while crouching: a lane change ends a crouch.
    const bool dueHere = near.threat == Threat::Low || near.threat == Threat::High;
    if (_laneCooldownFrames > 0 || mover->IsCrouching() || dueHere) return false;
    const float look = speed * 1.2f + 4.0f;
    const Ahead here = Look(rig, lane, z, look, true);
    if (here.threat != Threat::Wall) return false;
    float bestClear = here.distance + 3.0f;
    int bestLane = lane;
    for (int side : {-1, 1}) {
        const int next = lane + side;
        if (next < -1 || next > 1) continue;
        // Beside the character, a raised deck is a wall too: it cannot be stepped onto sideways.
        // A wall there during the switch is in the way; so is a low or high obstacle reached before
        // the character could jump or crouch for it.
        const Ahead beside = Look(rig, next, z - 1.5f, speed * 0.3f + 3.0f, false);
        if (beside.threat == Threat::Wall) continue;
        const Ahead arrival = Look(rig, next, z - 1.0f, speed * 0.3f + 2.0f, false);
        if (arrival.threat != Threat::None) continue;
        const Ahead there = Look(rig, next, z, look + 6.0f, true);
        const float clear = there.threat != Threat::Wall ? 1e9f : there.distance;
        if (clear > bestClear) {
            bestClear = clear;
            bestLane = next;
        }
    }
    if (bestLane == lane) return false;
    action = bestLane < lane ? SimAction::Left : SimAction::Right;
    _laneCooldownFrames = 16;  // let the lane change finish before choosing again
    return true;
}

}  // namespace TulverminkRemaster::Sim
