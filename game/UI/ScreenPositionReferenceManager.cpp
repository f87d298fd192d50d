/*
 * Computes the centre of the screen and four points beyond its edges. The manager's members and
 * the static ScreenPoints functions share the same helpers, so they give the same numbers, the
 * latter without z. Nothing is cached, so a changed screen size shows up at the next read.
 */
#include "UI/ScreenPositionReferenceManager.h"

#include "General/SingletonRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace TulverminkRemaster::UI {

namespace {
struct Size {
    int w;
    int h;
};
// Fractions are dropped here, so the divisions below are integer divisions.
Size ScreenPixels() {
    const Engine::Vector2 size = Engine::Canvas::ScreenSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}
Engine::Vector3 Point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

// On a 1920 by 1080 screen the centre is (960, 540), top (960, 1620), bottom (960, -1080), left
// (-960, 540) and right (2880, 540).
Engine::Vector3 CenterPoint() { const Size s = ScreenPixels(); return Point(s.w / 2, s.h / 2); }
// Multiplying before halving matters for odd sizes: 3 * 1081 / 2 gives 1621, while 3 * (1081 / 2)
// would give 1620.
Engine::Vector3 TopPoint() { const Size s = ScreenPixels(); return Point(s.w / 2, 3 * s.h / 2); }
Engine::Vector3 BottomPoint() { const Size s = ScreenPixels(); return Point(s.w / 2, -s.h); }
Engine::Vector3 LeftPoint() { const Size s = ScreenPixels(); return Point(-s.w / 2, s.h / 2); }
Engine::Vector3 RightPoint() { const Size s = ScreenPixels(); return Point(3 * s.w / 2, s.h / 2); }

Engine::Vector2 Flat(Engine::Vector3 v) { return {v.x, v.y}; }
}  // namespace

void ScreenPositionReferenceManager::Initialize() {
    RegisterInstance(this);
    // Only an object without a parent is marked to persist; a child's lifetime follows its parent.
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

Engine::Vector3 ScreenPositionReferenceManager::Center() const { return CenterPoint(); }
Engine::Vector3 ScreenPositionReferenceManager::Top() const { return TopPoint(); }
Engine::Vector3 ScreenPositionReferenceManager::Bottom() const { return BottomPoint(); }
Engine::Vector3 ScreenPositionReferenceManager::Left() const { return LeftPoint(); }
Engine::Vector3 ScreenPositionReferenceManager::Right() const { return RightPoint(); }

Engine::Vector2 ScreenPoints::Center() { return Flat(CenterPoint()); }
Engine::Vector2 ScreenPoints::Top() { return Flat(TopPoint()); }
Engine::Vector2 ScreenPoints::Bottom() { return Flat(BottomPoint()); }
Engine::Vector2 ScreenPoints::Left() { return Flat(LeftPoint()); }
Engine::Vector2 ScreenPoints::Right() { return Flat(RightPoint()); }

}  // namespace TulverminkRemaster::UI
