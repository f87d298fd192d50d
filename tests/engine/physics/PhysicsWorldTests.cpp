/*
 * Checks that sphere, box, bounds and ray queries on the physics world stay right while colliders
 * move, change shape, switch filters, enter or leave. The early tests build small scenes with
 * hand-computed distances through the fixture's helpers, which return colliders for a test to
 * alter before it queries again. Overlap queries fill a caller's vector, and the helpers turn it
 * into sorted names that can be compared with a literal list. The long track test instead compares
 * thousands of random elements with a brute-force search that must take a fresh snapshot after
 * each change. The last test runs one workload twice and requires the second pass to allocate
 * nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// Lies far behind the positive z range where the tests put everything else, so nothing parked here
// can turn up in a query on the track. Many objects may share this one point.
const Vector3 kPark{0, -100, -10000};

// Holds builders for one-collider objects and a shared result vector. The builders set the layer
// and position before the collider is added, and its size and trigger flag afterwards.
class PhysicsWorldTest : public EngineTest {
protected:
    // Size is the full edge length, not the half extent: a box at z 40 with size 1 spans 39.5 to
    // 40.5. The result is the collider; tests reach its object through gameObject() or
    // transform().
    static BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* Sphere(const char* name, Vector3 position, float radius, int layer = 0,
                                  bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // Names of the colliders a sphere query finds, sorted.
    std::vector<std::string> Near(Vector3 center, float radius, LayerMask mask = PhysicsWorld::AllLayers,
                                  bool triggers = true) {
        // The filters are passed on explicitly, so triggers count here unless the caller says
        // otherwise. CheckSphere called directly leaves them out by default.
        PhysicsWorld::OverlapSphere(center, radius, _found, mask, triggers);
        return NamesOf(_found);
    }
    // Sorting makes the comparison independent of the order in which a query reports its hits. Two
    // colliders on one object give its name twice.
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Looks the name up in the table as it is at the time of the call, so a test that replaces the
    // table must fetch its indices first.
    static int Layer(const char* name) { return LayerTable::NameToLayer(name); }

    // Shared by Near and by the tests that call an overlap query directly. Each query replaces the
    // contents, so read them before the next call.
    std::vector<Collider*> _found;
};

using Names = std::vector<std::string>;

// Each row applies one change to a box under a parent and looks for it twice: straight away, and
// again after a frame. Disabling and deactivating take effect at once, while a destroyed box is
// still found until the frame ends.
TEST_F(PhysicsWorldTest, OnlyEnabledCollidersOnActiveObjectsAreInTheWorld) {
    struct Row {
        const char* name;
        // Gets the box and its parent, because a change to the parent has to reach the collider on
        // the child as well.
        std::function<void(BoxCollider*, GameObject* parent)> act;
        bool foundAtOnce;
        bool foundNextFrame;
    };
    const std::vector<Row> rows = {
        {"left alone", [](BoxCollider*, GameObject*) {}, true, true},
        {"component disabled", [](BoxCollider* c, GameObject*) { c->SetEnabled(false); }, false, false},
        {"object deactivated", [](BoxCollider* c, GameObject*) { c->gameObject()->SetActive(false); }, false, false},
        {"parent deactivated", [](BoxCollider*, GameObject* p) { p->SetActive(false); }, false, false},
        {"disabled and enabled again",
         [](BoxCollider* c, GameObject*) {
             c->SetEnabled(false);
             c->SetEnabled(true);
         },
         true, true},
        // Destruction waits for the end of the frame, like everything else about the object.
        {"object destroyed", [](BoxCollider* c, GameObject*) { Destroy(c->gameObject()); }, true, false},
        {"parent destroyed", [](BoxCollider*, GameObject* p) { Destroy(p); }, true, false},
        {"component destroyed", [](BoxCollider* c, GameObject*) { Destroy(c); }, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears out the previous row's objects; otherwise their boxes would add to the names
        // found and to the collider count below.
        Application::ResetForTests();
        GameObject* parent = GameObject::Create("Parent");
        BoxCollider* box = Box("Box", {0, 0, 40}, {1, 1, 1});
        box->transform()->SetParent(parent->transform());
        BoxCollider* other = Box("Other", {0, 0, 42}, {1, 1, 1});
        // Querying before the change proves that both boxes are already in the world, so the row
        // tests removal and not merely a box that never got in.
        ASSERT_EQ(Near({0, 0, 41}, 2), (Names{"Box", "Other"}));
        row.act(box, parent);
        // The small radius singles out Box: the near face of Other is at z 41.5, which is 1.5 from
        // the centre of this query.
        EXPECT_EQ(Near({0, 0, 40}, 0.1f), row.foundAtOnce ? Names{"Box"} : Names{});
        Step();
        EXPECT_EQ(Near({0, 0, 40}, 0.1f), row.foundNextFrame ? Names{"Box"} : Names{});
        // Other is untouched in each row, so the count falls to 1 and not to 0 when Box goes.
        EXPECT_EQ(PhysicsWorld::ColliderCount(), row.foundNextFrame ? 2 : 1);
        EXPECT_TRUE(other->isInWorld());
    }
}

TEST_F(PhysicsWorldTest, CollidersOnInactiveObjectsEnterWhenTheObjectIsActivated) {
    // How a template is kept: its root inactive, so its colliders never touch anything.
    GameObject* root = GameObject::Create("Template");
    root->SetActive(false);
    GameObject* child = GameObject::Create("Hit");
    child->transform()->SetParent(root->transform());
    child->AddComponent<SphereCollider>();
    // The sphere was added under an inactive root, so it must be missing from the count as well as
    // from the query results.
    EXPECT_EQ(Near({0, 0, 0}, 1), Names{});
    EXPECT_EQ(PhysicsWorld::ColliderCount(), 0);
    root->SetActive(true);
    EXPECT_EQ(Near({0, 0, 0}, 1), Names{"Hit"});
}

// Kept and TrackBox overlap the same small query, so the result shows directly which of them
// outlived the second load.
TEST_F(PhysicsWorldTest, ASceneUnloadTakesItsCollidersAlongButNotPersistentOnes) {
    SceneManager::RegisterScene(1, "Track", [](Scene& scene) {
        // Passing the scene ties the box to it, which is why loading scene 2 removes the box
        // again.
        GameObject* go = GameObject::Create("TrackBox", &scene);
        go->AddComponent<BoxCollider>();
    });
    SceneManager::RegisterScene(2, "Empty", [](Scene&) {});
    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->SetPosition({0, 0, 0.5f});
    kept->AddComponent<SphereCollider>();
    // Has to come before the first load, or Kept would go with the scene it was created in.
    SceneManager::DontDestroyOnLoad(kept);
    SceneManager::LoadScene(1);
    // The test looks at the result of a load only after a frame has run, here and after the second
    // load.
    Step();
    EXPECT_EQ(Near({0, 0, 0}, 0.2f), (Names{"Kept", "TrackBox"}));
    SceneManager::LoadScene(2);
    Step();
    EXPECT_EQ(Near({0, 0, 0}, 0.2f), Names{"Kept"});
    EXPECT_EQ(PhysicsWorld::ColliderCount(), 1);
    // Takes the two test scenes out of the registry again so that they do not linger after this
    // test.
    SceneManager::ClearRegisteredScenes();
}

// No frame is stepped anywhere in this test: each change to a transform or shape must show in the
// query that directly follows it.
TEST_F(PhysicsWorldTest, MovesAreSeenByTheVeryNextQuery) {
    // A pooled copy: the collider sits on a child, and the pool moves the root.
    GameObject* copy = GameObject::Create("Coin");
    GameObject* hit = GameObject::Create("CoinHit");
    hit->transform()->SetParent(copy->transform());
    hit->transform()->SetLocalPosition({0, 0.8f, 0});
    hit->AddComponent<SphereCollider>()->SetRadius(0.5f);
    const Vector3 track{2.5f, 0, 500};
    copy->transform()->SetPosition(track);
    EXPECT_EQ(Near(track + Vector3(0, 0.8f, 0), 0.1f), Names{"CoinHit"});

    // Going back and forth several times catches an index that copes with the first move only. The
    // first query after parking is an OverlapSphere and the first after the return is a
    // CheckSphere, so both have to notice a pending move.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        copy->transform()->SetPosition(kPark);
        EXPECT_EQ(Near(track + Vector3(0, 0.8f, 0), 2), Names{});
        EXPECT_EQ(Near(kPark + Vector3(0, 0.8f, 0), 0.1f), Names{"CoinHit"});
        copy->transform()->SetPosition(track);
        EXPECT_FALSE(PhysicsWorld::CheckSphere(kPark, 2));
        EXPECT_TRUE(PhysicsWorld::CheckSphere(track + Vector3(0, 0.8f, 0), 0.1f));
    }

    // Moves further up the chain, reparenting and changes of shape count the same.
    GameObject* section = GameObject::Create("Section");
    copy->transform()->SetParent(section->transform());
    // The collider is now two levels below the object that moves. Its z becomes 500 + 1000 = 1500,
    // while x stays at 2.5.
    section->transform()->SetPosition({0, 0, 1000});
    EXPECT_EQ(Near(track + Vector3(0, 0.8f, 1000), 0.1f), Names{"CoinHit"});
    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPosition({0, 0, 3000});
    // With false the child keeps its local position of (0, 0.8, 0) rather than its world position,
    // so it jumps to (0, 0.8, 3000).
    hit->transform()->SetParent(far->transform(), false);
    EXPECT_EQ(Near({0, 0.8f, 3000}, 0.1f), Names{"CoinHit"});
    // Scale acts on the offset and on the radius: the centre rises to 0.8 * 4 = 3.2 and the radius
    // grows to 0.5 * 4 = 2.
    far->transform()->SetLocalScale({4, 4, 4});
    EXPECT_EQ(Near({0, 3.2f, 3000}, 0.1f), Names{"CoinHit"});
    // The query reaches down to 2.05 above the centre and the sphere ends at 2, so it misses by
    // 0.05. After the radius change below, the sphere ends at 0.6 * 4 = 2.4 and covers a point
    // 2.35 up.
    EXPECT_EQ(Near({0, 3.2f + 2.15f, 3000}, 0.1f), Names{});
    hit->GetComponent<SphereCollider>()->SetRadius(0.6f);
    EXPECT_EQ(Near({0, 3.2f + 2.35f, 3000}, 0.1f), Names{"CoinHit"});

    // A long thin bar turned a quarter round reaches a point beside it.
    BoxCollider* bar = Box("Bar", {0, 0, 2000}, {10, 0.2f, 0.2f});
    // The bar is 5 long to each side along x but only 0.1 along z, so z 2004 is out of reach until
    // the turn about y swings its length onto the z axis.
    EXPECT_EQ(Near({0, 0, 2004}, 0.1f), Names{});
    bar->transform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Near({0, 0, 2004}, 0.1f), Names{"Bar"});
    bar->SetCenter({0, 0, 0});
    bar->SetSize({1, 1, 1});
    // The half length has dropped from 5 to 0.5, so the turned bar now ends at z 2000.5.
    EXPECT_EQ(Near({0, 0, 2004}, 0.1f), Names{});
}

// The shapes are placed so that each one touches the query volume. Whatever is absent from a
// result was therefore removed by the mask or the trigger flag, not by geometry.
TEST_F(PhysicsWorldTest, LayerMasksAndTriggersFilterEveryQuery) {
    const int ground = Layer("Ground"), obstacle = Layer("Obstacle"), coin = Layer("Coin"), pickUp = Layer("PickUp"),
              scenery = Layer("Scenery");
    Box("Ground", {0, -0.25f, 0}, {2.5f, 0.5f, 5}, ground);
    Box("Barrier", {0, 1.25f, 0}, {2, 2.5f, 1}, obstacle);
    Sphere("Coin", {0, 0.8f, 0}, 0.5f, coin, true);
    Sphere("PowerUp", {0, 0.8f, 0}, 0.6f, pickUp, true);
    BoxCollider* tree = Box("Tree", {0, 1, 0}, {1, 4, 1}, scenery);

    const LayerMask solid = LayerTable::CollisionMask(Layer("Player"));
    // Joins the layers the player is stopped by with those it merely overlaps. Coins and pick-ups
    // are only in the second set, which is what separates the two player rows below.
    const LayerMask touching = {solid.value | LayerTable::OverlapMask(Layer("Player")).value};
    struct Row {
        const char* name;
        LayerMask mask;
        bool triggers;
        Names expected;
    };
    const std::vector<Row> rows = {
        {"everything", PhysicsWorld::AllLayers, true, {"Barrier", "Coin", "Ground", "PowerUp", "Tree"}},
        {"no triggers", PhysicsWorld::AllLayers, false, {"Barrier", "Ground", "Tree"}},
        {"what the player collides with", solid, true, {"Barrier", "Ground"}},
        {"what the player touches", touching, true, {"Barrier", "Coin", "Ground", "PowerUp"}},
        {"the player's triggers, solid only", {(1u << coin) | (1u << pickUp)}, false, {}},
        {"one layer", LayerMask::Only(scenery), true, {"Tree"}},
        {"no layers", {}, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The lowest shape decides the radius: the ground's top is at y 0, 0.5 below the centre,
        // so a radius of 0.6 just reaches it.
        EXPECT_EQ(Near({0, 0.5f, 0}, 0.6f, row.mask, row.triggers), row.expected);
        // The 30 degree turn sends the query through the oriented box path, yet the expected names
        // stay the same.
        PhysicsWorld::OverlapBox({0, 0.5f, 0}, {0.6f, 0.6f, 0.6f}, Quaternion::Euler(0, 30, 0), _found, row.mask,
                                 row.triggers);
        EXPECT_EQ(NamesOf(_found), row.expected);
        // The second argument is the half extent. It reaches down to y -0.1 and so touches the
        // ground; taken as a full size it would stop at y 0.2.
        PhysicsWorld::OverlapBounds(Bounds({0, 0.5f, 0}, {0.6f, 0.6f, 0.6f}), _found, row.mask, row.triggers);
        EXPECT_EQ(NamesOf(_found), row.expected);
        // CheckSphere must agree with the overlap query on whether there is a hit at all, for each
        // combination of filters.
        EXPECT_EQ(PhysicsWorld::CheckSphere({0, 0.5f, 0}, 0.6f, row.mask, row.triggers), !row.expected.empty());
    }

    // Layer and trigger changes on colliders already in the world count at once.
    tree->gameObject()->SetLayer(obstacle);
    EXPECT_EQ(Near({0, 0.5f, 0}, 0.6f, solid), (Names{"Barrier", "Ground", "Tree"}));
    tree->SetIsTrigger(true);
    EXPECT_EQ(Near({0, 0.5f, 0}, 0.6f, solid, false), (Names{"Barrier", "Ground"}));
}

// Each row gives the nearest collider, the distance and the surface normal, worked out by hand.
// Near spans z 9.5 to 10.5, Far spans 19.5 to 20.5, and the front of Coin is at 4.5.
TEST_F(PhysicsWorldTest, RaycastsReportTheNearestHit) {
    const int obstacle = Layer("Obstacle"), coin = Layer("Coin"), ground = Layer("Ground");
    // Near stays on the default layer so that a mask can look past it.
    Box("Near", {0, 1, 10}, {2, 2, 1});
    Box("Far", {0, 1, 20}, {2, 2, 1}, obstacle);
    Sphere("Coin", {0, 1, 5}, 0.5f, coin, true);
    Sphere("Ball", {6, 1, 15}, 1.0f, obstacle);
    // Long enough to be kept apart from the sorted list.
    Box("Road", {0, -0.5f, 0}, {10, 1, 400}, ground);
    struct Row {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        bool triggers;
        const char* expected;
        // Measured in world units along the normalized direction, so the row with direction (0, 0,
        // 7) still expects 9.5.
        float distance;
        Vector3 normal;
    };
    const LayerMask all = PhysicsWorld::AllLayers;
    const float inf = Mathf::Infinity;
    // A ray that starts inside a collider does not report that collider: from z 10 the hit is Far,
    // 19.5 - 10 = 9.5 away. The limits are inclusive, as a ray starting on a face hits it with a
    // maximum distance of 0. Across the track, Ball's centre is 16 away and its radius is 1, hence
    // 15.
    const std::vector<Row> rows = {
        {"trigger first", {0, 1, 0}, {0, 0, 1}, inf, all, true, "Coin", 4.5f, {0, 0, -1}},
        {"triggers left out", {0, 1, 0}, {0, 0, 1}, inf, all, false, "Near", 9.5f, {0, 0, -1}},
        {"direction need not be unit", {0, 1, 0}, {0, 0, 7}, inf, all, false, "Near", 9.5f, {0, 0, -1}},
        {"masked past the near box",
         {0, 1, 0},
         {0, 0, 1},
         inf,
         LayerMask::Only(obstacle),
         true,
         "Far",
         19.5f,
         {0, 0, -1}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 9.4f, all, false, nullptr, 0, {}},
        {"from inside the near box", {0, 1, 10}, {0, 0, 1}, inf, all, true, "Far", 9.5f, {0, 0, -1}},
        {"backwards along z", {0, 1, 30}, {0, 0, -1}, inf, all, true, "Far", 9.5f, {0, 0, 1}},
        {"backwards from between", {0, 1, 15}, {0, 0, -1}, inf, all, false, "Near", 4.5f, {0, 0, 1}},
        {"across the track", {-10, 1, 15}, {1, 0, 0}, inf, all, true, "Ball", 15, {-1, 0, 0}},
        {"down onto the long road", {3, 5, 150}, {0, -1, 0}, inf, all, true, "Road", 5, {0, 1, 0}},
        {"slanting down onto the road",
         {0, 5, 100},
         Vector3(0, -1, 1),
         inf,
         LayerMask::Only(ground),
         true,
         "Road",
         5 * std::sqrt(2.0f),
         {0, 1, 0}},
        {"past the end of everything", {0, 1, 25}, {0, 0, 1}, inf, LayerMask::Only(obstacle), true, nullptr, 0, {}},
        {"zero max distance on a face", {0, 1, 9.5f}, {0, 0, 1}, 0, all, true, "Near", 0, {0, 0, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto hit = PhysicsWorld::Raycast(row.origin, row.direction, row.maxDistance, row.mask, row.triggers);
        // An assertion, because the checks below read the hit. A row that expects nothing has a
        // null name and ends here.
        ASSERT_EQ(hit.has_value(), row.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->gameObject()->name(), row.expected);
        EXPECT_NEAR(hit->distance, row.distance, 1e-4f);
        const Vector3 point = row.origin + row.direction.normalized() * row.distance;
        EXPECT_NEAR((hit->point - point).magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((hit->normal - row.normal).magnitude(), 0.0f, 1e-4f);
    }
}

// Looks at what a query sees when the caller leaves arguments out: CheckSphere and Raycast skip
// triggers, and Raycast also skips the player's layer.
TEST_F(PhysicsWorldTest, QueryDefaultsSuitTheirCallers) {
    const int player = Layer("Player"), coin = Layer("Coin"), ground = Layer("Ground"), obstacle = Layer("Obstacle");
    Box("Road", {0, -0.5f, 0}, {12, 1, 40}, ground);
    Box("Block", {0, 1, 10}, {1, 2, 1}, obstacle);
    Sphere("Coin", {0, 0.8f, 5}, 0.5f, coin, true);
    GameObject* character = GameObject::Create("Character");
    character->SetLayer(player);
    auto* capsule = character->AddComponent<CharacterController>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0.8f, 0});

    // Spheres: a ground check stands on solid ground only, a magnet finds coins.
    EXPECT_FALSE(PhysicsWorld::CheckSphere({0, 0.8f, 5}, 0.2f, LayerMask::Only(coin)));
    EXPECT_TRUE(PhysicsWorld::CheckSphere({0, 0.8f, 5}, 0.2f, LayerMask::Only(coin), true));
    EXPECT_TRUE(PhysicsWorld::CheckSphere({0, -0.14f, 0}, 0.28f, LayerMask::Only(ground)));
    EXPECT_EQ(Near({0, 0.8f, 5}, 0.2f, LayerMask::Only(coin)), Names{"Coin"});
    EXPECT_EQ(Near({0, 0.8f, 5}, 0.2f, LayerMask::Only(coin), false), Names{});
    // The capsule is a collider like the others.
    EXPECT_EQ(Near({0.5f, 1.2f, 0}, 0.2f, LayerMask::Only(player)), Names{"Character"});
    EXPECT_EQ(Near({0.6f, 1.2f, 0}, 0.2f, LayerMask::Only(player)), Names{});

    // Only the player's bit is cleared, so a ray sent out from the player's position does not need
    // a mask to ignore the player.
    EXPECT_EQ(PhysicsWorld::DefaultRaycastLayers().value, ~(1u << player));
    struct Row {
        const char* name;
        // Each row holds the whole call, since what differs between rows is how many arguments are
        // left to their defaults.
        std::function<std::optional<RaycastHit>()> cast;
        const char* expected;
        float distance;
    };
    // The rays along z start at -5. Block's front at 9.5 gives 14.5, the capsule's front at -0.35
    // gives 4.65, and the coin's front at 4.5 gives 9.5.
    const std::vector<Row> rows = {
        {"by default past the character and the coin",
         [] { return PhysicsWorld::Raycast({0, 0.8f, -5}, {0, 0, 1}); }, "Block", 14.5f},
        {"the character when asked for",
         [] { return PhysicsWorld::Raycast({0, 0.8f, -5}, {0, 0, 1}, Mathf::Infinity, PhysicsWorld::AllLayers); },
         "Character", 4.65f},
        {"the coin when triggers are asked for",
         [] {
             return PhysicsWorld::Raycast({0, 0.8f, -5}, {0, 0, 1}, Mathf::Infinity,
                                          PhysicsWorld::DefaultRaycastLayers(), true);
         },
         "Coin", 9.5f},
        // The shadow's ray from the feet: out of the capsule and onto the road.
        {"down from inside the character, every layer",
         [] { return PhysicsWorld::Raycast({0, 0.05f, 0}, {0, -1, 0}, 10, PhysicsWorld::AllLayers); }, "Road", 0.05f},
        {"down from above the coin", [] { return PhysicsWorld::Raycast({0, 3, 5}, {0, -1, 0}, 10); }, "Road", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto hit = row.cast();
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject()->name(), row.expected);
        EXPECT_NEAR(hit->distance, row.distance, 1e-4f);
    }

    // Without a layer named "Player" the default is every layer.
    LayerTable::SetNames({"Default", "Ground"});
    EXPECT_EQ(PhysicsWorld::DefaultRaycastLayers(), LayerMask::Everything());
}

// A bad argument must give an empty answer and one logged error, without throwing or stopping the
// program.
TEST_F(PhysicsWorldTest, BadQueryArgumentsAreErrorsAndFindNothing) {
    // Placed so that a query which ignored its bad argument could well find something: the overlap
    // centres are at or near the ball, and the rays start 5 in front of it.
    Sphere("Ball", {0, 0, 0}, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = Mathf::Infinity;
    const char* sphereError =
        "PhysicsWorld.OverlapSphere: the centre and radius must be finite and the radius not negative";
    const char* boxError =
        "PhysicsWorld.OverlapBox: the centre, half extents and orientation must be finite, the half extents not "
        "negative and the orientation not zero";
    const char* rayError = "PhysicsWorld.Raycast: the origin and direction must be finite and the direction not zero";
    const char* distanceError = "PhysicsWorld.Raycast: maxDistance must be a number of 0 or more";
    struct Row {
        const char* name;
        // Overlap rows write to the vector passed in; rows for CheckSphere and Raycast ignore it
        // and report through the return value alone.
        std::function<bool(std::vector<Collider*>&)> query;  // true when something was found
        const char* error;
    };
    const std::vector<Row> rows = {
        {"negative radius", [](auto& out) { return PhysicsWorld::OverlapSphere({}, -1, out) > 0; }, sphereError},
        {"NaN radius", [&](auto& out) { return PhysicsWorld::OverlapSphere({}, nan, out) > 0; }, sphereError},
        {"infinite centre",
         [&](auto& out) {
             return PhysicsWorld::OverlapSphere({inf, 0, 0}, 1, out) > 0;
         },
         sphereError},
        {"check with NaN centre",
         [&](auto&) {
             return PhysicsWorld::CheckSphere({0, nan, 0}, 1);
         },
         "PhysicsWorld.CheckSphere: the centre and radius must be finite and the radius not negative"},
        {"negative half extent",
         [](auto& out) {
             return PhysicsWorld::OverlapBox({}, {1, -1, 1}, Quaternion::identity(), out) > 0;
         },
         boxError},
        {"zero orientation",
         [](auto& out) {
             return PhysicsWorld::OverlapBox({}, {1, 1, 1}, Quaternion(0, 0, 0, 0), out) > 0;
         },
         boxError},
        {"NaN bounds",
         [&](auto& out) {
             return PhysicsWorld::OverlapBounds(Bounds({nan, 0, 0}, {1, 1, 1}), out) > 0;
         },
         "PhysicsWorld.OverlapBounds: the bounds must be finite and their extents not negative"},
        {"zero direction",
         [](auto&) {
             return PhysicsWorld::Raycast({0, 0, -5}, {0, 0, 0}).has_value();
         },
         rayError},
        {"NaN direction",
         [&](auto&) {
             return PhysicsWorld::Raycast({0, 0, -5}, {0, nan, 1}).has_value();
         },
         rayError},
        {"negative distance",
         [](auto&) {
             return PhysicsWorld::Raycast({0, 0, -5}, {0, 0, 1}, -1).has_value();
         },
         distanceError},
        {"NaN distance",
         [&](auto&) {
             return PhysicsWorld::Raycast({0, 0, -5}, {0, 0, 1}, nan).has_value();
         },
         distanceError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The counts below are per row, so errors from earlier rows must go first.
        log.Clear();
        // The null entry is a marker. Afterwards the vector is either empty, because the query
        // cleared it, or still holds the marker, because the query does not use it; a real
        // collider in front would be a failure.
        std::vector<Collider*> out = {nullptr};
        EXPECT_FALSE(row.query(out));
        EXPECT_TRUE(out.empty() || out.front() == nullptr);
        EXPECT_EQ(log.Count(row.error), 1);
        // Together with the line above, this means the expected message was logged once and no
        // other error came with it.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // A result vector is always cleared, even by a bad query.
    std::vector<Collider*> out = {nullptr, nullptr};
    PhysicsWorld::OverlapSphere({}, -1, out);
    EXPECT_TRUE(out.empty());
}

// One NaN coordinate removes the box from overlap and ray queries alike, and a finite position
// brings it back at the next query without any call to add it again.
TEST_F(PhysicsWorldTest, ACollidersWithoutFiniteBoundsIsLeftOutUntilItComesBack) {
    BoxCollider* box = Box("Lost", {0, 0, 10}, {1, 1, 1});
    box->transform()->SetPosition({0, std::numeric_limits<float>::quiet_NaN(), 10});
    // The radius of 100 would take in the box at its old place, so an empty answer means it was
    // really left out and not just missed.
    EXPECT_EQ(Near({0, 0, 10}, 100), Names{});
    EXPECT_FALSE(PhysicsWorld::Raycast({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_EQ(Near({0, 0, 10}, 100), Names{});
    // Three queries have run by now, but the message is expected once, not once per query.
    EXPECT_EQ(log.Count("Collider on Lost has no finite world bounds; queries leave it out"), 1);
    box->transform()->SetPosition({0, 0, 10});
    EXPECT_EQ(Near({0, 0, 10}, 0.1f), Names{"Lost"});
}

// Brute-force answers from each collider's own world shape, for checking the world's answers.
class Oracle {
public:
    // Filled by the test. A collider must be taken out before it is destroyed, because Snapshot
    // reads through each pointer; a merely deactivated one may stay, as its live flag filters it
    // out.
    std::vector<Collider*> all;

    // Reads every collider's shape and filters afresh from its object.
    void Snapshot() {
        _shapes.clear();
        for (Collider* c : all) {
            // The values follow the field order of Shape. Box, centre and radius start empty, and
            // only those that fit the collider's kind are filled in next.
            Shape s{c, c->bounds(), {}, {}, 0, c->isActiveAndEnabled(), c->isTrigger(), c->layer()};
            if (c->IsBox())
                s.box = static_cast<BoxCollider*>(c)->orientedBox();
            else {
                // Whatever is not a box is taken to be a sphere, so only these two kinds may be
                // put in the list.
                s.center = static_cast<SphereCollider*>(c)->worldCenter();
                s.radius = static_cast<SphereCollider*>(c)->worldRadius();
            }
            _shapes.push_back(s);
        }
    }
    // Tests each shape exactly, without any sorting or early exit, using the last snapshot. A move
    // made since then is not seen.
    std::vector<Collider*> Sphere(Vector3 center, float radius, LayerMask mask, bool triggers) const {
        std::vector<Collider*> out;
        for (const Shape& s : _shapes)
            if (s.Passes(mask, triggers) &&
                (s.collider->IsBox() ? NarrowPhase::SphereOrientedBox(center, radius, s.box)
                                     : NarrowPhase::SphereSphere(center, radius, s.center, s.radius)))
                out.push_back(s.collider);
        return out;
    }
    // Compares axis-aligned world bounds only. A turned box therefore counts as soon as its
    // bounding box touches, even where the box itself does not, and OverlapBounds is held to the
    // same rule.
    std::vector<Collider*> InBounds(const Bounds& b, LayerMask mask, bool triggers) const {
        std::vector<Collider*> out;
        for (const Shape& s : _shapes)
            if (s.Passes(mask, triggers) && s.bounds.Intersects(b)) out.push_back(s.collider);
        return out;
    }
    // The best distance so far serves as the maximum for the next shape, so it can only shrink.
    // With no hit the result stays infinite, which the caller tests with isfinite.
    float Ray(Vector3 origin, Vector3 dir, LayerMask mask, bool triggers) const {
        float best = Mathf::Infinity;
        for (const Shape& s : _shapes) {
            if (!s.Passes(mask, triggers)) continue;
            float d = 0;
            Vector3 n{};
            const bool hit = s.collider->IsBox() ? NarrowPhase::RayOrientedBox(origin, dir, best, s.box, d, n)
                                                 : NarrowPhase::RaySphere(origin, dir, best, s.center, s.radius, d, n);
            if (hit) best = std::min(best, d);
        }
        return best;
    }

private:
    struct Shape {
        Collider* collider;
        Bounds bounds;
        OrientedBox box;
        Vector3 center;
        float radius;
        bool live, trigger;
        int layer;
        bool Passes(LayerMask mask, bool triggers) const {
            return live && (triggers || !trigger) && mask.Contains(layer);
        }
    };
    std::vector<Shape> _shapes;
};

// Orders by address, which means nothing in itself but gives equal sets an equal sequence. It
// works on a copy, so the caller's vector keeps its order.
std::vector<Collider*> Sorted(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Compares the world with the oracle after building and then after batches of moves and removals
// of different sizes, since an index may handle one move and hundreds of moves in different ways.
TEST_F(PhysicsWorldTest, QueriesOnALongTrackMatchABruteForceSearch) {
    // The fixed seed makes failures repeatable. All later values come from the same sequence, so
    // adding or dropping one random call changes the whole scene and the queries after it.
    Random::InitState(7);
    auto range = [](float lo, float hi) { return Random::Range(lo, hi); };
    Oracle oracle;
    std::vector<GameObject*> roots;
    // An element with two colliders a little apart, sometimes on a scaled child of a turned root.
    auto add = [&](float z) {
        GameObject* root = GameObject::Create("Root");
        root->transform()->SetPosition({range(-8, 8), range(-1, 3), z});
        // Every root is turned about y, and about three in ten are tilted about x too, so that
        // oriented boxes do not all stay upright.
        root->transform()->SetLocalEulerAngles({Random::Value() < 0.3f ? range(0, 360) : 0, range(0, 360), 0});
        GameObject* go = root;
        if (Random::Value() < 0.25f) {
            go = GameObject::Create("Child");
            go->transform()->SetParent(root->transform(), false);
            go->transform()->SetLocalPosition({range(-1, 1), range(0, 1), range(-1, 1)});
            // The scale differs per axis and sits below a turned root, which is the hardest case
            // for working out world shapes.
            go->transform()->SetLocalScale({range(0.5f, 2), range(0.5f, 2), range(0.5f, 2)});
        }
        go->SetLayer(Random::Range(0, 16));
        // Exactly two colliders per element; the total of 10000 and the removal count further down
        // rely on it.
        for (int i = 0; i < 2; ++i) {
            const Vector3 center =
                i == 0 ? Vector3(0, range(0, 1), 0) : Vector3(range(-2, 2), range(-2, 2), range(-2, 2));
            Collider* c;
            if (Random::Value() < 0.7f) {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({range(0.2f, 3), range(0.2f, 3), range(0.2f, 3)});
                box->SetCenter(center);
                c = box;
            } else {
                auto* sphere = go->AddComponent<SphereCollider>();
                sphere->SetRadius(range(0.2f, 1.5f));
                sphere->SetCenter(center);
                c = sphere;
            }
            // About one collider in five is a trigger, so both settings of the trigger filter make
            // a difference.
            c->SetIsTrigger(Random::Value() < 0.2f);
            oracle.all.push_back(c);
        }
        roots.push_back(root);
        return root;
    };
    constexpr std::size_t kTrack = 4500, kDense = 300, kParked = 150;
    for (std::size_t i = 0; i < kTrack; ++i) add(range(0, 50000));
    for (std::size_t i = 0; i < kDense; ++i) add(range(24950, 25050));  // a dense stretch where the queries look
    // The element is built on the track and then moved, so 150 roots end up at the very same
    // point, as copies waiting in a pool would.
    for (std::size_t i = 0; i < kParked; ++i) add(0)->transform()->SetPosition(kPark);
    // Long pieces that reach into the queried stretch from well before or after it.
    for (int i = 0; i < 50; ++i)
        for (BoxCollider* box : add(range(24400, 25600))->GetComponentsInChildren<BoxCollider>())
            box->SetSize({1, 1, range(40, 600)});
    // 4500 + 300 + 150 + 50 elements with two colliders each make 10000.
    ASSERT_EQ(PhysicsWorld::ColliderCount(), 10000);
    // Roots are kept in order of creation: track from 0, dense from 4500, parked from 4800 and
    // long pieces from 4950. The stages below pick their elements by these positions.
    constexpr std::size_t kFirstParked = kTrack + kDense;

    auto check = [&](const char* stage) {
        SCOPED_TRACE(stage);
        // Must come before the queries, as the oracle would otherwise answer for the shapes as
        // they were in the previous stage.
        oracle.Snapshot();
        int nonEmpty = 0;
        for (int q = 0; q < 40; ++q) {
            const Vector3 c{range(-8, 8), range(-1, 3), range(24940, 25060)};
            const float r = range(0.5f, 6);
            // Every third query takes all layers. The others take random bits for the low 16
            // layers, the range that add draws from.
            const LayerMask mask{q % 3 == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(Random::Range(0, 65536))};
            const bool triggers = q % 2 == 0;
            std::vector<Collider*> found;
            PhysicsWorld::OverlapSphere(c, r, found, mask, triggers);
            const auto expected = oracle.Sphere(c, r, mask, triggers);
            EXPECT_EQ(Sorted(found), Sorted(expected)) << "sphere " << c << " r " << r;
            EXPECT_EQ(PhysicsWorld::CheckSphere(c, r, mask, triggers), !expected.empty());
            nonEmpty += !expected.empty();

            const Bounds b(c, {r, r * 0.5f, r * 2});
            PhysicsWorld::OverlapBounds(b, found, mask, triggers);
            EXPECT_EQ(Sorted(found), Sorted(oracle.InBounds(b, mask, triggers))) << "bounds " << b;

            const Vector3 dir = Vector3(range(-1, 1), range(-0.3f, 0.3f), range(-1, 1)).normalized();
            const auto hit = PhysicsWorld::Raycast(c, dir, Mathf::Infinity, mask, triggers);
            // The world makes the direction unit length the same way.
            const float best = oracle.Ray(c, dir / dir.magnitude(), mask, triggers);
            ASSERT_EQ(hit.has_value(), std::isfinite(best)) << "ray " << c << " " << dir;
            if (hit) {
                // Exact equality is intended: both sides should run the same narrow-phase
                // arithmetic on the same direction, so even the last bit should match.
                EXPECT_EQ(hit->distance, best);
            }
        }
        // Guards against a hollow pass in which both sides agree only because the queries hit
        // nothing: more than half of the 40 spheres must find something.
        EXPECT_GT(nonEmpty, 20);
    };
    check("as built");

    // Moves the root, so colliders on a scaled child travel along with it.
    auto teleport = [&](std::size_t k, Vector3 to) { roots[k]->transform()->SetPosition(to); };
    auto anyOnTrack = [&] { return static_cast<std::size_t>(Random::Range(0, static_cast<int>(kTrack))); };
    auto intoStretch = [&] { return Vector3(range(-8, 8), 0, range(24950, 25050)); };
    // Many moves at once, as when a section is torn down and the next one laid.
    for (int i = 0; i < 800; ++i) teleport(anyOnTrack(), kPark);
    // Takes parked elements 0 to 74. The later stages go on from 75, 100 and 110, so each one
    // brings in copies that are still parked.
    for (std::size_t i = 0; i < 75; ++i) teleport(kFirstParked + i, intoStretch());
    check("after a large batch of teleports");

    for (std::size_t i = 0; i < 25; ++i) {
        teleport(anyOnTrack(), kPark);
        teleport(kFirstParked + 75 + i, intoStretch());
    }
    check("after a handful of teleports");

    for (std::size_t i = 0; i < 2; ++i) {
        teleport(kFirstParked + 100 + i, {0, 1, range(24990, 25010)});
        teleport(i, kPark);
        // Checked inside the loop, so that each check follows just one move into the stretch and
        // one move to the parking place.
        check("after a single teleport each way");
    }

    // Colliders that leave the world leave gaps, stepped over and then swept away once they are
    // many: a third of the track switched off, and a few elements destroyed.
    std::size_t gone = 0;
    for (std::size_t k = 0; k < kTrack; k += 3) {
        roots[k]->SetActive(false);
        // Both colliders of the element leave the world, but they stay in the oracle's list and
        // are skipped there as not live.
        gone += 2;
    }
    for (std::size_t k = kTrack; k < kTrack + 50; ++k) {
        for (Collider* c : roots[k]->GetComponentsInChildren<Collider>()) {
            // Has to happen before the frame step destroys the collider, or the next snapshot
            // would read a dangling pointer.
            std::erase(oracle.all, c);
            ++gone;
        }
        Destroy(roots[k]);
    }
    Step();
    // 1500 track elements switched off and 50 dense ones destroyed, with two colliders each, make
    // 3100 gone and 6900 left.
    EXPECT_EQ(PhysicsWorld::ColliderCount(), static_cast<int>(10000 - gone));
    check("after removals");
    // Moves a copy into the stretch right after the removals, so an insertion has to work in an
    // index that has just lost many entries.
    teleport(kFirstParked + 110, {0, 1, 25000});
    check("after removals and a teleport");
}

TEST_F(PhysicsWorldTest, WarmQueriesAndMovesAllocateNothing) {
    std::vector<Transform*> copies;
    for (int i = 0; i < 300; ++i) {
        BoxCollider* box = Box("Copy", {0, 0, static_cast<float>(i) * 2}, {1, 1, 1});
        copies.push_back(box->transform());
    }
    std::vector<Collider*> found;
    // Room for more hits than any query here returns, so growth of the test's own vector cannot be
    // mistaken for an allocation by the world.
    found.reserve(64);
    // Mixes single moves, each followed by a query, with a shift of all 300 boxes at once, so that
    // small and large updates are both measured.
    auto round = [&] {
        for (int i = 0; i < 100; ++i) {
            copies[static_cast<std::size_t>(i)]->SetPosition(kPark);
            PhysicsWorld::OverlapSphere({0, 0, 300}, 5, found);
            copies[static_cast<std::size_t>(i)]->SetPosition({0, 0, static_cast<float>(i) * 2});
            PhysicsWorld::CheckSphere({0, 0, 100}, 1);
            PhysicsWorld::OverlapBox({0, 0, 50}, {1, 1, 3}, Quaternion::Euler(0, 45, 0), found);
            PhysicsWorld::Raycast({0, 0, -5}, {0, 0, 1});
        }
        for (Transform* t : copies) t->SetPosition(t->position() + Vector3(0, 0, 1));
        PhysicsWorld::OverlapBounds(Bounds({0, 0, 200}, {2, 2, 10}), found);
    };
    // The warm-up pass lets internal buffers grow to the size this workload needs; only the
    // second, equal pass is counted.
    round();
    const std::uint64_t before = TestSupport::AllocationCount();
    round();
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    // Shows that the measured queries did real work. The bounds span z 190 to 210. The first 100
    // boxes were reset and then shifted once, so 191 to 199 match; the rest were shifted twice, so
    // 202 to 210 match. That is five of each.
    EXPECT_EQ(found.size(), 10u);
}

}  // namespace
