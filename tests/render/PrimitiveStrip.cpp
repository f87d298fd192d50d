/*
 * Builds a fixed scene of coloured primitive meshes that tests can draw and compare with a stored
 * picture. A caller takes a palette from Authored, may change a colour in it, and passes it to
 * BuildPrimitiveStrip, which makes one GameObject per shape through Shape and then adds a camera
 * rig and a world-bend controller. No handle is returned, and each call adds another full set of
 * objects.
 */
#include "PrimitiveStrip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBendCamera.h"
#include "engine/render/WorldBendController.h"

using namespace Engine;

namespace RenderTestSupport {

namespace {

// Takes the colour as 0xRRGGBB and scales each byte to 0..1: 0x5B8C3A splits into 91, 140 and 58,
// giving about 0.357, 0.549 and 0.227. The mask drops bits above the red byte, so alpha can come
// only from the second argument.
Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

void Shape(const char* name, const char* mesh, Vector3 position, Vector3 scale, Color color, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(color);
    go->AddComponent<MeshFilter>();
}

// Lane centres lie at x = -2.5, 0 and 2.5, so the lane marks at half this distance, x = -1.25 and
// 1.25, fall midway between them.
constexpr float kLane = 2.5f;

}  // namespace

StripPalette StripPalette::Authored() {
    // The values are matched to the struct's fields by position. As they all have the same type, a
    // swapped pair or a reordered field would still compile and just recolour the scene. The
    // shadow colour is read from the current RenderSettings at the time of the call.
    return {Hex(0x5B8C3A), Hex(0x4A4A52), Hex(0xD94436), Hex(0xF08C2A), Hex(0x6C7A89), Hex(0xC9A227),
            Hex(0xFFD23F), Hex(0x3FD0FF), Hex(0xC04DF0), Hex(0xE67E22), Hex(0xF3D2B0),
            RenderSettings::Current().shadowColor()};
}

void BuildPrimitiveStrip(const StripPalette& p) {
    Shape("Ground", "Quad", {0, -0.02f, 40}, {80, 1, 100}, p.ground);
    Shape("Road", "Box", {0, -0.05f, 40}, {8.2f, 0.1f, 100}, p.road);
    // The rows run from z = 2 to z = 74, as 80 itself is excluded: 13 rows of two marks.
    for (float z = 2; z < 80; z += 6)
        for (float x : {-kLane * 0.5f, kLane * 0.5f}) Shape("LaneMark", "Box", {x, 0, z}, {0.12f, 0.02f, 2}, Hex(0xE8E8E0));

    // The character at the feet, with its translucent shadow.
    Shape("Body", "Capsule", {0, 0.8f, 0}, {0.7f, 0.8f, 0.7f}, p.body);
    Shape("Head", "Sphere", {0, 1.85f, 0}, {0.55f, 0.55f, 0.55f}, p.head);
    Shape("Shadow", "Disc", {0, 0.01f, 0}, {1, 1, 1}, p.shadow);

    Shape("Barrier", "Box", {-kLane, 0.4f, 7}, {2, 0.8f, 0.3f}, p.barrier);
    Shape("Bar", "Box", {kLane, 1.6f, 10}, {2.2f, 0.3f, 0.3f}, p.crouchBar);
    for (float side : {-1.05f, 1.05f}) Shape("Post", "Cylinder", {kLane + side, 0.9f, 10}, {0.18f, 1.8f, 0.18f}, p.post);
    Shape("Block", "Box", {0, 1.5f, 18}, {2, 3, 2}, p.post);
    Shape("Ramp", "Wedge", {-kLane, 0.75f, 14}, {2, 1.5f, 4}, p.ramp);
    // Five coins at z = 3.5, 4.7, 5.9, 7.1 and 8.3. Each is thin along its own y axis, and the
    // quarter turn about x stands it on edge.
    for (int i = 0; i < 5; ++i)
        Shape("Coin", "Cylinder", {kLane, 0.8f, 3.5f + 1.2f * static_cast<float>(i)}, {0.5f, 0.08f, 0.5f}, p.coin, {90, 0, 0});
    Shape("Gem", "Sphere", {0, 0.9f, 6}, {0.35f, 0.5f, 0.35f}, p.gem);
    Shape("Power", "Box", {-kLane, 0.9f, 22}, {0.6f, 0.6f, 0.6f}, p.power, {0, 45, 0});

    // Scenery far enough ahead to show the bend dropping and curving away.
    for (int i = 0; i < 6; ++i) {
        // Rows start at z = 4, 13, 22, 31, 40 and 49. The sign of side flips with each row, and
        // the tree and stone use -side, so they stand across the road from that row's house and
        // bush.
        const float z = 4.0f + 9.0f * static_cast<float>(i);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        Shape("House", "Box", {side * 9, 1.5f, z}, {3, 3, 4}, Hex(i % 3 == 0 ? 0xF4C7AB : 0xB5C7E3));
        Shape("Trunk", "Cylinder", {-side * 7, 0.75f, z + 3}, {0.4f, 1.5f, 0.4f}, Hex(0x9C7B5B));
        Shape("Crown", "Sphere", {-side * 7, 2.2f, z + 3}, {1.8f, 1.8f, 1.8f}, Hex(0x8FBF8A));
        Shape("Bush", "Capsule", {side * 6, 0.4f, z + 6}, {0.8f, 0.4f, 0.8f}, Hex(0xA7C4A0));
        Shape("Stone", "Disc", {-side * 5, 0.01f, z + 1}, {1.5f, 1, 1.5f}, Hex(0xCFCFC4));
    }
    // A translucent pane in front of the block: blended over what is behind it.
    Shape("Glass", "Quad", {0, 1.5f, 16.8f}, {2.4f, 1, 2.4f}, Color(0.4f, 0.88f, 1.0f, 0.35f), {-90, 0, 0});
    // A parked pool copy: never on screen.
    Shape("Parked", "Box", {0, -100, -10000}, {50, 50, 50}, Color::red());

    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({0, 3.5f, -6});
    rig->transform()->SetEulerAngles({18, 0, 0});
    rig->AddComponent<Camera>()->SetFieldOfView(60);
    rig->AddComponent<WorldBendCamera>()->SetFieldOfView(60);
    auto* bend = GameObject::Create("CurvedWorld")->AddComponent<WorldBendController>();
    bend->SetVerticalOffset(0);
    bend->SetHorizontalOffset(0);
}

}  // namespace RenderTestSupport
