/*
 * Checks the generated meshes of the primitive kinds, and the parsing of their names. The first
 * test walks the kinds by number and compares each mesh with the half extents reported separately
 * for it, then checks the winding of its triangles. The others pin details that such a walk cannot
 * see, such as the sphere's tessellation, the direction of the wedge's slope and the accepted
 * aliases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PrimitiveMesh.h"

using namespace Engine;

namespace {

TEST(PrimitiveMeshTest, EveryPrimitiveFillsItsBoundsAndWindsOutwards) {
    for (int k = 0; k < PrimitiveKindCount; ++k) {
        const auto kind = static_cast<PrimitiveKind>(k);
        SCOPED_TRACE(std::string(PrimitiveName(kind)));
        const PrimitiveMesh mesh = PrimitiveMesh::Build(kind);
        // An empty mesh would skip the triangle loop below and so pass its checks without testing
        // anything.
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);

        // The culling bounds are exactly the mesh's: nothing pokes out and every side is reached.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v.position[a]);
                hi[a] = std::max(hi[a], v.position[a]);
            }
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
        }
        const Vector3 h = PrimitiveHalfExtents(kind);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], h[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(lo[a], -h[a], 1e-4f) << "axis " << a;
        }

        // Each triangle turns counter-clockwise about the normals of its corners, and their
        // normals point away from the centre: the backend's face culling relies on both.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
            const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
            const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
            // The cross product points to the side from which a, b, c run counter-clockwise.
            // Swapping two indices of a triangle reverses it and makes the first dot product
            // negative.
            const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
            const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
            // The quad lies in the plane y = 0 through the origin, so its dot product with the
            // centroid would be zero whichever way it faced.
            if (kind != PrimitiveKind::Quad) {
                ASSERT_GE(Vector3::Dot(face, centroid), -1e-6f) << "triangle " << i / 3;
            }
        }
    }
}

TEST(PrimitiveMeshTest, SphereHasSixteenSegmentsByTwelveRings) {
    const PrimitiveMesh sphere = PrimitiveMesh::Build(PrimitiveKind::Sphere);
    // Sixteen segments by twelve rings take 17 by 13 grid points, 221 in all, since each direction
    // has one more line than it has gaps.
    EXPECT_EQ(sphere.vertices.size(), 17u * 13u);
    // Two pole rings of 16 triangles and ten bands of 32.
    EXPECT_EQ(sphere.indices.size() / 3, 16u * 2 + 32u * 10);
    for (const MeshVertex& v : sphere.vertices) EXPECT_NEAR(v.position.magnitude(), 0.5f, 1e-5f);
}

TEST(PrimitiveMeshTest, QuadFacesUpAndWedgeRisesTowardsPlusZ) {
    for (const MeshVertex& v : PrimitiveMesh::Build(PrimitiveKind::Quad).vertices) {
        EXPECT_EQ(v.normal, Vector3(0, 1, 0));
        EXPECT_EQ(v.position.y, 0.0f);
    }
    // The top of the wedge is its back edge: every vertex at full height has z = +0.5.
    for (const MeshVertex& v : PrimitiveMesh::Build(PrimitiveKind::Wedge).vertices)
        if (v.position.y > 0.49f) {
            EXPECT_FLOAT_EQ(v.position.z, 0.5f);
        }
}

TEST(PrimitiveMeshTest, NamesParseCaseInsensitivelyWithTheirAliases) {
    struct Case {
        const char* name;
        std::optional<PrimitiveKind> kind;
    };
    const Case cases[] = {
        {"Box", PrimitiveKind::Box},         {"cube", PrimitiveKind::Box},       {"SPHERE", PrimitiveKind::Sphere},
        {"Cylinder", PrimitiveKind::Cylinder}, {"capsule", PrimitiveKind::Capsule}, {"Wedge", PrimitiveKind::Wedge},
        {"Disc", PrimitiveKind::Disc},       {"Quad", PrimitiveKind::Quad},      {"plane", PrimitiveKind::Quad},
        {"", std::nullopt},                  {"Boxes", std::nullopt},            {"Disk", std::nullopt},
    };
    // Aliases must match as whole names: "cube" and "plane" parse, but "Boxes" does not match on
    // its first letters.
    for (const Case& c : cases) EXPECT_EQ(ParsePrimitive(c.name), c.kind) << c.name;
    // The name given for a kind must parse back to that same kind, so a new kind needs its name in
    // both directions.
    for (int k = 0; k < PrimitiveKindCount; ++k)
        EXPECT_EQ(ParsePrimitive(PrimitiveName(static_cast<PrimitiveKind>(k))), static_cast<PrimitiveKind>(k));
}

}  // namespace
