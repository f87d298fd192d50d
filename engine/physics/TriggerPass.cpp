/*
 * Finds where character controllers begin to overlap triggers and reports each beginning to the
 * components on the controller's object. PhysicsWorld announces colliders through Entered and
 * Left; Run then takes each controller in turn, gets candidates from OverlapBounds and confirms
 * them with OverlapsNow. New overlaps are queued first and reported afterwards, because handlers
 * may change the world. The pairs kept in the shared State separate a new overlap from a lasting
 * one.
 */
#include "engine/physics/TriggerPass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// Being in the list means the enter has been dealt with; no second one is sent until the pair is
// erased.
struct Pair {
    CharacterController* controller = nullptr;
    Collider* other = nullptr;
    ObjectHandle otherHandle;
    std::uint32_t pass = 0;  // the last pass that saw the overlap
};

// An overlap waiting to be reported. The handles tell whether both sides still live before the
// pointers are used.
struct Enter {
    CharacterController* controller = nullptr;
    ObjectHandle controllerHandle;
    Collider* other = nullptr;
    ObjectHandle otherHandle;
};

struct Target {
    Component* component = nullptr;
    ObjectHandle handle;
};

struct State {
    std::vector<CharacterController*> controllers;  // in the order they entered the world
    std::vector<CharacterController*> snapshot;
    std::vector<ObjectHandle> snapshotHandles;
    std::vector<Pair> pairs;
    std::vector<Collider*> found;
    std::vector<Enter> enters;
    std::vector<Target> targets;
    std::uint32_t pass = 0;
    bool running = false;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

// By handle as well: a collider made where a destroyed one lived is a new partner.
Pair* FindPair(State& s, const CharacterController* controller, const Collider* other) {
    for (Pair& p : s.pairs)
        if (p.controller == controller && p.other == other && p.otherHandle == other->GetHandle()) return &p;
    return nullptr;
}

}  // namespace

void TriggerPass::Entered(Collider& collider) {
    auto* controller = Detail::CastComponent<CharacterController>(&collider);
    if (!controller) return;
    State& s = TheState();
    if (s.controllers.empty()) {
        s.controllers.reserve(4);
        s.snapshot.reserve(4);
        s.snapshotHandles.reserve(4);
        s.pairs.reserve(32);
        s.found.reserve(32);
        s.enters.reserve(16);
        s.targets.reserve(16);
    }
    s.controllers.push_back(controller);
    Application::AddPhaseHook(FramePhase::Triggers, &TriggerPass::Run);
    Application::AddResetHook(ResetStage::Physics, &TriggerPass::ResetForTests);
}

// Called for colliders of every kind, so it clears both sides of a pair. It may run from inside a
// handler; Run keeps no pointer into `pairs` across handler calls.
void TriggerPass::Left(Collider& collider) {
    State& s = TheState();
    std::erase(s.controllers, &collider);
    std::erase_if(s.pairs, [&](const Pair& p) { return p.other == &collider || p.controller == &collider; });
}

void TriggerPass::Run() {
    State& s = TheState();
    // A handler that calls Run again is turned away here, since the outer pass is still walking
    // the shared buffers.
    if (s.running || s.controllers.empty()) {
        if (!s.running) s.pairs.clear();
        return;
    }
    s.running = true;
    // Stamps the pairs seen in this pass. A pair stamped 7 that pass 8 does not see is erased at
    // its end, so a later overlap is reported again.
    const std::uint32_t pass = ++s.pass;
    // Handlers may add or remove controllers; this pass looks at the ones there at its start.
    s.snapshot.assign(s.controllers.begin(), s.controllers.end());
    s.snapshotHandles.clear();
    for (CharacterController* c : s.snapshot) s.snapshotHandles.push_back(c->GetHandle());

    for (std::size_t i = 0; i < s.snapshot.size(); ++i) {
        CharacterController* controller = s.snapshot[i];
        if (!Object::IsAlive(s.snapshotHandles[i]) || !controller->isInWorld()) continue;
        PhysicsWorld::OverlapBounds(controller->bounds(), s.found, LayerTable::OverlapMask(controller->layer()), true);
        s.enters.clear();
        for (Collider* other : s.found) {
            if (!OverlapsNow(*controller, *other)) continue;
            if (Pair* p = FindPair(s, controller, other)) {
                p->pass = pass;
                continue;
            }
            // Queued and not reported yet, so no handler runs while `found` is being walked.
            s.enters.push_back({controller, controller->GetHandle(), other, other->GetHandle()});
        }
        for (const Enter& e : s.enters) {
            // The handlers of an earlier enter may have moved, parked or switched off either side.
            if (!Object::IsAlive(e.controllerHandle) || !Object::IsAlive(e.otherHandle)) continue;
            // OverlapsNow does not sync by itself, so moves made by earlier handlers must be
            // brought in before the overlap is tested again.
            PhysicsWorld::Sync();
            if (!OverlapsNow(*e.controller, *e.other) || FindPair(s, e.controller, e.other)) continue;
            // Recorded before the handlers run: if one of them takes the other collider out of the
            // world, Left finds the pair and erases it.
            s.pairs.push_back({e.controller, e.other, e.otherHandle, pass});
            // Copied with handles because a handler may add or remove components while the
            // object's list is being gone through.
            s.targets.clear();
            const GameObject* go = e.controller->gameObject();
            for (std::size_t k = 0; k < go->ComponentCount(); ++k) {
                Component* c = go->ComponentAt(k);
                s.targets.push_back({c, c->GetHandle()});
            }
            for (const Target& t : s.targets) {
                if (!Object::IsAlive(t.handle) || !t.component->isActiveAndEnabled()) continue;
                InvokeGuarded([&] { t.component->OnTriggerEnter(*e.other); });
            }
        }
    }
    // Pairs this pass did not see have separated.
    std::erase_if(s.pairs, [&](const Pair& p) { return p.pass != pass || !Object::IsAlive(p.otherHandle); });
    s.running = false;
}

// Tests the present state, with the cheap checks before the exact capsule test. The contact is
// filled in but not used; just the yes or no matters.
bool TriggerPass::OverlapsNow(CharacterController& controller, Collider& other) {
    if (!controller.isInWorld() || !other.isInWorld() || !other.isTrigger() || &other == &controller) return false;
    if (!LayerTable::Overlaps(controller.layer(), other.layer())) return false;
    if (other.transform()->IsChildOf(controller.transform())) return false;
    const CharacterController::Capsule capsule = controller.CurrentCapsule();
    CapsuleContact contact;
    return other.WorldShapeCapsuleContact(capsule.bottom, capsule.top, capsule.radius, contact);
}

int TriggerPass::PairCount() { return static_cast<int>(TheState().pairs.size()); }

// The pass counter runs on, which is harmless: with no pairs left there is no old stamp to compare
// with it.
void TriggerPass::ResetForTests() {
    State& s = TheState();
    s.controllers.clear();
    s.snapshot.clear();
    s.snapshotHandles.clear();
    s.pairs.clear();
    s.found.clear();
    s.enters.clear();
    s.targets.clear();
    s.running = false;
}

}  // namespace Engine
