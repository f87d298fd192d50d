#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// Draws its object's mesh. Headless it only holds what the renderer will read: the mesh (a
// primitive name or a mesh file), the colour and, through Component, whether it is switched on.
class MeshRenderer final : public Component {
public:
    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string mesh) { _mesh = std::move(mesh); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // Authored members, as element templates store them.
    template <class V>
    void VisitFields(V& v) {
        v("mesh", _mesh);
        v("color", _color);
    }

private:
    std::string _mesh;
    Color _color = Color::white();
};

}  // namespace Engine
