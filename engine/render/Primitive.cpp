/*
 * Translates between primitive names and kinds, and gives the local bounds of a kind. Names are
 * matched against one small table that also holds the aliases, while the way back is a switch that
 * returns a single canonical name, so "Cube" parses to Box and comes back as "Box".
 */
#include "engine/render/Primitive.h"

#include <array>
#include <cctype>

namespace Engine {

namespace {
struct Named {
    std::string_view name;
    PrimitiveKind kind;
};
// The array size is written out, so a new alias needs the 9 raised too. No two names are equal
// when case is ignored, so their order does not affect the result.
constexpr std::array<Named, 9> kNames{{{"Box", PrimitiveKind::Box},
                                       {"Cube", PrimitiveKind::Box},
                                       {"Sphere", PrimitiveKind::Sphere},
                                       {"Cylinder", PrimitiveKind::Cylinder},
                                       {"Capsule", PrimitiveKind::Capsule},
                                       {"Wedge", PrimitiveKind::Wedge},
                                       {"Disc", PrimitiveKind::Disc},
                                       {"Quad", PrimitiveKind::Quad},
                                       {"Plane", PrimitiveKind::Quad}}};

// Compares byte by byte after lowering the case. The casts to unsigned char are required because
// std::tolower is undefined for negative values other than EOF, which a plain char can hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

std::optional<PrimitiveKind> ParsePrimitive(std::string_view name) {
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(n.name, name)) return n.kind;
    return std::nullopt;
}

std::string_view PrimitiveName(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return "Box";
        case PrimitiveKind::Sphere: return "Sphere";
        case PrimitiveKind::Cylinder: return "Cylinder";
        case PrimitiveKind::Capsule: return "Capsule";
        case PrimitiveKind::Wedge: return "Wedge";
        case PrimitiveKind::Disc: return "Disc";
        case PrimitiveKind::Quad: return "Quad";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

Vector3 PrimitiveHalfExtents(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box:
        case PrimitiveKind::Sphere:
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Wedge: return {0.5f, 0.5f, 0.5f};
        // The cap centres lie 0.5 from the middle and the radius adds another 0.5.
        case PrimitiveKind::Capsule: return {0.5f, 1.0f, 0.5f};
        // PrimitiveMesh::Build takes the disc's half height from here, so changing the y value
        // changes the mesh along with the bounds.
        case PrimitiveKind::Disc: return {0.5f, 0.01f, 0.5f};
        case PrimitiveKind::Quad: return {0.5f, 0.0f, 0.5f};
    }
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace Engine
