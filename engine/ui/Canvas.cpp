/*
 * Keeps the shared list of enabled canvases, hands out its root canvases in draw order and
 * converts screen pixels to UI units. Awake gives a canvas its serial, OnEnable lists it, and both
 * OnDisable and the destructor take it off, so a destroyed canvas leaves no pointer behind. The
 * list, the serial counter and the reference size are static state, cleared together by one reset
 * hook.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {
struct Registry {
    std::vector<Canvas*> enabled;
    std::uint64_t nextSerial = 0;
};

// Never freed, so a canvas destroyed during program exit can still unlist itself.
Registry& TheRegistry() {
    static auto* r = [] {
        auto* made = new Registry();
        made->enabled.reserve(16);
        return made;
    }();
    return *r;
}

Vector2 g_referenceSize{0, 0};

void ResetRegistry() {
    // Every canvas is gone after a reset; the serials start over so runs are repeatable.
    TheRegistry().enabled.clear();
    TheRegistry().nextSerial = 0;
    g_referenceSize = {0, 0};
}
}  // namespace

Canvas::~Canvas() { Unlist(); }

void Canvas::Awake() {
    Application::AddResetHook(ResetStage::UI, &ResetRegistry);
    _serial = ++TheRegistry().nextSerial;
}

void Canvas::OnEnable() {
    auto& list = TheRegistry().enabled;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() { Unlist(); }

void Canvas::Unlist() {
    auto& list = TheRegistry().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::ScreenSize() {
    // Both sides must be positive: {1080, 0} counts as unset and falls back to pixels.
    if (g_referenceSize.x > 0 && g_referenceSize.y > 0) return g_referenceSize;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::SetReferenceSize(Vector2 size) {
    Application::AddResetHook(ResetStage::UI, &ResetRegistry);
    g_referenceSize = size;
}

void Canvas::ClearReferenceSize() { g_referenceSize = {0, 0}; }

// With a 1080 x 1920 reference on a 540 x 960 screen, (270, 480) becomes (540, 960).
Vector2 Canvas::ScreenToUI(Vector2 p) {
    const Vector2 ui = ScreenSize();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return p;
    return {p.x * ui.x / w, p.y * ui.y / h};
}

void Canvas::GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : TheRegistry().enabled) {
        if (!c->isRootCanvas()) continue;
        // Insertion by (sort order, serial): a handful of canvases, and no scratch buffer.
        auto at = out.end();
        // Steps back past canvases that draw later: with orders 0 and 5 placed, order 2 passes the
        // 5 and stops after the 0.
        while (at != out.begin()) {
            const Canvas* prev = *(at - 1);
            if (prev->_sortOrder < c->_sortOrder || (prev->_sortOrder == c->_sortOrder && prev->_serial < c->_serial))
                break;
            --at;
        }
        out.insert(at, c);
    }
}

}  // namespace Engine
