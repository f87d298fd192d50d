/*
 * Checks the pure geometry behind collisions: spheres, boxes and capsules against each other, rays
 * against each shape, and the contacts that push a capsule out. No objects or world are needed,
 * since the functions take plain shapes and return an answer, some of them filling in a distance,
 * a normal or a contact as well. Most tests walk a table of cases worked out by hand. The two
 * hardest questions, turned boxes against each other and a segment against a box, are put to
 * random shapes and compared with slow judges written here. Throughout, shapes that just touch
 * count as touching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/NarrowPhase.h"

using namespace Engine;

namespace {

// The last argument is half the size, so {1, 1, 1} is a cube of side 2. The angles are in degrees.
OrientedBox MakeBox(Vector3 center, Vector3 euler, Vector3 halfExtents) {
    return OrientedBox::FromRotation(center, Quaternion::Euler(euler), halfExtents);
}

// Runs one sphere against an upright box and the same box turned by 45 degrees, so rows where the
// answers differ show that the rotation is respected.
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
    // For the sphere at (1.4, 1.4, 0) the upright box's nearest point is (1, 1, 0), 0.566 away and
    // beyond the radius 0.5. The turned box reaches x 1.414, so only the 0.4 in y counts and it
    // hits. At (0.9, 0, 0.9) the sum 1.8 is past the diamond's 1.414, which leaves a gap of 0.27
    // against a radius of 0.05.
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
    // Centres 3 apart with radii 1 and 2 just touch. Below, the centres are 1.732 apart against a
    // sum of 1.8, and two spheres of radius zero miss unless their centres meet.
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
        // A pointer, so that the loop can tell by address which rows use the upright cube and can
        // be repeated with RayAabb.
        const OrientedBox* box;
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector3 normal;
    };
    // The slanted ray covers 2 in x to the face at x -1 and rises 0.5 on the way, so it travels
    // 2.06. The turned box's outline meets x -0.1 at z 10 - (1.414 - 0.1) = 8.69. A ray that
    // starts inside reports no hit. One that starts on a face hits at distance 0 when heading in
    // and misses when heading out.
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
        // An ASSERT, because the distance and the normal mean nothing once the hit itself is
        // wrong.
        ASSERT_EQ(NarrowPhase::RayOrientedBox(row.origin, row.direction, row.maxDistance, *row.box, distance, normal),
                  row.hit);
        // Rows that miss hold filler for distance and normal, so there is nothing to compare.
        if (!row.hit) continue;
        EXPECT_NEAR(distance, row.distance, 1e-4f);
        EXPECT_NEAR(normal.x, row.normal.x, 1e-4f);
        EXPECT_NEAR(normal.y, row.normal.y, 1e-4f);
        EXPECT_NEAR(normal.z, row.normal.z, 1e-4f);
        // Only the cube has its axes along the world's, so only it can be written as plain bounds.
        if (row.box == &cube) {
            // The AABB form of the same box agrees.
            float d2 = -1;
            Vector3 n2{};
            ASSERT_TRUE(NarrowPhase::RayAabb(row.origin, row.direction, row.maxDistance, Bounds({0, 0, 10}, {1, 1, 1}),
                                             d2, n2));
            EXPECT_NEAR(d2, row.distance, 1e-4f);
            // The two forms must name the same face, also for the ray that grazes an edge, where
            // two faces could be given.
            EXPECT_EQ(n2, normal);
        }
    }
}

// The sphere has radius 2, so it spans z from 8 to 12 and y from -1 to 3.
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
    // Off centre by 1.2, half the chord is sqrt(4 - 1.44) = 1.6, so the ray hits at 8.4 with
    // normal (0.6, 0, -0.8). At 2 the ray is tangent and still hits, at distance 10, and at 2.01
    // it misses. As with boxes, a start inside gives no hit.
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
    // Starts from a's centre. When the boxes overlap, the two points run together and the gap
    // tends to zero.
    Vector3 p = a.center;
    Vector3 q = b.ClosestPoint(p);
    // A round cannot widen the gap, because each step moves to the nearest point of the other box.
    // Convergence can be slow when faces are nearly parallel, hence the many rounds.
    for (int i = 0; i < 400; ++i) {
        p = a.ClosestPoint(q);
        q = b.ClosestPoint(p);
    }
    // Both points lie on their own box, so apart from rounding this is at least the true gap. It
    // can come out too large but not too small.
    return (p - q).magnitude();
}

TEST(NarrowPhaseTest, BoxesOverlapExactlyWhenNoAxisSeparatesThem) {
    // The fixed seed gives the same cases on every run of the same build, so the case number in a
    // failure message can be found again.
    std::mt19937 rng(12345);
    // Half sizes begin at 0.1 so that no box is flat. Offsets up to 2.5 on each axis against half
    // sizes up to 1.5 give a fair share of both answers.
    std::uniform_real_distribution<float> angle(0, 360), half(0.1f, 1.5f), offset(-2.5f, 2.5f);
    // Counts the pairs that were really judged. Without them the loop could pass with nearly
    // everything left undecided.
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 400; ++i) {
        const OrientedBox a =
            MakeBox({0, 0, 0}, {angle(rng), angle(rng), angle(rng)}, {half(rng), half(rng), half(rng)});
        const OrientedBox b = MakeBox({offset(rng), offset(rng), offset(rng)}, {angle(rng), angle(rng), angle(rng)},
                                      {half(rng), half(rng), half(rng)});
        const float gap = GapByProjection(a, b);
        // A gap between 1e-6 and 1e-2 may be a real sliver or a projection that has not settled.
        // Such pairs are left out of the verdict.
        if (gap > 1e-2f) {
            ++apart;
            EXPECT_FALSE(NarrowPhase::OrientedBoxes(a, b)) << "case " << i << " gap " << gap;
        } else if (gap < 1e-6f) {
            ++overlapping;
            EXPECT_TRUE(NarrowPhase::OrientedBoxes(a, b)) << "case " << i;
        }
        // Swapping the boxes must not change the answer. This is asked of the undecided pairs as
        // well, since it needs no judge.
        EXPECT_EQ(NarrowPhase::OrientedBoxes(a, b), NarrowPhase::OrientedBoxes(b, a)) << "case " << i;
    }
    // Both answers were exercised.
    EXPECT_GT(overlapping, 50);
    EXPECT_GT(apart, 50);

    // Faces that just touch count as overlapping.
    EXPECT_TRUE(NarrowPhase::OrientedBoxes(MakeBox({}, {}, {1, 1, 1}), MakeBox({2, 0, 0}, {}, {1, 1, 1})));
    // The faces stand at x 1 and x 1.01, so a gap of a hundredth already separates them.
    EXPECT_FALSE(NarrowPhase::OrientedBoxes(MakeBox({}, {}, {1, 1, 1}), MakeBox({2.01f, 0, 0}, {}, {1, 1, 1})));
}

// The segment sampled finely: an independent judge for the exact segment-box distance.
float SampledSegmentBoxDistance(Vector3 a, Vector3 b, const OrientedBox& box) {
    // The result is the distance from the best sample, so it can lie above the true distance but,
    // rounding aside, not below it. A segment of no length gives the same point each time.
    float best = Mathf::Infinity;
    constexpr int kSamples = 4000;
    // Runs to kSamples inclusive, so both ends are sampled. The nearest point is often an end.
    for (int i = 0; i <= kSamples; ++i) {
        // Without the cast the division would be between integers and give 0 for every sample but
        // the last.
        const Vector3 p = a + (b - a) * (static_cast<float>(i) / kSamples);
        best = std::min(best, (box.ClosestPoint(p) - p).magnitude());
    }
    return best;
}

// Holds the exact answer between two limits drawn from the sampled one, then checks that the
// returned points really lie on the segment and on the box.
TEST(NarrowPhaseTest, SegmentToBoxDistanceMatchesASampledSearch) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> angle(0, 360), half(0.1f, 1.5f), offset(-3, 3);
    int touching = 0, apart = 0;
    for (int i = 0; i < 300; ++i) {
        const OrientedBox box = MakeBox({0, 0, 0}, {angle(rng), angle(rng), angle(rng)},
                                        {half(rng), half(rng), half(rng)});
        const Vector3 a{offset(rng), offset(rng), offset(rng)};
        // Every fifth segment is a point, every fifth else stands upright like the character's.
        Vector3 b = i % 5 == 0 ? a : Vector3(offset(rng), offset(rng), offset(rng));
        // Replaces the random end for cases 1, 6, 11 and so on. The length 0.9 equals that of the
        // character's axis in the contact test below, 1.25 - 0.35.
        if (i % 5 == 1) b = a + Vector3(0, 0.9f, 0);
        Vector3 onSegment, onBox;
        // The function returns the squared distance, hence the root. It also fills in the closest
        // point on each shape.
        const float exact = std::sqrt(NarrowPhase::SegmentOrientedBoxClosest(a, b, box, onSegment, onBox));
        const float sampled = SampledSegmentBoxDistance(a, b, box);
        // The distance to a box changes no faster than the point moves, and some sample lies
        // within one step of the best point. For a segment of length 6 a step is 0.0015, so the
        // sampled distance is too large by that at most.
        const float step = (b - a).magnitude() / 4000;
        EXPECT_LE(exact, sampled + 1e-4f) << "case " << i;
        EXPECT_GE(exact, sampled - step - 1e-4f) << "case " << i;
        // The two points are what the distance says: one on the segment, one on the box.
        EXPECT_NEAR((onSegment - onBox).magnitude(), exact, 1e-4f) << "case " << i;
        // Projecting a returned point onto its own shape must not move it. The length check above
        // would also pass for two points that are the right distance apart but lie elsewhere.
        EXPECT_NEAR((NarrowPhase::ClosestPointOnSegment(a, b, onSegment) - onSegment).magnitude(), 0, 1e-4f);
        EXPECT_NEAR((box.ClosestPoint(onBox) - onBox).magnitude(), 0, 1e-4f);
        (exact < 1e-6f ? touching : apart) += 1;
        // A capsule is all that lies within the radius of its axis, so it touches the box when the
        // axis comes within 0.3 of it, boundary included.
        EXPECT_EQ(NarrowPhase::CapsuleOrientedBox(a, b, 0.3f, box), exact <= 0.3f) << "case " << i;
    }
    // Guards against a run in which the random segments nearly all miss or nearly all hit.
    EXPECT_GT(touching, 30);
    EXPECT_GT(apart, 30);
}

// The normal points from the other shape towards the first capsule, and moving the capsule along
// it by the depth just ends the contact. The tests below hold the code to that meaning.
TEST(NarrowPhaseTest, CapsuleContactsGiveTheWayOut) {
    // The character's capsule: radius 0.35, its axis from y 0.35 to 1.25 above the feet.
    auto axis = [](Vector3 feet) {
        // Returns the centres of the two round ends. With the radius added, the capsule spans from
        // the feet at y 0 to 1.6.
        return std::pair<Vector3, Vector3>{feet + Vector3(0, 0.35f, 0), feet + Vector3(0, 1.25f, 0)};
    };
    // Centre -0.5 plus half height 0.5 puts the road's surface at y 0, so a foot's height is also
    // its distance from the road.
    const OrientedBox road = MakeBox({0, -0.5f, 0}, {}, {6, 0.5f, 20});
    // The near face is at x 1.5, and the wall stands from y 0 to 3.
    const OrientedBox wall = MakeBox({2, 1.5f, 0}, {}, {0.5f, 1.5f, 20});
    const OrientedBox ramp = MakeBox({0, 0, 5}, {-20, 0, 0}, {1.25f, 0.25f, 4});
    // The ramp is turned about x, so the way out of its upper face is the world's up turned by the
    // same angles.
    const Vector3 rampUp = Quaternion::Euler(-20, 0, 0) * Vector3::up();
    struct Row {
        const char* name;
        const OrientedBox* box;
        Vector3 feet;
        bool touches;
        Vector3 normal;
        float depth;
    };
    // Beside the wall, the feet at x 1.25 plus the radius 0.35 reach 1.6, which is 0.1 past the
    // face at 1.5. At x 1.6 the axis itself is 0.1 inside, so the depth is 0.1 + 0.35 = 0.45. On
    // the ramp the lower end lies 0.2 above the middle, 0.05 below the face at 0.25, so the depth
    // is 0.05 + 0.35 = 0.4.
    const std::vector<Row> rows = {
        {"just into the road", &road, {0, -0.02f, 0}, true, {0, 1, 0}, 0.02f},
        {"a little into the road", &road, {0, -0.1f, 0}, true, {0, 1, 0}, 0.1f},
        {"above the road", &road, {0, 0.01f, 0}, false, {}, 0},
        // The axis is inside: out through the top, the nearest face for the whole capsule.
        {"sunk into the road", &road, {0, -0.4f, 3}, true, {0, 1, 0}, 0.4f},
        {"side against the wall", &wall, {1.25f, 0, 0}, true, {-1, 0, 0}, 0.1f},
        {"axis inside the wall, near its face", &wall, {1.6f, 0.2f, 0}, true, {-1, 0, 0}, 0.45f},
        {"on the ramp's face", &ramp, Vector3(0, 0, 5) + rampUp * 0.2f - Vector3(0, 0.35f, 0), true, rampUp,
         0.25f + 0.35f - 0.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [a, b] = axis(row.feet);
        CapsuleContact contact;
        ASSERT_EQ(NarrowPhase::CapsuleOrientedBoxContact(a, b, 0.35f, *row.box, contact), row.touches);
        // The yes-or-no form must agree with the form that fills in a contact.
        EXPECT_EQ(NarrowPhase::CapsuleOrientedBox(a, b, 0.35f, *row.box), row.touches);
        if (!row.touches) continue;
        EXPECT_NEAR((contact.normal - row.normal).magnitude(), 0, 1e-4f) << contact.normal;
        EXPECT_NEAR(contact.depth, row.depth, 1e-4f);
        // The depth is the way out: a little short of it still touches, a little past it is free.
        CapsuleContact after;
        // Both ends move by the same vector, so the capsule is shifted and not turned. With depth
        // 0.4, a move of 0.39 leaves 0.01 still in contact, and 0.41 sets it free.
        const Vector3 shortOf = contact.normal * (contact.depth - 0.01f);
        EXPECT_TRUE(NarrowPhase::CapsuleOrientedBoxContact(a + shortOf, b + shortOf, 0.35f, *row.box, after));
        EXPECT_NEAR(after.depth, 0.01f, 1e-4f);
        const Vector3 past = contact.normal * (contact.depth + 0.01f);
        EXPECT_FALSE(NarrowPhase::CapsuleOrientedBoxContact(a + past, b + past, 0.35f, *row.box, after));
        // The contact point belongs to the box, so projecting it onto the box leaves it in place.
        EXPECT_NEAR((row.box->ClosestPoint(contact.point) - contact.point).magnitude(), 0, 1e-4f);
    }

    struct RoundRow {
        const char* name;
        Vector3 center;
        bool touches;
        Vector3 normal;
        float depth;
    };
    // A sphere of radius 0.5 and a second upright capsule of radius 0.5 against the axis x 0,
    // y 0.35 to 1.25.
    const std::vector<RoundRow> round = {
        {"beside the middle", {0.7f, 0.8f, 0}, true, {-1, 0, 0}, 0.15f},
        {"below the lower end", {0, -0.5f, 0}, true, {0, 1, 0}, 0.0f},
        {"above the upper end", {0, 1.9f, 0}, true, {0, -1, 0}, 0.2f},
        {"apart", {0, 0.8f, 0.9f}, false, {}, 0},
    };
    for (const RoundRow& row : round) {
        SCOPED_TRACE(row.name);
        const auto [a, b] = axis({0, 0, 0});
        CapsuleContact contact;
        ASSERT_EQ(NarrowPhase::CapsuleSphereContact(a, b, 0.35f, row.center, 0.5f, contact), row.touches);
        EXPECT_EQ(NarrowPhase::CapsuleSphere(a, b, 0.35f, row.center, 0.5f), row.touches);
        if (row.touches) {
            EXPECT_NEAR((contact.normal - row.normal).magnitude(), 0, 1e-4f) << contact.normal;
            EXPECT_NEAR(contact.depth, row.depth, 1e-4f);
            // The contact point lies on the sphere's surface, one radius from its centre.
            EXPECT_NEAR((contact.point - row.center).magnitude(), 0.5f, 1e-4f);
        }
        // A point-like capsule at the sphere's centre is the sphere: both answers agree.
        CapsuleContact same;
        // The centre is passed as both ends, so the second axis has no length. The closest-point
        // search must cope with that and not divide by zero.
        ASSERT_EQ(NarrowPhase::CapsuleCapsuleContact(a, b, 0.35f, row.center, row.center, 0.5f, same), row.touches);
        EXPECT_EQ(NarrowPhase::CapsuleCapsule(a, b, 0.35f, row.center, row.center, 0.5f), row.touches);
        if (row.touches) {
            EXPECT_NEAR(same.depth, contact.depth, 1e-5f);
            EXPECT_NEAR((same.normal - contact.normal).magnitude(), 0, 1e-5f);
        }
    }
    // Crossed capsules push apart at right angles to both axes.
    CapsuleContact crossed;
    // The axes run along x and z and pass 0.4 apart in y. The radii sum to 0.6, so the depth is
    // 0.2. The first capsule is the lower one, so it is pushed down.
    ASSERT_TRUE(NarrowPhase::CapsuleCapsuleContact({-1, 0, 0}, {1, 0, 0}, 0.3f, {0, 0.4f, -1}, {0, 0.4f, 1}, 0.3f,
                                                   crossed));
    EXPECT_NEAR((crossed.normal - Vector3(0, -1, 0)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(crossed.depth, 0.2f, 1e-5f);
}

// The capsule is upright, with its flat side from y 1 to 3 and round caps reaching down to 0.5 and
// up to 3.5.
TEST(NarrowPhaseTest, RaysAgainstCapsules) {
    // Axis from (0, 1, 10) to (0, 3, 10), radius 0.5.
    const Vector3 a{0, 1, 10}, b{0, 3, 10};
    struct Row {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector3 normal;
    };
    // Off centre by 0.3, half the chord is sqrt(0.25 - 0.09) = 0.4, so the side is hit at 9.6 with
    // normal (0.6, 0, -0.8). At y 3.3 the ray passes 0.3 above the upper cap's centre, and the
    // same numbers turn up in y. Rays that start inside miss, both across the axis and along it
    // towards a cap.
    const std::vector<Row> rows = {
        {"side, head on", {0, 2, 0}, {0, 0, 1}, 100, true, 9.5f, {0, 0, -1}},
        {"side, off centre", {0.3f, 2, 0}, {0, 0, 1}, 100, true, 9.6f, {0.6f, 0, -0.8f}},
        {"lower cap from below", {0, -5, 10}, {0, 1, 0}, 100, true, 5.5f, {0, -1, 0}},
        {"upper cap from above", {0, 9, 10}, {0, -1, 0}, 100, true, 5.5f, {0, 1, 0}},
        {"upper cap, level with its centre", {0, 3.3f, 0}, {0, 0, 1}, 100, true, 10 - 0.4f, {0, 0.6f, -0.8f}},
        {"passing above", {0, 3.51f, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"passing beside", {0.51f, 2, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"too short", {0, 2, 0}, {0, 0, 1}, 9.4f, false, 0, {}},
        {"from inside", {0, 2, 10.2f}, {0, 0, 1}, 100, false, 0, {}},
        {"from inside, downwards", {0, 1.2f, 10}, {0, -1, 0}, 100, false, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float distance = -1;
        Vector3 normal{};
        // The same order of checks as for boxes and spheres: the hit first, and distance and
        // normal only for rows that do hit.
        ASSERT_EQ(NarrowPhase::RayCapsule(row.origin, row.direction, row.maxDistance, a, b, 0.5f, distance, normal),
                  row.hit);
        if (!row.hit) continue;
        EXPECT_NEAR(distance, row.distance, 1e-3f);
        // The length of the difference checks direction and unit length of the normal at once.
        EXPECT_NEAR((normal - row.normal).magnitude(), 0, 1e-3f) << normal;
    }
}

}  // namespace
