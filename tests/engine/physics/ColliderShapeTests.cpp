/*
 * Checks that box and sphere colliders turn their local centre and size into the right world
 * shapes, and that the shapes and the layer are read from the game object at the moment of asking.
 * Tests pose an object, often under a parent, add a collider, set its local shape and compare the
 * result with hand-worked numbers or with points sent through the same transform. The last test
 * leaves game objects aside and pins how plain bounds treat points and boxes on their boundary.
 * The tests for layers also read the fixture's log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

using ColliderShapeTest = EngineTest;

// A pose left out of a table row means no change at all. Scale therefore starts at one, since a
// zero default would shrink a row such as {{1, 0, 0}} to a point.
struct Pose {
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale = Vector3::one();
};

// Writes the local values, so under a parent the world pose is the product of both poses.
void Apply(Transform* t, const Pose& p) {
    t->SetLocalPosition(p.position);
    t->SetLocalEulerAngles(p.euler);
    t->SetLocalScale(p.scale);
}

// A child object under a parent, both posed in local terms.
GameObject* MakeChild(const Pose& parent, const Pose& child) {
    GameObject* root = GameObject::Create("Root");
    GameObject* go = GameObject::Create("Shape");
    // Parenting comes before the poses. Whatever it does to the child's local values is then
    // overwritten by Apply, and the local pose ends up exactly as the row gives it.
    go->transform()->SetParent(root->transform(), false);
    Apply(root->transform(), parent);
    Apply(go->transform(), child);
    return go;
}

// The tolerance is absolute and holds for each axis by itself. A miss on one axis does not stop
// the others from being checked, and the label tells which quantity was off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Judges the bounds twice: against numbers worked out by hand, and against a box grown around the
// eight transformed corners. The second judge covers min, max and size as well.
TEST_F(ColliderShapeTest, BoxBoundsAreTheAabbOfTheTransformedCorners) {
    // A square of half side 1 turned by 45 degrees reaches cos 45 + sin 45 = 1.414 along the world
    // axes, which is the root of 2.
    const float r2 = std::sqrt(2.0f);
    // The flat deck has half depth 2. Pitched by 30 degrees it covers 2 * cos 30 = 1.732 in z and
    // 2 * sin 30 = 1 in y, so it gains height although its own height is zero.
    const float c30 = std::cos(30.0f * Mathf::Deg2Rad);
    struct Row {
        const char* name;
        Pose parent, child;
        Vector3 center, size;
        Vector3 expectCenter, expectExtents;
    };
    // In the second row the centre (1, 0, 0) scales to (2, 0, 0) and moves to (12, 0, 5), while
    // the half size 0.5 becomes (1, 0.5, 1.5). In the sheared row the turned child reaches 0.707
    // in x and z, and the parent then doubles x alone to 1.414.
    const std::vector<Row> rows = {
        {"identity", {}, {}, {0, 1, 0}, {2, 2, 2}, {0, 1, 0}, {1, 1, 1}},
        {"moved and scaled", {}, {{10, 0, 5}, {}, {2, 1, 3}}, {1, 0, 0}, {1, 1, 1}, {12, 0, 5}, {1, 0.5f, 1.5f}},
        {"yaw 90 swaps x and z", {}, {{0, 0, 0}, {0, 90, 0}}, {}, {2, 1, 4}, {0, 0, 0}, {2, 0.5f, 1}},
        {"yaw 45", {}, {{0, 0, 0}, {0, 45, 0}}, {}, {2, 2, 2}, {0, 0, 0}, {r2, 1, r2}},
        {"pitched flat deck", {}, {{0, 0, 0}, {30, 0, 0}}, {}, {2, 0, 4}, {0, 0, 0}, {1, 1, 2 * c30}},
        // Parent yaw 90 turns the child's +x offset (scaled to 2) into -z.
        {"through a rotated scaled parent",
         {{0, 0, 100}, {0, 90, 0}, {2, 2, 2}},
         {{1, 0, 0}},
         {},
         {1, 1, 1},
         {0, 0, 98},
         {1, 1, 1}},
        {"mirrored", {}, {{0, 0, 0}, {}, {-1, 1, 1}}, {1, 0, 0}, {1, 1, 1}, {-1, 0, 0}, {0.5f, 0.5f, 0.5f}},
        // Uneven parent scale over a turned child: the corners, not the lossy scale, decide.
        {"sheared", {{}, {}, {2, 1, 1}}, {{0, 0, 0}, {0, 45, 0}}, {}, {1, 1, 1}, {0, 0, 0}, {r2, 0.5f, r2 / 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* go = MakeChild(row.parent, row.child);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetCenter(row.center);
        box->SetSize(row.size);
        const Bounds b = box->bounds();
        ExpectNear(b.center, row.expectCenter, 1e-4f, "center");
        ExpectNear(b.extents, row.expectExtents, 1e-4f, "extents");

        // The same box from the eight corners taken through the transform one by one.
        Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, hi = lo * -1.0f;
        // The three bits of the corner number choose the signs of x, y and z, so 5 (binary 101) is
        // (+1, -1, +1). The running limits start at opposite infinities, which lets the first
        // corner set both.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            // The centre is added before the transform, so scale, rotation and the parent act on
            // it too.
            const Vector3 p = go->transform()->TransformPoint(row.center + Vector3::Scale(row.size * 0.5f, sign));
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        }
        ExpectNear(b.min(), lo, 1e-4f, "min");
        ExpectNear(b.max(), hi, 1e-4f, "max");
        ExpectNear(b.size(), hi - lo, 1e-4f, "size");
    }
}

// The child's uneven scale acts along its own axes and the parent is only turned, so nothing
// shears. The shape remains a true box whose axes are the object's rotated right, up and forward.
TEST_F(ColliderShapeTest, OrientedBoxFollowsTheRotationAndScale) {
    GameObject* go = MakeChild({{0, 0, 50}, {0, 90, 0}}, {{0, 1, 0}, {20, 0, 0}, {1, 2, 3}});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 1});
    box->SetSize({2, 1, 4});
    const OrientedBox o = box->orientedBox();
    const Quaternion rotation = go->transform()->rotation();
    ExpectNear(o.center, go->transform()->TransformPoint({0, 0.5f, 1}), 1e-4f, "center");
    ExpectNear(o.axes[0], rotation * Vector3::right(), 1e-5f, "x axis");
    ExpectNear(o.axes[1], rotation * Vector3::up(), 1e-5f, "y axis");
    ExpectNear(o.axes[2], rotation * Vector3::forward(), 1e-5f, "z axis");
    // Half of the size (2, 1, 4) is (1, 0.5, 2), and the scale (1, 2, 3) makes it (1, 1, 6). The
    // scale lives here, and the axes keep unit length.
    ExpectNear(o.halfExtents, {1, 1, 6}, 1e-5f, "half extents");
    // Every local corner lands on the box's surface, and the middle of a face is inside.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        // ToLocal measures from the box's centre along its axes in world units. The corner with
        // three plus signs therefore reads (1, 1, 6), not the unscaled (1, 0.5, 2).
        const Vector3 local =
            o.ToLocal(go->transform()->TransformPoint(Vector3{0, 0.5f, 1} + Vector3::Scale({1, 0.5f, 2}, sign)));
        ExpectNear(local, Vector3::Scale(o.halfExtents, sign), 1e-4f, "corner");
    }
    // Both probes leave the box's centre along local x, where the half size is 1 and the scale is
    // 1. One stops just before the face and the other just past it.
    EXPECT_TRUE(o.Contains(go->transform()->TransformPoint({0.99f, 0.5f, 1})));
    EXPECT_FALSE(o.Contains(go->transform()->TransformPoint({1.01f, 0.5f, 1})));
}

// A sphere stays round under uneven scale, so one factor has to be chosen: the largest absolute
// one.
TEST_F(ColliderShapeTest, SphereRadiusScalesByTheLargestLossyScale) {
    struct Row {
        Vector3 parentScale, childScale;
        float radius;
        float expected;
    };
    // Parent (1, -3, 2) and child (1, 1, 0.5) multiply to (1, -3, 1). The largest absolute value
    // is 3, and 0.5 * 3 gives 1.5. A zero scale gives radius 0, and a negative radius counts by
    // its absolute value.
    const std::vector<Row> rows = {
        {{1, 1, 1}, {1, 1, 1}, 0.5f, 0.5f},     {{1, -3, 2}, {1, 1, 0.5f}, 0.5f, 1.5f},
        {{2, 2, 2}, {0.25f, 1, 1}, 1.0f, 2.0f}, {{1, 1, 1}, {0, 0, 0}, 1.0f, 0.0f},
        {{1, 1, 1}, {1, 1, 1}, -2.0f, 2.0f},
    };
    for (const Row& row : rows) {
        // The child has no rotation of its own, so the two scales simply multiply axis by axis
        // despite the parent's yaw.
        GameObject* go = MakeChild({{0, 0, 10}, {0, 90, 0}, row.parentScale}, {{1, 0, 0}, {}, row.childScale});
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetCenter({0, 0.8f, 0});
        sphere->SetRadius(row.radius);
        EXPECT_FLOAT_EQ(sphere->worldRadius(), row.expected) << row.parentScale << row.childScale;
        // Unlike the radius, the centre follows the full transform, sign included: with the
        // parent's y scale of -3 it ends up at y -2.4.
        const Vector3 c = go->transform()->TransformPoint({0, 0.8f, 0});
        ExpectNear(sphere->worldCenter(), c, 1e-4f, "center");
        EXPECT_EQ(sphere->bounds(), Bounds(sphere->worldCenter(), Vector3(row.expected, row.expected, row.expected)));
    }
}

TEST_F(ColliderShapeTest, BoundsReadTheTransformNowEvenOutOfTheWorld) {
    GameObject* go = GameObject::Create("Box");
    auto* box = go->AddComponent<BoxCollider>();
    // A disabled collider is out of the world, and the object moves only afterwards. Bounds
    // remembered from the time in the world would still lie around the old position.
    box->SetEnabled(false);
    EXPECT_FALSE(box->isInWorld());
    go->transform()->SetPosition({3, 4, 5});
    // No size or centre was set, so this also pins the defaults: a box of side 1 around the
    // object's origin.
    EXPECT_EQ(box->bounds(), Bounds({3, 4, 5}, {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(box->IsBox());
    EXPECT_FALSE(go->AddComponent<SphereCollider>()->IsBox());
}

TEST_F(ColliderShapeTest, AColliderIsOnItsObjectsLayer) {
    GameObject* go = GameObject::Create("Coin");
    auto* sphere = go->AddComponent<SphereCollider>();
    // The collider is added before the layer changes, so a layer copied at creation would fail the
    // next check.
    EXPECT_EQ(sphere->layer(), 0);
    go->SetLayer(13);
    EXPECT_EQ(sphere->layer(), 13);
    for (int bad : {-1, 32, 100}) {
        // Clearing the log ties the count of one message to this value alone. The refused value
        // must leave the earlier layer 13 in place.
        log.Clear();
        go->SetLayer(bad);
        EXPECT_EQ(go->layer(), 13) << bad;
        EXPECT_EQ(log.Count("GameObject.SetLayer: a layer must be 0-31"), 1) << bad;
    }
    // 31 is the highest layer allowed, and it is still accepted after the refusals.
    go->SetLayer(31);
    EXPECT_EQ(sphere->layer(), 31);
}

TEST_F(ColliderShapeTest, BoundsTestsCountTheBoundaryAsInside) {
    // The centre is the midpoint and the extents are half the difference, so x from 0 to 2 gives 1
    // and 1.
    const Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    struct PointRow {
        Vector3 p;
        bool inside;
    };
    // Both extreme corners count as inside. The outside rows each leave the box along a single
    // axis, so one forgotten axis shows up.
    for (const PointRow& row : std::vector<PointRow>{{{1, 2, 3}, true},
                                                     {{0, 0, 0}, true},
                                                     {{2, 4, 6}, true},
                                                     {{2.001f, 2, 3}, false},
                                                     {{1, -0.001f, 3}, false},
                                                     {{1, 2, 6.01f}, false}})
        EXPECT_EQ(b.Contains(row.p), row.inside) << row.p;
    struct BoxRow {
        Bounds other;
        bool intersects;
    };
    // Sharing the face at x 2 is enough to intersect. The second box encloses b with no corner
    // inside it, which a test of corners alone would miss. The other rows are apart along one axis
    // only, such as 2.01 against 2.
    for (const BoxRow& row : std::vector<BoxRow>{{Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}), true},
                                                 {Bounds::FromMinMax({-1, -1, -1}, {3, 5, 7}), true},
                                                 {Bounds::FromMinMax({2.01f, 0, 0}, {3, 1, 1}), false},
                                                 {Bounds::FromMinMax({0, 0, 6.5f}, {1, 1, 7}), false},
                                                 {Bounds::FromMinMax({0, 4.5f, 0}, {1, 5, 1}), false}}) {
        EXPECT_EQ(b.Intersects(row.other), row.intersects) << row.other;
        EXPECT_EQ(row.other.Intersects(b), row.intersects) << row.other;
    }
    // Each coordinate is clamped by itself: 5 comes down to 2, 2 stays, and -1 rises to 0. A point
    // inside comes back unchanged.
    EXPECT_EQ(b.ClosestPoint({5, 2, -1}), Vector3(2, 2, 0));
    EXPECT_EQ(b.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1));
}

}  // namespace
