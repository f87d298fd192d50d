/*
 * Turns a draw list into an image in an offscreen target and copies that image to the window.
 * Install hooks a static function into the Render phase; it forwards to the installed renderer,
 * which builds the list, draws each camera pass and then the UI. Initialize must succeed first,
 * since Draw returns at once until _ready is set. PresentToWindow is a separate step that reads
 * whatever the target last received.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/gl/UIRenderer.h"

namespace Engine {

namespace {

// World position after the model matrix, then the bend, then the camera. Normals are not bent.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend;  // vertical offset, horizontal offset, vertical curvature, horizontal curvature
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float dv = max(0.0, world.z - uBend.x);
    float dh = max(0.0, world.z - uBend.y);
    world.y -= uBend.z * dv * dv;
    world.x += uBend.w * dh * dh;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uProjection * (uView * world);
}
)";

// The light direction is negated because it points away from the light. With ambient 0.45, a face
// turned straight to the light gets 0.45 + 0.55 * 1 = 1, and one turned away keeps 0.45. Alpha is
// not lit.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(0.0, dot(normalize(vNormal), -uLightDirection));
    fragColor = vec4(uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), uColor.a);
}
)";

}  // namespace

GlRenderer::GlRenderer() = default;
// The hook must be gone before the members are destroyed, or the next Render phase would call into
// a dead renderer.
GlRenderer::~GlRenderer() { Uninstall(); }

bool GlRenderer::Initialize() {
    if (_ready) return true;
    if (!_program.Build("mesh", kVertexShader, kFragmentShader)) return false;
    auto ui = std::make_unique<UIRenderer>();
    // Handed to _ui only after it has initialised, so ui() stays null on failure and a later
    // Initialize can try again.
    if (!ui->Initialize()) return false;
    _ui = std::move(ui);
    _u.model = _program.Uniform("uModel");
    _u.normalMatrix = _program.Uniform("uNormalMatrix");
    _u.view = _program.Uniform("uView");
    _u.projection = _program.Uniform("uProjection");
    _u.bend = _program.Uniform("uBend");
    _u.color = _program.Uniform("uColor");
    _u.lightDirection = _program.Uniform("uLightDirection");
    _u.ambient = _program.Uniform("uAmbient");
    _buffers.Upload();
    _ready = true;
    return true;
}

void GlRenderer::Install() {
    // The hook is one static function shared by all renderers, so the earlier one removes it
    // before it is added for this one.
    if (_installed && _installed != this) _installed->Uninstall();
    _installed = this;
    Application::AddPhaseHook(FramePhase::Render, &GlRenderer::RenderPhaseHook);
}

void GlRenderer::Uninstall() {
    // A renderer that was already replaced must not remove the hook its successor is using.
    if (_installed != this) return;
    _installed = nullptr;
    Application::RemovePhaseHook(FramePhase::Render, &GlRenderer::RenderPhaseHook);
}

void GlRenderer::RenderPhaseHook() {
    if (_installed) _installed->RenderFrame();
}

void GlRenderer::RenderFrame() {
    // The list is a member, so drawList() still shows what was drawn last.
    _builder.Build(_list);
    Draw(_list);
}

bool GlRenderer::EnsureTarget(int width, int height) {
    // The target is created again only when the size changes.
    if (_target.framebuffer() && _target.width() == width && _target.height() == height) return true;
    return _target.Create(width, height);
}

void GlRenderer::Draw(const DrawList& list) {
    if (!_ready || !EnsureTarget(list.width, list.height)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer());
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_DITHER);
    // Scissor and depth mask also limit glClear; left over from other drawing, they would leave
    // parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Without a camera no pass clears the target, so it is done here and the UI does not land on
    // the previous frame.
    if (list.passes.empty()) {
        const Color c = list.emptyClearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Each pass clears the whole target, so a later camera replaces the image of an earlier one.
    for (const CameraPass& pass : list.passes) DrawPass(list, pass);
    _ui->Draw(list.width, list.height);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawPass(const DrawList& list, const CameraPass& pass) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(_program.id());
    glUniformMatrix4fv(_u.view, 1, GL_FALSE, pass.view.m.data());
    glUniformMatrix4fv(_u.projection, 1, GL_FALSE, pass.projection.m.data());
    const WorldBend& b = list.bend;
    // The order must match uBend in the vertex shader, whose arithmetic repeats
    // WorldBend::BendPoint; change them together. With curvatures 0.0015 and 0.0005, a point 100
    // past both offsets drops by 15 and shifts by 5.
    glUniform4f(_u.bend, b.verticalOffset, b.horizontalOffset, b.verticalCurvature, b.horizontalCurvature);
    glUniform3f(_u.lightDirection, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
    glUniform1f(_u.ambient, list.ambient);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(list.Opaque(pass));

    // Translucent items are still tested against the opaque depth but do not write their own, so
    // they cannot hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.35 over 1 gives
    // 0.35 + 0.65 = 1, where GL_SRC_ALPHA would give about 0.77.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawItems(list.Transparent(pass));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawItems(std::span<const DrawItem> items) {
    for (const DrawItem& item : items) {
        glUniformMatrix4fv(_u.model, 1, GL_FALSE, item.model.m.data());
        const std::array<float, 9> normal = item.model.NormalMatrix();
        glUniformMatrix3fv(_u.normalMatrix, 1, GL_FALSE, normal.data());
        glUniform4f(_u.color, item.color.r, item.color.g, item.color.b, item.color.a);
        // The view flips z, which turns the meshes' outward winding clockwise on screen; a
        // mirroring model matrix turns it back.
        glFrontFace(item.model.Determinant3x3() >= 0.0f ? GL_CW : GL_CCW);
        _buffers.Bind(item.primitive);
        // The null pointer is offset 0 in the bound index buffer.
        glDrawElements(GL_TRIANGLES, _buffers.IndexCount(item.primitive), GL_UNSIGNED_SHORT, nullptr);
    }
}

void GlRenderer::PresentToWindow(int drawableWidth, int drawableHeight) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // The scissor would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With nothing drawn yet the window simply stays black.
    if (!_target.framebuffer()) return;
    const Letterbox box(drawableWidth, drawableHeight, _target.width(), _target.height());
    // GL counts window rows from the bottom.
    const int bottom = drawableHeight - box.y() - box.height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target.framebuffer());
    glBlitFramebuffer(0, 0, _target.width(), _target.height(), box.x(), bottom, box.x() + box.width(),
                      bottom + box.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace Engine
