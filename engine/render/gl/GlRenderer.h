#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/gl/PrimitiveBuffers.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"

namespace Engine {

class UIRenderer;

// Draws the frame with OpenGL 3.3 core into the offscreen game screen: every camera's opaque
// renderers with depth test and write, then its translucent ones back to front with depth write
// off, lit by the one directional light and bent in the vertex shader; then the UI over them
// (UIRenderer). The window then shows the target letterboxed. Needs a current GL context from
// Initialize to destruction.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and uploads the primitives; false with an error logged.
    bool Initialize();

    // Plugs this renderer into the frame's Render phase; only one renderer is installed at a time.
    void Install();
    void Uninstall();
    static GlRenderer* installed() { return _installed; }

    // The Render phase: builds this frame's draw list and draws it.
    void RenderFrame();
    void Draw(const DrawList& list);
    const DrawList& drawList() const { return _list; }
    // The UI pass; null until Initialize succeeds.
    const UIRenderer* ui() const { return _ui.get(); }

    // Shows the offscreen image in the window's back buffer, scaled to fit with linear filtering
    // and black bars.
    void PresentToWindow(int drawableWidth, int drawableHeight) const;
    // The offscreen image as 8-bit RGBA rows from the top, alpha 255.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const { _target.ReadPixels(rgba); }
    const RenderTarget& target() const { return _target; }

private:
    struct Uniforms {
        int model = -1, normalMatrix = -1, view = -1, projection = -1, bend = -1, color = -1, lightDirection = -1,
            ambient = -1;
    };

    static void RenderPhaseHook();
    bool EnsureTarget(int width, int height);
    void DrawPass(const DrawList& list, const CameraPass& pass);
    void DrawItems(std::span<const DrawItem> items);

    static inline GlRenderer* _installed = nullptr;

    bool _ready = false;
    ShaderProgram _program;
    Uniforms _u;
    PrimitiveBuffers _buffers;
    RenderTarget _target;
    DrawListBuilder _builder;
    DrawList _list;
    // Kept behind a pointer so that this header does not bring the UI's names along.
    std::unique_ptr<UIRenderer> _ui;
};

}  // namespace Engine
