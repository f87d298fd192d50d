#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/NarrowPhase.h"

using namespace Engine;

namespace {

OrientedBox MakeBox(Vector3 center, Vector3 euler, Vector3 halfExtents) {
    return OrientedBox::FromRotation(center, Quaternion::Euler(euler), halfExtents);
}

TEST(NarrowPhaseTest, SphereAgainstBoxesAndSpheres) {
    const Bounds aabb({0, 0, 0}, {1, 1, 1});
    const OrientedBox turned = MakeBox({0, 0, 0}, {0, 45, 0}, {1, 1, 1});
    const float r2 = std::sqrt(2.0f);
    struct Row {
        const char* name;
        Vector3 center;
        float radius;
        bool aabbHit, turnedHit;
    };
    const std::vector<Row> rows = {
        {"inside", {0.2f, 0.1f, 0}, 0.1f, true, true},
        // The turned box is a diamond in the xz plane with its tips at +-sqrt(2).
        {"touching the +x face", {1.5f, 0, 0}, 0.5f, true, true},
        {"just off the +x face", {1.51f, 0, 0}, 0.5f, false, true},
        // Inside the AABB's corner region but farther than the radius from the corner.
        {"off the corner", {1.4f, 1.4f, 0}, 0.5f, false, true},
        {"in the AABB's corner only", {0.9f, 0, 0.9f}, 0.05f, true, false},
        {"at the turned box's tip", {r2 + 0.25f, 0, 0}, 0.26f, false, true},
        {"zero radius on the surface", {1, 0.5f, 0}, 0.0f, true, true},
        {"far above", {0, 5, 0}, 1.0f, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NarrowPhase::SphereAabb(row.center, row.radius, aabb), row.aabbHit) << row.name;
        EXPECT_EQ(NarrowPhase::SphereOrientedBox(row.center, row.radius, turned), row.turnedHit) << row.name;
        // An axis-aligned oriented box answers as the AABB does.
        EXPECT_EQ(NarrowPhase::SphereOrientedBox(row.center, row.radius, MakeBox({}, {}, {1, 1, 1})), row.aabbHit)
            << row.name;
    }
    EXPECT_TRUE(NarrowPhase::SphereSphere({0, 0, 0}, 1, {0, 3, 0}, 2));
    EXPECT_TRUE(NarrowPhase::SphereSphere({0, 0, 0}, 1, {1, 1, 1}, 0.8f));
    EXPECT_FALSE(NarrowPhase::SphereSphere({0, 0, 0}, 1, {0, 3.01f, 0}, 2));
    EXPECT_FALSE(NarrowPhase::SphereSphere({0, 0, 0}, 0, {0, 0.1f, 0}, 0));
}

TEST(NarrowPhaseTest, RaysAgainstBoxesGiveDistanceAndFaceNormal) {
    const OrientedBox cube = MakeBox({0, 0, 10}, {}, {1, 1, 1});
    const OrientedBox turned = MakeBox({0, 0, 10}, {0, 45, 0}, {1, 1, 1});
    const float r2 = std::sqrt(2.0f);
    struct Row {
        const char* name;
        const OrientedBox* box;
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector3 normal;
    };
    const std::vector<Row> rows = {
        {"front face", &cube, {0, 0, 0}, {0, 0, 1}, 100, true, 9, {0, 0, -1}},
        {"top face from above", &cube, {0.5f, 5, 10.5f}, {0, -1, 0}, 100, true, 4, {0, 1, 0}},
        {"side face at a slant",
         &cube,
         {-3, 0, 10},
         Vector3(1, 0.25f, 0).normalized(),
         100,
         true,
         Vector3(2, 0.5f, 0).magnitude(),
         {-1, 0, 0}},
        {"exactly at max distance", &cube, {0, 0, 0}, {0, 0, 1}, 9, true, 9, {0, 0, -1}},
        {"short of max distance", &cube, {0, 0, 0}, {0, 0, 1}, 8.99f, false, 0, {}},
        {"behind the origin", &cube, {0, 0, 20}, {0, 0, 1}, 100, false, 0, {}},
        {"parallel and beside", &cube, {1.01f, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"grazing the edge", &cube, {1, 0, 0}, {0, 0, 1}, 100, true, 9, {0, 0, -1}},
        {"starting inside", &cube, {0, 0, 10}, {0, 0, 1}, 100, false, 0, {}},
        {"starting on the face heading in", &cube, {0, 0, 9}, {0, 0, 1}, 100, true, 0, {0, 0, -1}},
        {"starting on the face heading out", &cube, {0, 0, 9}, {0, 0, -1}, 100, false, 0, {}},
        // The turned box shows its corner to a ray along z: the first face met looks back at -x-z.
        {"turned box corner",
         &turned,
         {-0.1f, 0, 0},
         {0, 0, 1},
         100,
         true,
         10 - r2 + 0.1f,
         Vector3(-1, 0, -1).normalized()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float distance = -1;
        Vector3 normal{};
        ASSERT_EQ(NarrowPhase::RayOrientedBox(row.origin, row.direction, row.maxDistance, *row.box, distance, normal),
                  row.hit);
        if (!row.hit) continue;
        EXPECT_NEAR(distance, row.distance, 1e-4f);
        EXPECT_NEAR(normal.x, row.normal.x, 1e-4f);
        EXPECT_NEAR(normal.y, row.normal.y, 1e-4f);
        EXPECT_NEAR(normal.z, row.normal.z, 1e-4f);
        if (row.box == &cube) {
            // The AABB form of the same box agrees.
            float d2 = -1;
            Vector3 n2{};
            ASSERT_TRUE(NarrowPhase::RayAabb(row.origin, row.direction, row.maxDistance, Bounds({0, 0, 10}, {1, 1, 1}),
                                             d2, n2));
            EXPECT_NEAR(d2, row.distance, 1e-4f);
            EXPECT_EQ(n2, normal);
        }
    }
}

TEST(NarrowPhaseTest, RaysAgainstSpheres) {
    struct Row {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector3 normal;
    };
    const Vector3 c{0, 1, 10};
    const std::vector<Row> rows = {
        {"head on", {0, 1, 0}, {0, 0, 1}, 100, true, 8, {0, 0, -1}},
        {"from above", {0, 6, 10}, {0, -1, 0}, 100, true, 3, {0, 1, 0}},
        {"off centre", {1.2f, 1, 0}, {0, 0, 1}, 100, true, 10 - 1.6f, Vector3(1.2f, 0, -1.6f) / 2},
        {"tangent", {2, 1, 0}, {0, 0, 1}, 100, true, 10, {1, 0, 0}},
        {"passing by", {2.01f, 1, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 7.9f, false, 0, {}},
        {"behind", {0, 1, 13}, {0, 0, 1}, 100, false, 0, {}},
        {"from inside", {0, 1, 10.5f}, {0, 0, 1}, 100, false, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float distance = -1;
        Vector3 normal{};
        ASSERT_EQ(NarrowPhase::RaySphere(row.origin, row.direction, row.maxDistance, c, 2, distance, normal), row.hit);
        if (!row.hit) continue;
        EXPECT_NEAR(distance, row.distance, 1e-3f);
        EXPECT_NEAR(normal.x, row.normal.x, 1e-3f);
        EXPECT_NEAR(normal.y, row.normal.y, 1e-3f);
        EXPECT_NEAR(normal.z, row.normal.z, 1e-3f);
    }
}

// Closest points found by projecting back and forth between two convex shapes converge on the gap
// between them, which makes an independent judge for the separating axis test.
float GapByProjection(const OrientedBox& a, const OrientedBox& b) {
    Vector3 p = a.center;
    Vector3 q = b.ClosestPoint(p);
    for (int i = 0; i < 400; ++i) {
        p = a.ClosestPoint(q);
        q = b.ClosestPoint(p);
    }
    return (p - q).magnitude();
}

TEST(NarrowPhaseTest, BoxesOverlapExactlyWhenNoAxisSeparatesThem) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> angle(0, 360), half(0.1f, 1.5f), offset(-2.5f, 2.5f);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 400; ++i) {
        const OrientedBox a =
            MakeBox({0, 0, 0}, {angle(rng), angle(rng), angle(rng)}, {half(rng), half(rng), half(rng)});
        const OrientedBox b = MakeBox({offset(rng), offset(rng), offset(rng)}, {angle(rng), angle(rng), angle(rng)},
                                      {half(rng), half(rng), half(rng)});
        const float gap = GapByProjection(a, b);
        if (gap > 1e-2f) {
            ++apart;
            EXPECT_FALSE(NarrowPhase::OrientedBoxes(a, b)) << "case " << i << " gap " << gap;
        } else if (gap < 1e-6f) {
            ++overlapping;
            EXPECT_TRUE(NarrowPhase::OrientedBoxes(a, b)) << "case " << i;
        }
        EXPECT_EQ(NarrowPhase::OrientedBoxes(a, b), NarrowPhase::OrientedBoxes(b, a)) << "case " << i;
    }
    // Both answers were exercised.
    EXPECT_GT(overlapping, 50);
    EXPECT_GT(apart, 50);

    // Faces that just touch count as overlapping.
    EXPECT_TRUE(NarrowPhase::OrientedBoxes(MakeBox({}, {}, {1, 1, 1}), MakeBox({2, 0, 0}, {}, {1, 1, 1})));
    EXPECT_FALSE(NarrowPhase::OrientedBoxes(MakeBox({}, {}, {1, 1, 1}), MakeBox({2.01f, 0, 0}, {}, {1, 1, 1})));
}

}  // namespace
