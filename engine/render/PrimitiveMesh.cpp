/*
 * Generates the vertices and indices of a primitive from a few shape helpers. Build picks a shape
 * function, which feeds corners, rings or caps to a MeshBuilder, and the builder appends to the
 * mesh that Build returns. The shape functions give outward normals but need not care about corner
 * order, because every index passes through Triangle, which fixes the winding. Corners are
 * duplicated wherever two faces need different normals, so that edges stay sharp.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

constexpr int kSphereSegments = 16;
constexpr int kSphereRings = 12;
constexpr int kRoundSegments = 24;  // cylinders and discs: coins are seen up close
constexpr int kCapsuleSegments = 16;
// Bands per hemisphere, so each half of the capsule has one ring more than this.
constexpr int kCapsuleCapRings = 6;

// Appends geometry to a mesh it only refers to, so the mesh must outlive the builder. Helpers that
// add many vertices note the current vertex count first and offset their indices by it, which lets
// several parts share one mesh.
class MeshBuilder {
public:
    explicit MeshBuilder(PrimitiveMesh& mesh) : _mesh(mesh) {}

    // Returns the new vertex's index for use in Triangle. Indices are 16 bits wide, so a mesh can
    // address at most 65536 vertices; the sphere, with 13 rings of 17 points, uses 221.
    std::uint16_t Vertex(Vector3 p, Vector3 n) {
        _mesh.vertices.push_back({p, n.normalized()});
        return static_cast<std::uint16_t>(_mesh.vertices.size() - 1);
    }

    // Winds the triangle about the mean of its corner normals, which point outwards; a triangle
    // with no area (at a pole) is left out.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const MeshVertex& va = _mesh.vertices[a];
        const MeshVertex& vb = _mesh.vertices[b];
        const MeshVertex& vc = _mesh.vertices[c];
        // The cross product follows the right-hand rule for a, b, c, and its length is twice the
        // triangle's area, so it serves both the area test and the winding test.
        const Vector3 cross = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        if (cross.sqrMagnitude() < 1e-12f) return;
        // A negative dot product means the corners run clockwise seen from outside; swapping two
        // of them reverses the direction.
        if (Vector3::Dot(cross, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        _mesh.indices.push_back(a);
        _mesh.indices.push_back(b);
        _mesh.indices.push_back(c);
    }

    // A flat quad with corners in order around its edge.
    void Quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 n) {
        // The four vertices belong to this quad alone, so its normal is not shared with
        // neighbouring faces. The corners must go round the edge, as the split is along the
        // diagonal from p0 to p2.
        const std::uint16_t a = Vertex(p0, n), b = Vertex(p1, n), c = Vertex(p2, n), d = Vertex(p3, n);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Rings of points around the y axis, joined one to the next; each ring has `segments` + 1
    // points so that the seam keeps its own normals.
    void Rings(const std::vector<Vector3>& ringShape, const std::vector<Vector3>& ringNormal, int segments) {
        // In ringShape, x is the ring's radius and y its height; ringNormal holds the normal in
        // the same half plane. Both lists must have the same length, and z is ignored.
        const std::size_t first = _mesh.vertices.size();
        for (std::size_t r = 0; r < ringShape.size(); ++r) {
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(a), sn = std::sin(a);
                const Vector3 p{ringShape[r].x * c, ringShape[r].y, ringShape[r].x * sn};
                const Vector3 n{ringNormal[r].x * c, ringNormal[r].y, ringNormal[r].x * sn};
                Vertex(p, n);
            }
        }
        // One ring's worth of vertices, including the repeated seam point; it is the distance from
        // a point to the one below it in the next ring.
        const std::size_t stride = static_cast<std::size_t>(segments) + 1;
        for (std::size_t r = 0; r + 1 < ringShape.size(); ++r)
            for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
                // With 16 segments the stride is 17, so from first = 0, r = 1 and s = 2 give i0 =
                // 19, i1 = 20, j0 = 36 and j1 = 37.
                const auto i0 = static_cast<std::uint16_t>(first + r * stride + s);
                const auto i1 = static_cast<std::uint16_t>(i0 + 1);
                const auto j0 = static_cast<std::uint16_t>(i0 + stride);
                const auto j1 = static_cast<std::uint16_t>(j0 + 1);
                // Where one ring has shrunk to a pole, one of these two triangles has no area and
                // Triangle drops it, so the sphere keeps 352 of its 384.
                Triangle(i0, j0, j1);
                Triangle(i0, j1, i1);
            }
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void Cap(float y, float radius, float facing, int segments) {
        // The normal alone decides which way the fan faces: the points run the same way round for
        // both caps, and Triangle reverses one of them.
        const Vector3 n{0, facing, 0};
        const std::uint16_t centre = Vertex({0, y, 0}, n);
        const std::size_t first = _mesh.vertices.size();
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        }
        for (int s = 0; s < segments; ++s)
            Triangle(centre, static_cast<std::uint16_t>(first + static_cast<std::size_t>(s)),
                     static_cast<std::uint16_t>(first + static_cast<std::size_t>(s) + 1));
    }

private:
    PrimitiveMesh& _mesh;
};

void BuildBox(MeshBuilder& b) {
    const float h = 0.5f;
    // Each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        // Opposite faces use the same u and v, so the corner order is outward for one of them
        // only; Triangle turns the other round.
        const Vector3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, f[0]);
    }
}

void BuildSphere(MeshBuilder& b) {
    std::vector<Vector3> shape, normal;
    for (int r = 0; r <= kSphereRings; ++r) {
        // The latitude runs from the north pole at +90 degrees down to the south pole in steps of
        // 15 degrees.
        const float lat = Mathf::PI * 0.5f - Mathf::PI * static_cast<float>(r) / kSphereRings;
        shape.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat), 0});
        normal.push_back({std::cos(lat), std::sin(lat), 0});
    }
    b.Rings(shape, normal, kSphereSegments);
}

void BuildCylinder(MeshBuilder& b, float halfHeight) {
    // The side has its own vertices with horizontal normals, apart from the caps' vertical ones,
    // which keeps the rims sharp.
    b.Rings({{0.5f, halfHeight, 0}, {0.5f, -halfHeight, 0}}, {{1, 0, 0}, {1, 0, 0}}, kRoundSegments);
    b.Cap(halfHeight, 0.5f, 1.0f, kRoundSegments);
    b.Cap(-halfHeight, 0.5f, -1.0f, kRoundSegments);
}

void BuildCapsule(MeshBuilder& b) {
    // Two hemispheres of radius 0.5 whose centres sit 0.5 above and below the middle; the band
    // between their equators is the straight side.
    std::vector<Vector3> shape, normal;
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= kCapsuleCapRings; ++r) {
            // The step goes from 0 to 0.5 in the upper half and from 0.5 to 1 in the lower one, so
            // the equator comes up twice, at y = 0.5 and y = -0.5. Rings joins those two as the
            // straight side, with equal normals at both ends.
            const float step = static_cast<float>(half * kCapsuleCapRings + r) / (2 * kCapsuleCapRings);
            const float lat = Mathf::PI * 0.5f - Mathf::PI * step;
            const float centre = half == 0 ? 0.5f : -0.5f;
            shape.push_back({0.5f * std::cos(lat), centre + 0.5f * std::sin(lat), 0});
            normal.push_back({std::cos(lat), std::sin(lat), 0});
        }
    b.Rings(shape, normal, kCapsuleSegments);
}

void BuildWedge(MeshBuilder& b) {
    const float h = 0.5f;
    // The first letter is b for the bottom or f for the low edge only by position: the low edge
    // lies at z = -h, and the four other corners at z = h.
    const Vector3 fbl{-h, -h, -h}, fbr{h, -h, -h}, bbl{-h, -h, h}, bbr{h, -h, h}, btl{-h, h, h}, btr{h, h, h};
    b.Quad(fbl, fbr, bbr, bbl, {0, -1, 0});                      // bottom
    b.Quad(bbl, bbr, btr, btl, {0, 0, 1});                       // high back end
    // The slope climbs one unit in y per unit of z, so its normal leans equally up and towards -z.
    b.Quad(fbl, fbr, btr, btl, Vector3(0, 1, -1).normalized());  // the slope
    // Both ends use the same corner order with opposite normals, and Triangle sets the winding for
    // each.
    for (float side : {-h, h}) {
        const Vector3 n{side > 0 ? 1.0f : -1.0f, 0, 0};
        const std::uint16_t a = b.Vertex({side, -h, -h}, n), c = b.Vertex({side, -h, h}, n), d = b.Vertex({side, h, h}, n);
        b.Triangle(a, c, d);
    }
}

void BuildQuad(MeshBuilder& b) {
    const float h = 0.5f;
    b.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveKind kind) {
    PrimitiveMesh mesh;
    MeshBuilder b(mesh);
    switch (kind) {
        case PrimitiveKind::Box: BuildBox(b); break;
        case PrimitiveKind::Sphere: BuildSphere(b); break;
        case PrimitiveKind::Cylinder: BuildCylinder(b, 0.5f); break;
        case PrimitiveKind::Capsule: BuildCapsule(b); break;
        case PrimitiveKind::Wedge: BuildWedge(b); break;
        case PrimitiveKind::Disc: BuildCylinder(b, PrimitiveHalfExtents(PrimitiveKind::Disc).y); break;
        case PrimitiveKind::Quad: BuildQuad(b); break;
    }
    return mesh;
}

}  // namespace Engine
