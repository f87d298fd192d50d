#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Primitive.h"
#include "engine/render/WorldBend.h"

namespace Engine {

// One renderer as a camera draws it.
struct DrawItem {
    Matrix4x4 model;  // object to world, before the bend
    Color color;
    PrimitiveKind primitive = PrimitiveKind::Box;
    int layer = 0;
    float viewDepth = 0.0f;  // distance of the object's centre in front of the camera
    std::uint64_t creationIndex = 0;
};

// One camera's clear and draw: its items are `items[first..first + count)` of the list, the
// opaque ones first, then the translucent ones back to front.
struct CameraPass {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Color clearColor;
    std::size_t firstItem = 0;
    std::size_t opaqueCount = 0;
    std::size_t transparentCount = 0;
};

// Everything the backend needs to draw one frame's scene, built fresh each frame into storage
// that is kept, so that a warm frame does not allocate. The UI pass is added after the cameras.
struct DrawList {
    static constexpr std::size_t ReservedItems = 2048;
    static constexpr std::size_t ReservedPasses = 4;

    DrawList() {
        items.reserve(ReservedItems);
        passes.reserve(ReservedPasses);
    }

    int width = 0;
    int height = 0;
    // What the frame clears to when no camera draws.
    Color emptyClearColor = Color::black();
    WorldBend bend;
    Vector3 lightDirection;  // unit, the way the light travels
    float ambient = 0.0f;
    std::vector<CameraPass> passes;
    std::vector<DrawItem> items;

    std::span<const DrawItem> Opaque(const CameraPass& p) const { return {items.data() + p.firstItem, p.opaqueCount}; }
    std::span<const DrawItem> Transparent(const CameraPass& p) const {
        return {items.data() + p.firstItem + p.opaqueCount, p.transparentCount};
    }
};

}  // namespace Engine
