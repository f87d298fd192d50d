/*
 * Drives a character through sphere colliders and checks when, in what order and to whom trigger
 * enters are delivered. The tests place objects with Character() and Coin(), run frames with
 * Step(), and then compare two things: the lines that Journal components wrote into the fixture's
 * shared vector, and TriggerPass::PairCount(). An enter marks the start of an overlap, so a second
 * one for the same two colliders needs the pair to drop out of the count first. Tests that loop
 * over rows reset the application and clear the vector before building each row's objects, because
 * both outlive a row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerPass.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// Far below and behind the track, beyond the reach of every collider placed here. Moving a coin to
// it ends the overlap while the coin stays active and enabled.
const Vector3 kPark{0, -100, -10000};
using Names = std::vector<std::string>;

int Layer(const char* name) { return LayerTable::NameToLayer(name); }

// Writes what happens, in order, into a shared journal.
class Journal : public Component {
public:
    // Not owned. The callbacks write through it without a check, so it has to be set before the
    // first frame runs; Listen() does that.
    std::vector<std::string>* lines = nullptr;
    std::string tag;
    // Optional. It runs after the enter line is written, so a handler that throws still leaves its
    // line in the journal.
    std::function<void(Collider&)> onEnter;
    void Update() override { lines->push_back(tag + " update"); }
    void LateUpdate() override { lines->push_back(tag + " late"); }
    void OnTriggerEnter(Collider& other) override {
        lines->push_back(tag + " enter " + other.gameObject()->name());
        if (onEnter) onEnter(other);
    }
};

class TriggerPassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
    // The character's own listener is added here, before any a test adds, so it is called first
    // and stays at index 0 among the object's Journal components. The listener member follows the
    // latest character created.
    CharacterController* Character(Vector3 position) {
        GameObject* go = GameObject::Create("Character");
        go->SetLayer(Layer("Player"));
        go->transform()->SetPosition(position);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetRadius(0.35f);
        cc->SetHeight(1.6f);
        // Half the height, so the controller stands on the object's position and spans y 0 to 1.6.
        // Coins at y 0.8 are level with its middle.
        cc->SetCenter({0, 0.8f, 0});
        listener = Listen(go, "character");
        return cc;
    }
    Journal* Listen(GameObject* go, const char* tag) {
        auto* j = go->AddComponent<Journal>();
        j->lines = &journal;
        j->tag = tag;
        return j;
    }
    // Makes any sphere the tests need, since layer and trigger flag are parameters. With radius
    // 0.5 against the controller's 0.35, a sphere at mid height overlaps while it is less than
    // 0.85 away along the track: 0.2 is an overlap, 1.5 is not.
    static SphereCollider* Coin(const char* name, Vector3 position, int layer, bool trigger = true) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // The enter lines of the journal, without the per-frame ones.
    Names Enters() const {
        Names out;
        for (const std::string& line : journal)
            if (line.find(" enter ") != std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<std::string> journal;
    Journal* listener = nullptr;
};

// Every row makes the same journey: arrive at the coin, separate in its own way, rejoin. Two
// enters are expected in total, however the separation came about.
TEST_F(TriggerPassTest, OneEnterPerOverlapArmedAgainOnceThePairSeparates) {
    struct Row {
        const char* name;
        std::function<void(CharacterController*, SphereCollider*)> separate, rejoin;
    };
    // Five units from the character's start, well outside the 0.85 reach, so the first two frames
    // must stay free of enters.
    const Vector3 at{0, 0.8f, 5};
    const std::vector<Row> rows = {
        {"the character runs away and back",
         [](CharacterController* cc, SphereCollider*) { cc->transform()->SetPosition({0, 0, 9}); },
         [](CharacterController* cc, SphereCollider*) { cc->transform()->SetPosition({0, 0, 5}); }},
        {"the coin is parked and taken again",
         [](CharacterController*, SphereCollider* coin) { coin->transform()->SetPosition(kPark); },
         [&](CharacterController*, SphereCollider* coin) { coin->transform()->SetPosition(at); }},
        {"the coin's collider is switched off and on",
         [](CharacterController*, SphereCollider* coin) { coin->SetEnabled(false); },
         [](CharacterController*, SphereCollider* coin) { coin->SetEnabled(true); }},
        {"the coin's object is deactivated and activated",
         [](CharacterController*, SphereCollider* coin) { coin->gameObject()->SetActive(false); },
         [](CharacterController*, SphereCollider* coin) { coin->gameObject()->SetActive(true); }},
        {"the character's controller is switched off and on",
         [](CharacterController* cc, SphereCollider*) { cc->SetEnabled(false); },
         [](CharacterController* cc, SphereCollider*) { cc->SetEnabled(true); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The pair counts of 1 and 0 below hold only if the previous row's character and coin are
        // gone.
        Application::ResetForTests();
        journal.clear();
        CharacterController* cc = Character({0, 0, 0});
        SphereCollider* coin = Coin("Coin", at, Layer("Coin"));
        // Writes into the same vector as the character's listener, so an enter delivered to the
        // coin's side would add a "coin enter" line and fail the comparisons.
        Journal* coinSide = Listen(coin->gameObject(), "coin");
        Step(2);
        EXPECT_EQ(Enters(), Names{});
        cc->transform()->SetPosition({0, 0, 5});
        // Five frames inside the overlap still give a single enter.
        Step(5);
        EXPECT_EQ(Enters(), Names{"character enter Coin"});
        EXPECT_EQ(TriggerPass::PairCount(), 1);
        row.separate(cc, coin);
        Step(2);
        // The pair has to be dropped here; while it stands, rejoining would count as the same
        // overlap and bring no second enter.
        EXPECT_EQ(TriggerPass::PairCount(), 0);
        row.rejoin(cc, coin);
        Step(3);
        // Only the character's object hears of it.
        EXPECT_EQ(Enters(), (Names{"character enter Coin", "character enter Coin"}));
        EXPECT_EQ(TriggerPass::PairCount(), 1);
        EXPECT_NE(coinSide, nullptr);
    }
}

TEST_F(TriggerPassTest, EntersComeBetweenUpdateAndLateUpdate) {
    struct Pusher : Component {
        CharacterController* cc = nullptr;
        void Update() override { cc->Move({0, 0, 1}); }
    };
    CharacterController* cc = Character({0, 0, 0});
    Listen(cc->gameObject(), "peer");
    cc->gameObject()->AddComponent<Pusher>()->cc = cc;
    // Out of reach at the start (1.5 away), within reach after the push of 1 (0.5 away). The enter
    // can therefore only come from a pass that runs after Update.
    Coin("Coin", {0, 0.8f, 1.5f}, Layer("Coin"));
    // Moved in this frame's Update, entered in this frame's trigger pass.
    Step();
    // Within each phase the listeners are called in the order they were added. The Pusher writes
    // no line.
    EXPECT_EQ(journal, (Names{"character update", "peer update", "character enter Coin", "peer enter Coin",
                              "character late", "peer late"}));
}

TEST_F(TriggerPassTest, DestroyedCollidersAreForgotten) {
    CharacterController* cc = Character({0, 0, 5});
    SphereCollider* coin = Coin("Coin", {0, 0.8f, 5}, Layer("Coin"));
    Coin("Gem", {0, 0.4f, 5.2f}, Layer("Coin"));
    Step();
    EXPECT_EQ(TriggerPass::PairCount(), 2);
    // The object goes away during the next Step(), and its pair with it; the pair with the gem
    // stays.
    Destroy(coin->gameObject());
    Step();
    EXPECT_EQ(TriggerPass::PairCount(), 1);
    // A new coin in the old one's place is a new overlap.
    Coin("Coin", {0, 0.8f, 5}, Layer("Coin"));
    Step();
    // Pairs belong to colliders, not to names or places: the second "Coin" line comes from the new
    // object, while the gem, overlapped throughout, is not entered again.
    EXPECT_EQ(Enters(), (Names{"character enter Coin", "character enter Gem", "character enter Coin"}));
    // Two pairs stand at this point, the gem's and the new coin's. Losing the character has to end
    // both.
    Destroy(cc->gameObject());
    Step();
    EXPECT_EQ(TriggerPass::PairCount(), 0);
}

// An enter depends on the two layers, on the trigger flag and on the sphere not belonging to the
// character's own hierarchy. The controller's masks change nothing in either direction: an
// excluded coin still enters, included scenery still does not.
TEST_F(TriggerPassTest, TriggersFollowTheOverlapMatrixNotTheControllerMasks) {
    const int coin = Layer("Coin"), pickUp = Layer("PickUp"), scenery = Layer("Scenery"),
              obstacle = Layer("Obstacle");
    struct Row {
        const char* name;
        int layer;
        bool trigger;
        LayerMask include, exclude;
        bool onChild;
        bool enters;
    };
    const std::vector<Row> rows = {
        {"a coin", coin, true, {}, {}, false, true},
        {"a coin while coins are excluded", coin, true, {}, LayerMask::Only(coin), false, true},
        {"a pick-up while everything is excluded", pickUp, true, {}, LayerMask::Everything(), false, true},
        {"scenery, even when included", scenery, true, LayerMask::Only(scenery), {}, false, false},
        {"an obstacle trigger: the matrix has solid contact only", obstacle, true, {}, {}, false, false},
        {"a solid collider on the coin layer", coin, false, {}, {}, false, false},
        {"a coin carried by the character", coin, true, {}, {}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        journal.clear();
        CharacterController* cc = Character({0, 0, 0});
        cc->SetIncludeLayers(row.include);
        cc->SetExcludeLayers(row.exclude);
        // Only 0.3 away, so it overlaps in every row and a missing enter is due to the filtering,
        // not to distance.
        SphereCollider* other = Coin("Other", {0, 0.8f, 0.3f}, row.layer, row.trigger);
        // The character stands unrotated at the origin, so the sphere keeps its overlapping place
        // as a child.
        if (row.onChild) other->transform()->SetParent(cc->transform());
        Step(3);
        EXPECT_EQ(Enters(), row.enters ? Names{"character enter Other"} : Names{});
    }
}

// A handler may change the world in the middle of a pass. An enter already under way still reaches
// the object's remaining enabled listeners, even if the coin is parked meanwhile. A pair whose
// turn has not come is dropped if it no longer overlaps, and enters later when it does. An
// exception is logged and the pass carries on.
TEST_F(TriggerPassTest, EnterHandlersMayParkSwitchOffMoveOrThrow) {
    struct Row {
        const char* name;
        // Runs in the character's handler of the first enter of the pass.
        std::function<void(CharacterController*, Collider& entered, SphereCollider* second)> act;
        // Enters of the frame in which the character arrives between the two coins.
        Names firstPass;
        Names afterRejoin;  // after the second coin (parked, moved or switched off) is back
        int errors;
    };
    const std::vector<Row> rows = {
        {"nothing", [](CharacterController*, Collider&, SphereCollider*) {},
         {"character enter A", "peer enter A", "character enter B", "peer enter B"}, {}, 0},
        {"parks the coin it entered",
         [](CharacterController*, Collider& entered, SphereCollider*) { entered.transform()->SetPosition(kPark); },
         {"character enter A", "peer enter A", "character enter B", "peer enter B"}, {}, 0},
        {"deactivates the coin whose enter is next",
         [](CharacterController*, Collider&, SphereCollider* second) { second->gameObject()->SetActive(false); },
         {"character enter A", "peer enter A"}, {"character enter B", "peer enter B"}, 0},
        {"parks the coin whose enter is next",
         [](CharacterController*, Collider&, SphereCollider* second) { second->transform()->SetPosition(kPark); },
         {"character enter A", "peer enter A"}, {"character enter B", "peer enter B"}, 0},
        {"moves the character away",
         [](CharacterController* cc, Collider&, SphereCollider*) { cc->transform()->SetPosition({0, 0, 50}); },
         {"character enter A", "peer enter A"},
         {"character enter A", "peer enter A", "character enter B", "peer enter B"}, 0},
        {"excludes every layer from the controller",
         [](CharacterController* cc, Collider&, SphereCollider*) { cc->SetExcludeLayers(LayerMask::Everything()); },
         {"character enter A", "peer enter A", "character enter B", "peer enter B"}, {}, 0},
        {"switches the peer off",
         [](CharacterController* cc, Collider&, SphereCollider*) {
             // Index 1 is the peer, because Character() adds its own listener first. Switched off
             // during A's enter, the peer misses that one as well as B's.
             cc->gameObject()->GetComponents<Journal>()[1]->SetEnabled(false);
         },
         {"character enter A", "character enter B"}, {}, 0},
        {"throws",
         [](CharacterController*, Collider&, SphereCollider*) { throw std::runtime_error("enter handler failed"); },
         {"character enter A", "peer enter A", "character enter B", "peer enter B"}, {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        journal.clear();
        // Errors are counted per row, so those of an earlier row must not remain.
        log.Clear();
        CharacterController* cc = Character({0, 0, 0});
        Listen(cc->gameObject(), "peer");
        // Both reached by the same pass; A is nearer along the track, so it comes first.
        Coin("A", {0, 0.8f, 4.8f}, Layer("Coin"));
        SphereCollider* b = Coin("B", {0, 0.8f, 5.2f}, Layer("Coin"));
        bool acted = false;
        listener->onEnter = [&](Collider& other) {
            if (acted) return;
            // Set before acting, so that an act that throws counts as done too. Without this guard
            // the throwing row would throw again on B and log two errors instead of one.
            acted = true;
            row.act(cc, other, b);
        };
        Step();
        // Puts the character 0.2 from both coins in one jump, which makes both pairs new in the
        // same pass.
        cc->transform()->SetPosition({0, 0, 5});
        Step();
        EXPECT_EQ(Enters(), row.firstPass);
        EXPECT_EQ(log.Count(LogLevel::Error), row.errors);
        if (row.errors) {
            EXPECT_EQ(log.Count("enter handler failed"), 1);
        }
        journal.clear();
        // Needed for the rejoin lines that name the peer. Switching a listener back on does not
        // replay the enters it missed.
        cc->gameObject()->GetComponents<Journal>()[1]->SetEnabled(true);
        Step(2);
        EXPECT_EQ(Enters(), Names{}) << "no enter while the pairs stand";
        // Undoes what a row may have done to B or the character; where nothing was changed the
        // pairs still stand and no enter follows. A is not brought back, so the row that parks it
        // expects none. After the character was moved away, both pairs are new again.
        b->gameObject()->SetActive(true);
        b->transform()->SetPosition({0, 0.8f, 5.2f});
        cc->transform()->SetPosition({0, 0, 5});
        Step(2);
        EXPECT_EQ(Enters(), row.afterRejoin);
    }
}

}  // namespace
