#pragma once
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

class Camera;
class RenderFeature;
class Transform;

// Turns the scene into a DrawList: every enabled camera, lowest depth first (creation order on
// ties), and for each the drawable renderers it does not cull. Culling is by z only: a renderer
// whose bounds lie wholly behind the camera's z or beyond its far plane along z is dropped, which
// keeps parked pool copies off screen and never culls a bent object still in view. Opaque items
// keep creation order; translucent ones (alpha below 1) go back to front by view depth, creation
// order breaking ties. An active RenderFeature with a tint mixes the colour of the renderers under
// its layer; one with a shell adds, for each of them, a translucent copy in the shell colour,
// scaled about the object's centre, sorted with the translucent items (after its own object on a
// tie).
class DrawListBuilder {
public:
    DrawListBuilder();

    // Fills `list` for the game screen W x H, keeping its storage.
    void Build(DrawList& list);

    // Object to world through the parent chain.
    static Matrix4x4 WorldMatrix(const Transform& transform);

private:
    void AddCamera(DrawList& list, const Camera& camera);

    std::vector<Camera*> _cameras;
    std::vector<DrawItem> _transparent;
    std::vector<DrawItem> _shells;
    // The features tinting this frame (a handful at most; never grown while warm).
    std::vector<const RenderFeature*> _tints;
    std::vector<const RenderFeature*> _shellFeatures;
};

}  // namespace Engine
