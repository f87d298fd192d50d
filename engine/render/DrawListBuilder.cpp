/*
 * Flattens the scene into one list of draw items with a pass per camera. Build resets the list,
 * picks the active features and sorts the cameras, then AddCamera culls, tints and sorts the
 * renderers for each camera in turn. The features have to be chosen first, because AddCamera reads
 * them from the members. Every camera appends to the same item vector, and its pass records only a
 * start index and two counts. The working vectors are members, so their storage carries over
 * between frames.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldBendController.h"

namespace Engine {

namespace {
// Shells are for a character or two, so a few hundred items stay within the reserve.
constexpr std::size_t ReservedShells = 256;

// Back to front; creation order on ties.
bool BackToFront(const DrawItem& a, const DrawItem& b) {
    if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
    return a.creationIndex < b.creationIndex;
}

bool Drawable(const MeshRenderer& r) {
    const GameObject* go = r.gameObject();
    return go && go->activeInHierarchy() && r.enabled() && go->GetComponent<MeshFilter>() != nullptr;
}
// Whether `go` or one of its ancestors is on `layer`.
bool UnderLayer(const GameObject* go, int layer) {
    // The walk starts at the object itself, so a child on layer 0 below a parent on layer 8 counts
    // as under both.
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->layer() == layer) return true;
    return false;
}
}  // namespace

DrawListBuilder::DrawListBuilder() {
    _cameras.reserve(DrawList::ReservedPasses);
    _transparent.reserve(DrawList::ReservedItems);
    _shells.reserve(ReservedShells);
    // The capacity of this vector and the next is also a limit: Build ignores further features
    // once it is full, rather than let it grow.
    _tints.reserve(8);
    _shellFeatures.reserve(8);
}

Matrix4x4 DrawListBuilder::WorldMatrix(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // The local matrix acts first and the parents' after it. Multiplying whole matrices keeps the
    // skew that uneven scale above a rotated child produces.
    return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

void DrawListBuilder::Build(DrawList& list) {
    list.width = Screen::width();
    list.height = Screen::height();
    list.emptyClearColor = Color::black();
    list.bend = WorldBendController::Current();
    const RenderSettings& settings = RenderSettings::Current();
    list.lightDirection = settings.lightDirection();
    list.ambient = settings.ambient();
    list.passes.clear();
    list.items.clear();

    // Features are kept in the order of RenderFeature::All, which matters because AddCamera blends
    // their tints one after another. A negative layer leaves a feature out.
    _tints.clear();
    for (const RenderFeature* f : RenderFeature::All())
        if (f->IsActive() && f->tintLayer() >= 0 && f->isActiveAndEnabled() && _tints.size() < _tints.capacity())
            _tints.push_back(f);
    _shellFeatures.clear();
    for (const RenderFeature* f : RenderFeature::All())
        if (f->IsActive() && f->shellLayer() >= 0 && f->isActiveAndEnabled() &&
            _shellFeatures.size() < _shellFeatures.capacity())
            _shellFeatures.push_back(f);

    _cameras.clear();
    for (Camera* c : Camera::All())
        if (c->gameObject() && c->isActiveAndEnabled()) _cameras.push_back(c);
    std::sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        // std::sort is not stable, so without this tie-break cameras of equal depth could change
        // places.
        return a->creationIndex() < b->creationIndex();
    });
    for (const Camera* c : _cameras) AddCamera(list, *c);
}

void DrawListBuilder::AddCamera(DrawList& list, const Camera& camera) {
    CameraPass pass;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform()->position();
    pass.clearColor = camera.clearColor();
    // Must be read before anything is appended. If the first camera wrote 100 opaque and 20
    // translucent items, the second starts at 120.
    pass.firstItem = list.items.size();
    const Vector3 forward = camera.transform()->forward();
    // The range is in world z and ignores where the camera faces: at z 10 with a far plane of 100,
    // whatever touches 10 to 110 is kept.
    const float nearZ = pass.position.z;
    const float farZ = pass.position.z + camera.farClipPlane();

    _transparent.clear();
    _shells.clear();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (!Drawable(*r)) continue;
        const std::optional<PrimitiveKind> kind = r->primitive();
        if (!kind) continue;
        DrawItem item;
        item.model = WorldMatrix(*r->transform());
        // The z extent of the transformed bounds; the primitive is centred on its object.
        const Vector3 h = PrimitiveHalfExtents(*kind);
        const float centreZ = item.model(2, 3);
        // Row 2 of the model matrix says how much each local axis adds to world z, and absolute
        // values give the widest reach. A box with half extents 0.5 turned 45 degrees about y
        // reaches 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
        const float extentZ = std::fabs(item.model(2, 0)) * h.x + std::fabs(item.model(2, 1)) * h.y +
                              std::fabs(item.model(2, 2)) * h.z;
        if (centreZ + extentZ < nearZ || centreZ - extentZ > farZ) continue;
        item.color = r->color();
        for (const RenderFeature* f : _tints)
            if (UnderLayer(r->gameObject(), f->tintLayer())) {
                // Each tint works on the result of the one before: red 0.2 mixed half way to 1.0
                // gives 0.6, and the next feature starts from 0.6. Alpha is kept, so a tint cannot
                // move an item between the opaque and translucent groups.
                const Color c = f->tintColor();
                const float a = f->tintAmount();
                item.color = {item.color.r + (c.r - item.color.r) * a, item.color.g + (c.g - item.color.g) * a,
                              item.color.b + (c.b - item.color.b) * a, item.color.a};
            }
        item.primitive = *kind;
        item.layer = r->layer();
        // Depth along the view direction, not straight-line distance, so items side by side in a
        // plane facing the camera tie.
        item.viewDepth = Vector3::Dot(item.model.GetColumnVector(3) - pass.position, forward);
        item.creationIndex = r->creationIndex();
        for (const RenderFeature* f : _shellFeatures)
            if (UnderLayer(r->gameObject(), f->shellLayer())) {
                // The primitive is centred on its object, so a local scale grows it about its centre.
                DrawItem shell = item;
                const float s = f->shellScale();
                shell.model = item.model * Matrix4x4::Scale({s, s, s});
                // Only the model and colour change. The copied viewDepth and creationIndex make
                // the shell tie with its own object, which the merge below relies on.
                shell.color = f->shellColor();
                _shells.push_back(shell);
            }
        // Opaque items go straight into the list while translucent ones wait, so each pass has its
        // opaque items in one unbroken run from firstItem, as DrawList::Opaque and Transparent
        // expect.
        if (item.color.a < 1.0f) {
            _transparent.push_back(item);
        } else {
            list.items.push_back(item);
            ++pass.opaqueCount;
        }
    }
    // Both ranges must be sorted by the same comparison that std::merge uses, or the merged order
    // would be undefined.
    std::sort(_transparent.begin(), _transparent.end(), &BackToFront);
    std::sort(_shells.begin(), _shells.end(), &BackToFront);
    // Merging keeps the first range first on equal keys, so a shell draws after its own object
    // when that is translucent too; the order stays total without a tie-breaking field.
    std::merge(_transparent.begin(), _transparent.end(), _shells.begin(), _shells.end(),
               std::back_inserter(list.items), &BackToFront);
    // Has to equal what the merge appended: 3 translucent items and 2 shells make 5.
    pass.transparentCount = _transparent.size() + _shells.size();
    // Added even when no renderer survived culling, so a camera with nothing in view still gets
    // its pass and its clear colour.
    list.passes.push_back(pass);
}

}  // namespace Engine
