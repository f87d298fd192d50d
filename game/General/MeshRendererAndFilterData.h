#pragma once

namespace Engine {
class MeshRenderer;
class MeshFilter;
}  // namespace Engine

namespace TulverminkRemaster::General {

// A mesh filter of an element's visuals with the renderer on the same object.
struct MeshRendererAndFilterData {
    Engine::MeshRenderer* MeshRenderer = nullptr;
    Engine::MeshFilter* MeshFilter = nullptr;
};

}  // namespace TulverminkRemaster::General
