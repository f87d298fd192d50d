#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Primitive.h"

namespace Engine {

// Draws its object's mesh when the object is active in the hierarchy, the renderer is enabled and
// a MeshFilter sits on the same object. The mesh is a primitive name ("Box", "Sphere", ...); the
// colour's alpha below 1 draws it translucent. The layer picks renderers out for effects that
// draw them again (the shield shell).
class MeshRenderer final : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string mesh) {
        _mesh = std::move(mesh);
        _reportedUnknownMesh = false;
    }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    int layer() const { return _layer; }
    // Logs an error and keeps the old layer for a value outside 0-31.
    void SetLayer(int layer);

    // The primitive the mesh names; empty for no mesh, and for a name that is no primitive (logged
    // once per renderer).
    std::optional<PrimitiveKind> primitive() const;
    std::uint64_t creationIndex() const { return _creationIndex; }

    // Every live renderer in creation order, drawable or not.
    static const std::vector<MeshRenderer*>& All();

    // Authored members, as element templates store them.
    template <class V>
    void VisitFields(V& v) {
        v("mesh", _mesh);
        v("color", _color);
        v("layer", _layer);
    }

private:
    std::string _mesh;
    Color _color = Color::white();
    int _layer = 0;
    std::uint64_t _creationIndex = 0;
    mutable bool _reportedUnknownMesh = false;
};

}  // namespace Engine
