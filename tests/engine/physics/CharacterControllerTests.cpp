/*
 * Builds small scenes of boxes and spheres, moves a capsule character through them, and checks
 * where it ends, which collision flags it has and which contacts its handlers hear. The fixture
 * supplies the colliders and the character. Tests either call Move directly or give a Mover a
 * motion function, which its Update runs while Step advances frames. Contacts come back through a
 * Recorder on the character's object, which stores them in call order. Table tests that reset the
 * application per row must rebuild the scene and the character afterwards, because the fixture's
 * recorder pointer belongs to the latest character.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;
using TestSupport::EngineTest;
using TestSupport::kFrame;

namespace {

// The capsule comes to rest with its axis kRadius + kSkin = 0.37 from a surface, so a wall face at
// 1.5 stops it at 1.13. Most expected positions below are built from this reach.
constexpr float kRadius = 0.35f;
constexpr float kSkin = 0.02f;
// Where the feet of a capsule resting on the road (top at y 0) end up: one skin width above.
constexpr float kRest = kSkin;
// Units per second. With 60 frames to the second, one frame of running covers 10 / 60, about
// 0.167.
constexpr float kRunSpeed = 10.0f;

int Layer(const char* name) { return LayerTable::NameToLayer(name); }

// Records what reaches the controller's object and lets a test act from inside the callbacks.
class Recorder : public Component {
public:
    // Holds the name as its own string, so a test can compare hits after a handler has changed or
    // deactivated the object that was touched.
    struct Hit {
        std::string name;
        Vector3 normal;
        Vector3 point;
    };
    std::vector<Hit> hits;
    std::vector<std::string> enters;
    // Runs inside the controller's dispatch of a contact, so it may move the controller again,
    // change its masks or throw. Empty by default, which makes the recorder passive.
    std::function<void(const ControllerColliderHit&)> onHit;
    std::function<void(Collider&)> onEnter;

    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Stored before onHit runs. A contact therefore counts as heard even when onHit throws,
        // and the contacts of a Move made inside onHit come after the one that caused them.
        hits.push_back({hit.gameObject->name(), hit.normal, hit.point});
        if (onHit) onHit(hit);
    }
    void OnTriggerEnter(Collider& other) override {
        enters.push_back(other.gameObject()->name());
        if (onEnter) onEnter(other);
    }
    // Reduces the hits to names in arrival order with repeats kept, so one comparison checks which
    // contacts came, their order and that none was reported twice.
    std::vector<std::string> HitNames() const {
        std::vector<std::string> out;
        for (const Hit& h : hits) out.push_back(h.name);
        return out;
    }
};

// Moves the controller from its Update, as the game's movers do.
class Mover : public Component {
public:
    // Asked once per Update for that frame's displacement, not a speed. It receives the controller
    // so that it can read the position and grounded state left by the previous Move.
    std::function<Vector3(CharacterController&)> motion;
    void Update() override {
        // The object must carry a CharacterController whenever motion is set, because the pointer
        // is used without a check. With no motion set, Update leaves the character alone.
        auto* cc = gameObject()->GetComponent<CharacterController>();
        if (motion) cc->Move(motion(*cc));
    }
};

using Names = std::vector<std::string>;

// Scene helpers for the tests. The objects they create are placed in world units, and sizes are
// full edge lengths, not half extents.
class CharacterControllerTest : public EngineTest {
protected:
    static BoxCollider* Box(const char* name, Vector3 center, Vector3 size, int layer, Vector3 euler = {},
                            bool trigger = false) {
        // The object sits at the box's centre, so the top is center.y + size.y / 2. The rotation
        // is in degrees and turns the box about that centre.
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(center);
        go->transform()->SetLocalEulerAngles(euler);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* Sphere(const char* name, Vector3 center, float radius, int layer, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(center);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // The road of the runner: 1 thick, its top at y 0.
    static BoxCollider* Road(float length = 40, float z = 0) {
        // The centre at y -0.5 with thickness 1 puts the top at y 0. The length runs both ways
        // from z, so Road(800, 390) covers z from -10 to 790, and the width of 12 covers x from -6
        // to 6.
        return Box("Road", {0, -0.5f, z}, {12, 1, length}, Layer("Ground"));
    }
    // The character as the game builds it.
    CharacterController* Character(Vector3 position = {0, kRest, 0}, bool withRecorder = true) {
        // The centre at 0.8 is half the height of 1.6, so the object's position is the point under
        // the feet. The default start of kRest leaves the skin gap over a road and begins without
        // overlap.
        GameObject* go = GameObject::Create("Character");
        go->SetLayer(Layer("Player"));
        go->transform()->SetPosition(position);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetRadius(kRadius);
        cc->SetHeight(1.6f);
        cc->SetCenter({0, 0.8f, 0});
        cc->SetSkinWidth(kSkin);
        // In degrees. Tests rely on both sides of it: a 20 degree ramp is ground, while 60 degree
        // faces act as walls.
        cc->SetSlopeLimit(50);
        // With no step offset, a low obstacle stops the capsule by its face instead of being
        // climbed.
        cc->SetStepOffset(0);
        // Without a recorder the fixture's pointer keeps its earlier value, so a test that passes
        // false must count contacts by other means.
        if (withRecorder) recorder = go->AddComponent<Recorder>();
        return cc;
    }
    static Vector3 Position(const CharacterController* cc) { return cc->transform()->position(); }

    // Refers to the recorder on the character built last with one. Rows that rebuild the scene
    // must call Character again before they read it.
    Recorder* recorder = nullptr;
};

// Compares axis by axis, so the tolerance bounds each coordinate rather than the distance, and a
// failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x of " << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y of " << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z of " << actual;
}

// A runner's frame: forward at run speed, sideways all the way to a target x, and gravity that
// holds at -2 while grounded, as the ground mover does.
struct Runner {
    // An absolute x, not an offset. The whole remaining distance is asked for in a single frame,
    // which is what drives the runner hard into walls.
    float targetX = 0;
    float forward = kRunSpeed;
    // Kept between calls, so a fall builds up over frames. The Runner must therefore be stored or
    // captured by reference, not made afresh per frame.
    float vy = -2;
    Vector3 operator()(CharacterController& cc) {
        const float x = cc.transform()->position().x;
        // Reads the grounded state of the previous Move. The steady -2 presses the capsule about
        // 0.033 into the ground each frame, so the road is touched again and the runner stays
        // grounded. In the air the speed grows by 0.16 a frame; the limit is tested before
        // subtracting, so it may end slightly past -53.
        if (cc.isGrounded())
            vy = -2;
        else if (vy > -53)
            vy -= 9.6f * kFrame;
        return {targetX - x, vy * kFrame, forward * kFrame};
    }
};

TEST_F(CharacterControllerTest, TheCapsuleStandsUprightAndScalesWithItsObject) {
    struct Row {
        const char* name;
        Vector3 position, euler, scale;
        Vector3 bottom, top;
        float radius;
    };
    // The segment joins the centres of the two end spheres. As built, the half height 0.8 less the
    // radius 0.35 leaves 0.45 either side of the centre at 0.8, giving 0.35 and 1.25. Doubling the
    // width makes the radius 0.7 and leaves 0.1 either side, giving 0.7 and 0.9. Squashed, the
    // half height 0.2 is less than the radius, so both ends fall on the centre.
    const std::vector<Row> rows = {
        {"as built", {0, 0, 5}, {}, {1, 1, 1}, {0, 0.35f, 5}, {0, 1.25f, 5}, 0.35f},
        // A turn moves the offset centre but keeps the axis upright.
        {"rolled a quarter turn", {0, 0, 5}, {0, 0, 90}, {1, 1, 1}, {-0.8f, -0.45f, 5}, {-0.8f, 0.45f, 5}, 0.35f},
        {"twice as wide", {0, 0, 5}, {}, {2, 1, 1}, {0, 0.7f, 5}, {0, 0.9f, 5}, 0.7f},
        // Too short for its radius: a sphere.
        {"squashed", {0, 0, 5}, {}, {1, 0.25f, 1}, {0, 0.2f, 5}, {0, 0.2f, 5}, 0.35f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        CharacterController* cc = Character(row.position);
        cc->transform()->SetLocalEulerAngles(row.euler);
        cc->transform()->SetLocalScale(row.scale);
        Vector3 bottom, top;
        cc->WorldSegment(bottom, top);
        ExpectNear(bottom, row.bottom, 1e-4f, "bottom");
        ExpectNear(top, row.top, 1e-4f, "top");
        EXPECT_NEAR(cc->WorldRadius(), row.radius, 1e-4f);
        // Queries see the same capsule: just inside and just outside its side and its ends.
        std::vector<Collider*> found;
        const LayerMask player = LayerMask::Only(Layer("Player"));
        const Vector3 side{row.radius, 0, 0};
        const Vector3 end{0, row.radius, 0};
        // The probe's centre is 1 percent of the radius outside the surface, 0.0035 for a radius
        // of 0.35, so a 0.02 probe still overlaps. Moving it 0.03 further leaves a gap larger than
        // the probe. The pair brackets the surface closely from both sides.
        EXPECT_EQ(PhysicsWorld::OverlapSphere(top + side * 1.01f, 0.02f, found, player), 1);
        EXPECT_EQ(PhysicsWorld::OverlapSphere(top + side * 1.01f + Vector3(0.03f, 0, 0), 0.02f, found, player), 0);
        EXPECT_TRUE(PhysicsWorld::CheckSphere(bottom - end * 1.01f, 0.02f, player));
        EXPECT_FALSE(PhysicsWorld::CheckSphere(bottom - end * 1.01f - Vector3(0, 0.03f, 0), 0.02f, player));
        // The ray starts 5 above the upper sphere's centre and meets its cap one radius sooner,
        // which shows that the cap is round and placed where the segment says.
        const auto hit = PhysicsWorld::Raycast(top + Vector3(0, 5, 0), Vector3::down(), 10, player);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 5 - row.radius, 1e-3f);
    }
}

TEST_F(CharacterControllerTest, RunnerMovesAgainstTheTrack) {
    // A ramp of `degrees` rising along +z whose top face meets the road top at z = 3.
    auto ramp = [](float degrees) {
        // The angle is negated because a positive turn about x would tip the +z end down.
        const Quaternion q = Quaternion::Euler(-degrees, 0, 0);
        const Vector3 half{1.25f, 0.25f, 4};
        // Starts at the near top edge, (0, 0, 3), then goes half the thickness inward and half the
        // length uphill, both along the turned axes. Placed this way, the edge stays at the road's
        // height for any angle.
        const Vector3 center = Vector3(0, 0, 3) - q * Vector3(0, half.y, 0) + q * Vector3(0, 0, half.z);
        return Box("Ramp", center, half * 2.0f, Layer("WayGround"), {-degrees, 0, 0});
    };
    struct Row {
        const char* name;
        std::function<void()> build;
        Vector3 start;
        Runner runner;
        int frames;
        // Checks on the last frame.
        std::function<void(const CharacterController&)> check;
        // Contacts of the last frame only, in the order they were reported. Earlier frames are
        // cleared by the loop below.
        Names lastHits;
        CollisionFlags lastFlags;
    };
    const float wallFace = 1.5f;
    const std::vector<Row> rows = {
        {"a whole lane sideways into a wall slides along it",
         [&] {
             Road();
             Box("Wall", {wallFace + 0.5f, 1.5f, 0}, {1, 3, 40}, Layer("Obstacle"));
         },
         {0, kRest, 0},
         {2.5f},
         1,
         [&](const CharacterController& cc) {
             // Asked for 2.5 sideways, it stops at x 1.13, yet still gains the full frame of
             // forward travel. Losing forward motion to the wall would fail the z check.
             ExpectNear(Position(&cc), {wallFace - kRadius - kSkin, kRest, kRunSpeed * kFrame}, 2e-3f);
         },
         {"Road", "Wall"},
         CollisionFlags::Below | CollisionFlags::Sides},
        {"a dive at terminal speed stops on the road top",
         [] { Road(); },
         {0, 2.5f, 0},
         {0, kRunSpeed, -53},
         8,
         [](const CharacterController& cc) {
             // At 53 per second the fall covers 0.883 a frame, so the drop of 2.48 ends within the
             // third frame. The motion then exceeds what is left, and the capsule must stop at the
             // surface without losing forward distance.
             ExpectNear(Position(&cc), {0, kRest, 8 * kRunSpeed * kFrame}, 2e-3f);
             EXPECT_TRUE(cc.isGrounded());
         },
         {"Road"},
         CollisionFlags::Below},
        {"resting on the road reports the road every move",
         [] { Road(); },
         {0, kRest, 0},
         {},
         30,
         [](const CharacterController& cc) {
             ExpectNear(Position(&cc), {0, kRest, 30 * kRunSpeed * kFrame}, 2e-3f);
             // The runner asks for about -2 vertically, but the expected velocity has 0 there: it
             // reflects the distance really travelled, not the motion requested.
             ExpectNear(cc.velocity(), {0, 0, kRunSpeed}, 0.05f, "velocity");
         },
         {"Road"},
         CollisionFlags::Below},
        {"a box 1 high in front is hit on its face, not climbed",
         [] {
             Road();
             Box("Block", {0, 0.5f, 3.5f}, {2.5f, 1, 1}, Layer("Obstacle"));
         },
         {0, kRest, 0},
         {},
         40,
         [](const CharacterController& cc) {
             // The block's front is at z 3, so the capsule stops at 2.63, although 40 frames of
             // running would carry it to about 6.67.
             ExpectNear(Position(&cc), {0, kRest, 3 - kRadius - kSkin}, 2e-3f);
         },
         // Both are touched from the start of the step; the deeper overlap is met first.
         {"Block", "Road"},
         CollisionFlags::Below | CollisionFlags::Sides},
        {"a ramp under the slope limit is climbed",
         [&] {
             Road();
             ramp(20);
         },
         {0, kRest, 0},
         {},
         60,
         [](const CharacterController& cc) {
             // The capsule's lower sphere rides one reach above the ramp's top face.
             const Vector3 up = Quaternion::Euler(-20, 0, 0) * Vector3::up();
             const Vector3 sphere = Position(&cc) + Vector3(0, kRadius, 0);
             const float height = Vector3::Dot(sphere - Vector3(0, 0, 3), up);
             EXPECT_NEAR(height, kRadius + kSkin, 2e-3f);
             // At the run's pace: a ramp costs no forward speed.
             EXPECT_NEAR(Position(&cc).z, 60 * kRunSpeed * kFrame, 2e-3f);
             // Ten units of running end about 7 past the ramp's foot, and 7 times the tangent of
             // 20 degrees is about 2.5.
             EXPECT_GT(Position(&cc).y, 2.0f);
             EXPECT_TRUE(cc.isGrounded());
         },
         {"Ramp"},
         CollisionFlags::Below},
        {"a ramp steeper than the limit is a wall",
         [&] {
             Road();
             ramp(60);
         },
         {0, kRest, 0},
         {},
         40,
         [](const CharacterController& cc) {
             // The small allowance covers the contact at the foot. Climbing even a little of the
             // 60 degree face would exceed it.
             EXPECT_LT(Position(&cc).y, 0.05f);
             EXPECT_LT(Position(&cc).z, 3.0f);
         },
         {"Ramp", "Road"},
         CollisionFlags::Below | CollisionFlags::Sides},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous row's scene first, so that its colliders cannot block or be reported
        // in this one.
        Application::ResetForTests();
        row.build();
        CharacterController* cc = Character(row.start);
        Runner runner = row.runner;
        auto* mover = cc->gameObject()->AddComponent<Mover>();
        // Captures the runner by reference, so its fall speed carries over from frame to frame and
        // row.runner stays unchanged.
        mover->motion = [&](CharacterController& c) { return runner(c); };
        for (int f = 0; f < row.frames; ++f) {
            // Cleared before the step, so after the loop the recorder holds just the last frame's
            // contacts.
            recorder->hits.clear();
            Step();
        }
        row.check(*cc);
        EXPECT_EQ(recorder->HitNames(), row.lastHits);
        EXPECT_EQ(cc->collisionFlags(), row.lastFlags);
        const Vector3 p = Position(cc);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(CharacterControllerTest, HitsCarryTheSurfaceNormalAndPoint) {
    Road();
    Box("Block", {0, 0.5f, 3.5f}, {2.5f, 1, 1}, Layer("Obstacle"));
    CharacterController* cc = Character({0, kRest, 2});
    // The road is already at skin distance and is met at once, while the block is 0.63 ahead. That
    // fixes the order of the two hits.
    cc->Move({0, -0.05f, 1});
    ASSERT_EQ(recorder->HitNames(), (Names{"Road", "Block"}));
    ExpectNear(recorder->hits[0].normal, {0, 1, 0}, 1e-4f, "road normal");
    EXPECT_NEAR(recorder->hits[0].point.y, 0, 1e-4f);
    // The normal points out of the surface towards the capsule, so a face met while moving along
    // +z gives -z. The contact point lies on the block's face, not on the capsule's skin.
    ExpectNear(recorder->hits[1].normal, {0, 0, -1}, 1e-4f, "front normal");
    EXPECT_NEAR(recorder->hits[1].point.z, 3, 1e-4f);
    EXPECT_GT(recorder->hits[1].point.y, 0);
    EXPECT_LE(recorder->hits[1].point.y, 1);
}

TEST_F(CharacterControllerTest, PushOutFreesTheCapsuleOrLeavesItWhereItIs) {
    struct Row {
        const char* name;
        std::function<void()> build;
        Vector3 start;
        Vector3 expected;
        Names hits;  // of a Move that only frees
    };
    // The thin tile row shows that the shortest way out is not enough: from feet at -1.169, going
    // down takes 0.951 and going up 1.189, but up is expected because the tile's top is below the
    // head. Under the deck the gap is 1.2 for a capsule 1.6 high, so resting on the tile is
    // impossible and it ends on the deck at 1.5. Between the walls the gap is 0.3 against a width
    // of 0.7, so it stays put.
    const std::vector<Row> rows = {
        {"sunk 0.4 into the road: lifted onto its top", [] { Road(); }, {0, -0.4f, 5}, {0, kRest, 5}, {}},
        {"half into a wall: out through the face it is in",
         [] { Box("Wall", {2, 1.5f, 0}, {1, 3, 40}, Layer("Obstacle")); },
         {1.3f, 0.5f, 0},
         {1.5f - kRadius - kSkin, 0.5f, 0},
         {}},
        {"its axis inside a wall: out through the nearest face",
         [] { Box("Wall", {2, 1.5f, 0}, {1, 3, 40}, Layer("Obstacle")); },
         {1.7f, 0.5f, 0},
         {1.5f - kRadius - kSkin, 0.5f, 0},
         {}},
        {"sunk more than halfway into a thin road tile: lifted onto it, not pushed down through it",
         [] { Box("Tile", {0, -0.25f, 5}, {2.5f, 0.5f, 5.05f}, Layer("Ground")); },
         {0, -1.169f, 5},
         {0, kRest, 5},
         {}},
        {"wedged between the road and a deck over it: lifted onto the deck",
         [] {
             Box("Tile", {0, -0.25f, 5}, {2.5f, 0.5f, 5.05f}, Layer("Ground"));
             Box("Deck", {0, 1.35f, 5}, {2.5f, 0.3f, 20}, Layer("WayGround"));
         },
         {0, -0.5f, 5},
         {0, 1.5f + kRest, 5},
         {}},
        {"its head in a bar whose top is above its own: pushed down out of it",
         [] { Box("Bar", {0, 1.6f, 0}, {2, 0.8f, 0.6f}, Layer("Obstacle")); },
         {0, 0.2f, 0},
         {0, 1.2f - 1.6f - kSkin, 0},
         {}},
        {"wedged between two walls closer than its width: stays put",
         [] {
             Box("Left", {-0.9f, 1, 0}, {1.5f, 2, 4}, Layer("Obstacle"));
             Box("Right", {0.9f, 1, 0}, {1.5f, 2, 4}, Layer("Obstacle"));
         },
         {0, 0.2f, 0},
         {0, 0.2f, 0},
         {}},
        {"inside a box on a layer it does not meet: nothing to free",
         [] { Box("Tree", {0, 1, 0}, {2, 4, 2}, Layer("Scenery")); },
         {0, 0, 0},
         {0, 0, 0},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        row.build();
        CharacterController* cc = Character(row.start);
        // A zero motion still frees the capsule from overlaps. Freeing is not a collision: it
        // reports no hits and leaves the flags at None.
        cc->Move(Vector3::zero());
        ExpectNear(Position(cc), row.expected, 1e-3f);
        EXPECT_EQ(recorder->HitNames(), row.hits);
        EXPECT_EQ(cc->collisionFlags(), CollisionFlags::None);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(CharacterControllerTest, ACapsuleSunkWhileTheGroundWasExcludedStandsOnTheRoadAgain) {
    Road();
    CharacterController* cc = Character({0, kRest, 0});
    // With the ground excluded the road no longer blocks, so the capsule sinks at the mover's
    // steady 2 per second, 0.4 in twelve frames.
    cc->SetExcludeLayers(LayerMask::Only(Layer("Ground")));
    auto* mover = cc->gameObject()->AddComponent<Mover>();
    // Held at -2 as the ground check keeps finding the road it is sinking into.
    mover->motion = [](CharacterController&) { return Vector3(0, -2 * kFrame, kRunSpeed * kFrame); };
    Step(12);  // 0.2 s
    EXPECT_NEAR(Position(cc).y, kRest - 0.4f, 1e-3f);
    EXPECT_TRUE(recorder->hits.empty());
    cc->SetExcludeLayers({});
    recorder->hits.clear();
    Step();
    // One frame is enough to undo the whole 0.4, and the forward travel of all 13 frames is kept.
    ExpectNear(Position(cc), {0, kRest, 13 * kRunSpeed * kFrame}, 1e-3f);
    // The lift is a push-out; the road is reported for this frame's fall into it.
    EXPECT_EQ(recorder->HitNames(), Names{"Road"});
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, TheBlockingFilterFollowsTheMatrixAndBothMasks) {
    // Layers are looked up once because the rows need them both as plain numbers and as masks.
    const int obstacle = Layer("Obstacle"), scenery = Layer("Scenery"), coin = Layer("Coin");
    struct Row {
        const char* name;
        int wallLayer;
        bool wallTrigger;
        LayerMask include, exclude;
        // What Blocks answers for the layer alone. It differs from blocked in the trigger rows,
        // where the layer would block but the collider itself does not.
        bool layerBlocks;
        bool blocked;
    };
    const std::vector<Row> rows = {
        {"met in the matrix", obstacle, false, {}, {}, true, true},
        {"not met in the matrix", scenery, false, {}, {}, false, false},
        {"not met, but included", scenery, false, LayerMask::Only(scenery), {}, true, true},
        {"met, but excluded", obstacle, false, {}, LayerMask::Only(obstacle), false, false},
        {"included and excluded: excluded wins", scenery, false, LayerMask::Only(scenery), LayerMask::Only(scenery),
         false, false},
        {"a trigger never blocks", obstacle, true, {}, {}, true, false},
        {"an included trigger never blocks", coin, true, LayerMask::Only(coin), {}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        Box("Wall", {0, 1, 2}, {4, 2, 0.5f}, row.wallLayer, {}, row.wallTrigger);
        CharacterController* cc = Character({0, 0.1f, 0});
        cc->SetIncludeLayers(row.include);
        cc->SetExcludeLayers(row.exclude);
        EXPECT_EQ(cc->Blocks(row.wallLayer), row.layerBlocks);
        cc->Move({0, 0, 4});
        // The wall's near face is at z 1.75, so a blocked capsule stops at 1.38. Otherwise it
        // covers the full 4 and ends beyond the wall, which shows that it really passed through.
        EXPECT_NEAR(Position(cc).z, row.blocked ? 1.75f - kRadius - kSkin : 4.0f, 1e-3f);
        EXPECT_EQ(recorder->HitNames(), row.blocked ? Names{"Wall"} : Names{});
    }
}

TEST_F(CharacterControllerTest, ItsOwnCollidersAndThoseOfItsChildrenNeverBlockIt) {
    Road();
    CharacterController* cc = Character({0, kRest, 0});
    // A solid shield and a magnet sphere carried by the character, both inside the capsule.
    GameObject* shield = GameObject::Create("Shield");
    // The shield and the magnet use layers that block the character elsewhere in these tests. What
    // exempts them here is belonging to its hierarchy, not the layer matrix.
    shield->SetLayer(Layer("Obstacle"));
    shield->transform()->SetParent(cc->transform(), false);
    shield->AddComponent<BoxCollider>()->SetSize({1.5f, 2, 1.5f});
    GameObject* magnet = GameObject::Create("Magnet");
    magnet->SetLayer(Layer("Ground"));
    magnet->transform()->SetParent(cc->transform(), false);
    magnet->transform()->SetLocalPosition({0, 0.8f, 0});
    magnet->AddComponent<SphereCollider>()->SetRadius(0.6f);
    // A third collider on the controller's own object, much larger than the capsule. If it counted
    // as a blocker, the first Move would already start inside it.
    cc->gameObject()->AddComponent<BoxCollider>()->SetSize({3, 3, 3});

    for (int i = 0; i < 5; ++i) cc->Move({0.1f, -0.03f, 0.2f});
    ExpectNear(Position(cc), {0.5f, kRest, 1}, 1e-3f);
    for (const auto& h : recorder->hits) EXPECT_EQ(h.name, "Road");
    // One report of the road for each of the five Moves, each of which presses down by 0.03.
    EXPECT_EQ(recorder->hits.size(), 5u);
}

TEST_F(CharacterControllerTest, EachBlockerIsReportedOnceInTouchOrderAfterTheMotion) {
    Road();
    Box("Wall", {2, 1.5f, 0}, {1, 3, 40}, Layer("Obstacle"));
    Box("Block", {0, 0.5f, 1.5f}, {6, 1, 0.5f}, Layer("Obstacle"));
    const float atWall = 1.5f - kRadius - kSkin;
    // Centred on the x where the wall stops the capsule, so the rise meets the boulder straight on
    // and its normal is exactly downwards.
    Sphere("Boulder", {atWall, 2.6f, 0}, 0.4f, Layer("Obstacle"), false);
    CharacterController* cc = Character({0, kRest, 0});
    std::vector<Vector3> seenAt;
    recorder->onHit = [&](const ControllerColliderHit& hit) {
        // The motion is resolved before the first report.
        seenAt.push_back(hit.controller->transform()->position());
    };
    // Right into the wall, up into the boulder, down onto the road, forward into the block, each
    // in many sub-steps that stay in touch.
    cc->Move({3, 0, 0});
    cc->Move({0, 3, 0});
    cc->Move({0, -5, 0});
    cc->Move({0, 0, 3});
    EXPECT_EQ(recorder->HitNames(), (Names{"Wall", "Boulder", "Road", "Block"}));
    ASSERT_EQ(seenAt.size(), 4u);
    ExpectNear(seenAt[0], {atWall, kRest, 0}, 1e-3f, "after the wall");
    // The boulder's underside is at 2.2, so the head stops at 2.18 and the feet at 0.58.
    ExpectNear(seenAt[1], {atWall, 2.6f - 0.4f - kSkin - 1.6f, 0}, 1e-3f, "under the boulder");
    ExpectNear(seenAt[3], {atWall, kRest, 1.25f - kRadius - kSkin}, 1e-3f, "at the block");
    ExpectNear(recorder->hits[1].normal, {0, -1, 0}, 1e-4f, "boulder normal");

    // One Move that touches three reports each once, in the order it met them.
    cc->Move({-1, 0, -0.5f});
    recorder->hits.clear();
    // The road is touched at the start. The block is 0.5 away of the 1 asked for, so it is met
    // halfway, and the wall is 1.0 away of 1.5, so it is met two thirds along. The order comes
    // from the path, not from the order in which the colliders were created.
    cc->Move({1.5f, -0.3f, 1});
    EXPECT_EQ(recorder->HitNames(), (Names{"Road", "Block", "Wall"}));
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below | CollisionFlags::Sides);
}

TEST_F(CharacterControllerTest, CollidersMetTogetherAreAllReportedLowestFirstOnEqualDepth) {
    // A raised way: a walkable deck laid flush on a solid body, their front and sides in one plane.
    // The deck is made first, so the world may well list it first.
    struct Row {
        const char* name;
        Vector3 start;
        Vector3 motion;
    };
    const std::vector<Row> rows = {
        {"into the front", {0, kRest, 2}, {0, 0, 2}},
        {"into the left side", {-3, kRest, 12}, {2.5f, -2 * kFrame, 0.2f}},
        {"into the right side", {3, kRest, 12}, {-2.5f, -2 * kFrame, 0.2f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        Road();
        // The deck spans y 1.2 to 1.5 and the body 0 to 1.2. The capsule's straight side reaches
        // up to about 1.27, so it touches both at the same depth, and the expected order puts the
        // lower one first.
        Box("Deck", {0, 1.35f, 13.7f}, {2.5f, 0.3f, 20}, Layer("WayGround"));
        Box("Body", {0, 0.6f, 13.7f}, {2.5f, 1.2f, 20}, Layer("Obstacle"));
        CharacterController* cc = Character(row.start);
        cc->Move(row.motion);
        Names blockers;
        // The road is left out because the rows differ in whether and when they press on it.
        for (const std::string& name : recorder->HitNames())
            if (name != "Road") blockers.push_back(name);
        EXPECT_EQ(blockers, (Names{"Body", "Deck"}));
    }
}

TEST_F(CharacterControllerTest, ACapsuleOverAnEdgeTooSteepToStandOnSlidesOffIt) {
    Road();
    // A ledge whose top edge runs along z at x 0.2, y 1.
    Box("Ledge", {-1.8f, 0.5f, 0}, {4, 1, 10}, Layer("Obstacle"));
    struct Row {
        const char* name;
        float x;
        float restY;  // where the feet end up
        Names hits;
    };
    // The lower sphere's centre is 0.37 from the edge on contact. At x 0.45 it is 0.25 to the
    // side, about 42 degrees and walkable, and the feet rest at about 0.923, slightly below the
    // ledge's top. At x 0.5 it is 0.3 to the side, about 54 degrees and over the limit of 50.
    const std::vector<Row> rows = {
        // The edge meets the lower sphere at 50 degrees or less: walkable, it stays on the edge.
        {"well over the edge", 0.45f, 1 + std::sqrt(0.37f * 0.37f - 0.25f * 0.25f) - kRadius, {"Ledge"}},
        // Steeper: it slides off sideways as it falls past, in touch over many sub-steps but
        // reported once, then down onto the road.
        {"barely over the edge", 0.5f, kRest, {"Ledge", "Road"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CharacterController* cc = Character({row.x, 2, 0});
        cc->Move({0, -3, 0});
        EXPECT_NEAR(Position(cc).y, row.restY, 2e-3f);
        EXPECT_EQ(recorder->HitNames(), row.hits);
        // Clear of the ledge's side once down.
        if (row.hits.size() == 2) {
            // Past the ledge's side by the full reach, x 0.57 less the tolerance. Falling straight
            // down from x 0.5 would leave the capsule overlapping the ledge.
            EXPECT_GT(Position(cc).x, 0.2f + kRadius + kSkin - 1e-3f);
        }
        // The rows share one road and ledge instead of resetting, so this character is removed
        // before the next one starts almost in the same place.
        Destroy(cc->gameObject());
        Step();
    }
}

TEST_F(CharacterControllerTest, FallingIntoASteepGrooveReportsEachFaceOnce) {
    // Two slabs whose top faces meet at 60 degrees from level along the z axis: a V groove.
    auto slab = [](const char* name, float roll) {
        const Quaternion q = Quaternion::Euler(0, 0, roll);
        const Vector3 half{2, 0.5f, 3};
        const Vector3 along = q * Vector3::right();
        // Picks whichever direction along the slab leads uphill, so the lower end of its top face
        // lies on the z axis for either roll. The two faces then meet there and form the groove.
        const Vector3 center = q * Vector3(0, -half.y, 0) + (along.y > 0 ? along : -along) * half.x;
        return Box(name, center, half * 2.0f, Layer("Obstacle"), {0, 0, roll});
    };
    slab("Left", -60);
    slab("Right", 60);
    // Starts slightly left of the middle, so the left face is met first and the order of the hits
    // is settled.
    CharacterController* cc = Character({-0.1f, 2, 0});
    cc->Move({0, -3, 0});
    // In touch with both faces, back and forth, over many sub-steps: each is reported once.
    EXPECT_EQ(recorder->HitNames(), (Names{"Left", "Right"}));
    const Vector3 p = Position(cc);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Held by both faces, the sphere's centre would be 0.37 / cos 60 = 0.74 above the groove's
    // bottom. The checks ask only for a place near the middle, above the bottom and below the
    // start.
    EXPECT_NEAR(p.x, 0, 0.05f);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 2.0f);
    // Both faces are steeper than the slope limit, so being caught between them counts as touching
    // sides, not as standing on ground.
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Sides);
}

TEST_F(CharacterControllerTest, HandlersMayReenterAndEachContactIsGuarded) {
    struct Row {
        const char* name;
        // Acts in the first handler's call for the contact named "Wall".
        std::function<void(CharacterController&, const ControllerColliderHit&)> act;
        Names firstMove;   // what the first recorder saw in the first Move
        Names secondSeen;  // what a second recorder on the object saw in the first Move
        // Shows whether the wall still blocks after the handler acted: atWall if it does, atWall +
        // 1 if the next Move of 1 goes through.
        float secondMoveX; // where the next Move to the right ends
        int errors;
        bool addsRecorder = false;
    };
    const float atWall = 1.5f - kRadius - kSkin;
    // The expected lists fix how far an action reaches. Excluding the layer or deactivating the
    // wall does not withdraw a contact already being delivered, and a throw does not keep the
    // second recorder from hearing it. Disabling the second recorder does, since its turn has not
    // come yet. A nested Move adds a second Wall for both recorders.
    const std::vector<Row> rows = {
        {"nothing", [](CharacterController&, const ControllerColliderHit&) {}, {"Road", "Wall"}, {"Road", "Wall"},
         atWall, 0},
        {"excludes the wall's layer: from the next Move on",
         [](CharacterController& cc, const ControllerColliderHit&) {
             cc.SetExcludeLayers(LayerMask::Only(LayerTable::NameToLayer("Obstacle")));
         },
         {"Road", "Wall"},
         {"Road", "Wall"},
         atWall + 1,
         0},
        {"deactivates the touched object",
         [](CharacterController&, const ControllerColliderHit& hit) { hit.gameObject->SetActive(false); },
         {"Road", "Wall"},
         {"Road", "Wall"},
         atWall + 1,
         0},
        {"throws: only its part in that contact ends",
         [](CharacterController&, const ControllerColliderHit&) {
             throw std::runtime_error("Collider must be a BoxCollider");
         },
         {"Road", "Wall"},
         {"Road", "Wall"},
         atWall,
         1},
        {"moves the controller again from the handler",
         [](CharacterController& cc, const ControllerColliderHit&) { cc.Move({0.5f, 0, 1}); },
         {"Road", "Wall", "Wall"},
         {"Road", "Wall", "Wall"},
         atWall,
         0},
        {"adds a component: it hears from the next Move",
         [](CharacterController& cc, const ControllerColliderHit&) { cc.gameObject()->AddComponent<Recorder>(); },
         {"Road", "Wall"},
         {"Road", "Wall"},
         atWall,
         0,
         true},
        {"switches the second recorder off",
         [](CharacterController& cc, const ControllerColliderHit&) {
             // Index 1 is the second recorder, because Character adds the first one before the
             // test adds the other.
             cc.gameObject()->GetComponents<Recorder>()[1]->SetEnabled(false);
         },
         {"Road", "Wall"},
         {"Road"},
         atWall,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetForTests();
        log.Clear();
        Road();
        Box("Wall", {2, 1.5f, 0}, {1, 3, 40}, Layer("Obstacle"));
        CharacterController* cc = Character({0, kRest, 0});
        // Added after the fixture's recorder, so it hears a contact second and shows what the
        // first handler's action does to those still waiting.
        auto* second = cc->gameObject()->AddComponent<Recorder>();
        bool acted = false;
        recorder->onHit = [&](const ControllerColliderHit& hit) {
            // Acts once only. Otherwise the row that moves again would start another Move from its
            // own nested contact, and the adding row would add more recorders.
            if (hit.gameObject->name() != "Wall" || acted) return;
            acted = true;
            row.act(*cc, hit);
        };
        cc->Move({2, -0.05f, 0});
        EXPECT_EQ(recorder->HitNames(), row.firstMove);
        EXPECT_EQ(second->HitNames(), row.secondSeen);
        EXPECT_EQ(log.Count(LogLevel::Error), row.errors);
        if (row.errors) {
            EXPECT_EQ(log.Count("Collider must be a BoxCollider"), 1);
        }
        // Undoes the row that switched it off. In the other rows it changes nothing.
        second->SetEnabled(true);
        cc->Move({1, 0, 0});
        EXPECT_NEAR(Position(cc).x, row.secondMoveX, 1e-3f);
        // A component added by a handler is told only of later Moves.
        const auto recorders = cc->gameObject()->GetComponents<Recorder>();
        ASSERT_EQ(recorders.size(), row.addsRecorder ? 3u : 2u);
        if (row.addsRecorder) {
            // The added recorder missed the first Move's Wall, so its single Wall comes from the
            // second Move, which has no downward part and does not report the road.
            EXPECT_EQ(recorders[2]->HitNames(), Names{"Wall"});
        }
    }
}

TEST_F(CharacterControllerTest, ExceptionsInHandlersNeverLeaveTheFrame) {
    Road();
    CharacterController* cc = Character({0, kRest, 0});
    recorder->onHit = [](const ControllerColliderHit&) { throw std::runtime_error("hit handler failed"); };
    auto* mover = cc->gameObject()->AddComponent<Mover>();
    // The Runner is copied into the function object and keeps its fall speed there between calls.
    mover->motion = Runner{};
    Step(10);
    // One throw per frame for the road contact. The full distance and the ten recorded hits show
    // that later frames ran normally.
    EXPECT_EQ(log.Count("hit handler failed"), 10);
    EXPECT_NEAR(Position(cc).z, 10 * kRunSpeed * kFrame, 1e-3f);
    EXPECT_EQ(recorder->hits.size(), 10u);
}

TEST_F(CharacterControllerTest, HandlersThatMoveOnEveryHitStopAtABoundedDepth) {
    Box("Wall", {2, 1.5f, 0}, {1, 3, 40}, Layer("Obstacle"));
    CharacterController* cc = Character({0, 0.5f, 0});
    int calls = 0;
    recorder->onHit = [&](const ControllerColliderHit&) {
        ++calls;
        cc->Move({1, 0, 0.1f});
    };
    cc->Move({2, 0, 0});
    // The first Move's hit makes call 1, whose Move hits the wall and makes call 2, and so on to
    // call 8. The Move made by call 8 still moves the capsule, but its hits are dropped, which
    // ends the chain with one error.
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(log.Count("CharacterController.Move: hit handlers moved the controller too many times in a row; the "
                        "hits of this Move are dropped"),
              1);
    EXPECT_NEAR(Position(cc).x, 1.5f - kRadius - kSkin, 1e-3f);
    // Eight nested Moves of 0.1 along z. The last one counts too, so the limit drops reports, not
    // motion.
    EXPECT_NEAR(Position(cc).z, 0.8f, 1e-3f);
}

TEST_F(CharacterControllerTest, BadMovesAreErrorsAndMoveNothing) {
    Road();
    CharacterController* cc = Character({0, kRest, 0});
    const float nan = std::nanf("");
    struct Row {
        const char* name;
        // Puts the shared controller into the bad state for this row. It runs after the reset in
        // the loop, so the rows do not depend on each other.
        std::function<void()> before;
        Vector3 motion;
        const char* error;
    };
    const std::vector<Row> rows = {
        {"NaN motion", [] {}, {0, nan, 1}, "CharacterController.Move: the motion must be finite"},
        {"infinite motion", [] {}, {Mathf::Infinity, 0, 0}, "CharacterController.Move: the motion must be finite"},
        {"disabled controller", [&] { cc->SetEnabled(false); }, {0, 0, 1},
         "CharacterController.Move: the controller must be enabled on an active object in a loaded scene"},
        {"inactive object", [&] { cc->gameObject()->SetActive(false); }, {0, 0, 1},
         "CharacterController.Move: the controller must be enabled on an active object in a loaded scene"},
        {"NaN radius", [&] { cc->SetRadius(nan); }, {0, 0, 1},
         "CharacterController.Move: the capsule's position and size must be finite"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        // Restores what earlier rows changed, since the same character serves them all.
        cc->gameObject()->SetActive(true);
        cc->SetEnabled(true);
        cc->SetRadius(kRadius);
        row.before();
        EXPECT_EQ(cc->Move(row.motion), CollisionFlags::None);
        ExpectNear(Position(cc), {0, kRest, 0}, 1e-6f);
        EXPECT_EQ(log.Count(row.error), 1);
        // Together with the line above it, this shows that the refusal is the row's single error:
        // preparing the bad state logs none, and the Move does not fail a second time for another
        // reason.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

// Collects like the game does: a coin that is entered is parked at once.
class Collector : public Component {
public:
    int hits = 0;
    int coins = 0;
    void OnControllerColliderHit(const ControllerColliderHit&) override { ++hits; }
    void OnTriggerEnter(Collider& other) override {
        ++coins;
        // Moves the coin far from the track while its own enter callback is running, so it also
        // tests that a collider may be relocated during a trigger pass.
        other.transform()->SetPosition({0, -100, -10000});
    }
};

TEST_F(CharacterControllerTest, WarmMovesAndTriggerPassesAllocateNothing) {
    Road(800, 390);
    // The inner faces are at x -2 and 2, so a lane change to 2.5 either way ends against a wall at
    // 1.63.
    Box("LeftWall", {-2.5f, 1.5f, 390}, {1, 3, 800}, Layer("Obstacle"));
    Box("RightWall", {2.5f, 1.5f, 390}, {1, 3, 800}, Layer("Obstacle"));
    for (int i = 0; i < 200; ++i) {
        // Coins lie on the middle line at the capsule's centre height. Their radius of 0.5 plus
        // the capsule's 0.35 is less than 1.63, so a runner held against a wall misses them.
        Sphere("Coin", {0, 0.8f, 2.0f + 2.5f * static_cast<float>(i)}, 0.5f, Layer("Coin"), true);
        if (i % 10 == 5) Box("Block", {-1.5f, 0.5f, 2.5f * static_cast<float>(i)}, {1, 1, 1}, Layer("Obstacle"));
    }
    CharacterController* cc = Character({0, kRest, 0}, false);
    auto* collector = cc->gameObject()->AddComponent<Collector>();
    Runner runner;
    int frame = 0;
    auto* mover = cc->gameObject()->AddComponent<Mover>();
    // Lane changes into the walls now and then, as a bounce or a wild swipe would.
    mover->motion = [&](CharacterController& c) {
        // Changes target every 20 frames: middle, left, right, then middle again, a cycle of 60
        // frames.
        runner.targetX = (++frame / 20) % 3 == 0 ? 0.0f : ((frame / 20) % 3 == 1 ? -2.5f : 2.5f);
        return runner(c);
    };
    // Runs one full cycle before measuring, so that buffers which grow on first use have met every
    // lane already.
    Step(60);
    const int hitsBefore = collector->hits, coinsBefore = collector->coins;
    const std::uint64_t before = TestSupport::AllocationCount();
    Step(240);
    // Both readings enclose just the 240 steps. The checks come afterwards, so their own
    // allocations do not count.
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    // The frames measured did collide and collect.
    EXPECT_GT(collector->hits - hitsBefore, 240);
    EXPECT_GT(collector->coins - coinsBefore, 5);
    // Without obstacles, 300 frames would reach z 50. The margin leaves room for time lost against
    // blocks but still rules out a runner that got stuck.
    EXPECT_GT(Position(cc).z, 45.0f);
}

}  // namespace
