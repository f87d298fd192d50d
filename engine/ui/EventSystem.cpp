/*
 * Turns each frame's touches and mouse wheel into clicks, drags and scrolls on UI controls. The
 * input phase hook rebuilds dirty layouts, then lets the first enabled event system process the
 * touches and after them the wheel. A touch that begins records, per finger, the control that
 * would take a click and the one that takes a drag; later phases of that finger go to those
 * recorded controls, not to whatever lies under it by then. Click and Drag do the same from code,
 * with no finger involved, and refuse when the control could not be reached by a touch.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITree.h"

namespace Engine {

namespace {
std::vector<EventSystem*>& Enabled() {
    static auto* v = new std::vector<EventSystem*>();
    return *v;
}

// Walks from the hit image's own object up through its parents and returns the first selectable
// that `pred` accepts. Others are passed over, so a press on a button inside a draggable control
// can click the button and drag the outer one. Whether a control is interactable is not asked
// here: a disabled button still takes the hit, and the press does not fall through to a control
// above it.
template <class Pred>
Selectable* NearestAbove(const Image* hit, Pred pred) {
    if (!hit) return nullptr;
    for (const Transform* t = hit->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        for (std::size_t i = 0; i < go->ComponentCount(); ++i)
            if (auto* s = Detail::CastComponent<Selectable>(go->ComponentAt(i)); s && pred(*s)) return s;
    }
    return nullptr;
}
}  // namespace

// The system enabled earliest. When it is disabled the next in the list takes over, and on coming
// back it joins at the end.
EventSystem* EventSystem::current() {
    const auto& list = Enabled();
    return list.empty() ? nullptr : list.front();
}

EventSystem::~EventSystem() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::Awake() {
    // The hook is static and looks up the current system on each run, so it is not tied to this
    // instance.
    Application::AddPhaseHook(FramePhase::Input, &EventSystem::RunInputPhase);
    Application::AddResetHook(&EventSystem::ResetForTests);
    _pointers.reserve(InputState::ReservedTouches);
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    list.push_back(this);
    if (list.size() > 1) Debug::LogWarning("EventSystem: more than one event system is enabled; only the first one works");
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Presses in progress are dropped, so coming back never finishes a stale click.
    _pointers.clear();
}

void EventSystem::ResetForTests() { Enabled().clear(); }

void EventSystem::RunInputPhase() {
    // Touches are hit against this frame's layout, not the one before the last changes.
    LayoutGroup::RebuildDirty();
    EventSystem* es = current();
    if (!es) return;
    es->Process(Input::touches());
    if (const float notches = Input::mouseScrollDelta(); notches != 0.0f)
        es->Wheel(Canvas::ScreenToUI(Input::mouseScrollPosition()), notches);
}

void EventSystem::Wheel(Vector2 point, float notches) {
    Selectable* target =
        NearestAbove(UITree::Raycast(point), [](const Selectable& s) { return s.HandlesScroll(); });
    if (target && target->IsInteractable()) target->OnPointerScroll(notches);
}

// Once the finger has moved more than DragThreshold from where it went down, the press is dropped
// for good; moving back does not restore the click. The lengths are compared squared, which saves
// a square root, and a move of exactly the threshold keeps the click.
void EventSystem::CancelPressIfDragged(Pointer& p, Vector2 at) {
    const Selectable* drag = p.drag.Get();
    if (!drag || !drag->DragCancelsClick() || !p.press.Get()) return;
    const Vector2 moved = at - p.downAt;
    if (moved.x * moved.x + moved.y * moved.y > DragThreshold * DragThreshold) p.press = nullptr;
}

Selectable* EventSystem::ClickHandlerAbove(const Image* hit) {
    // The control's own HandlesClick is protected; this class is its friend.
    return NearestAbove(hit, [](const Selectable& s) { return s.HandlesClick(); });
}

Selectable* EventSystem::DragHandlerAbove(const Image* hit) {
    return NearestAbove(hit, [](const Selectable& s) { return s.HandlesDrag(); });
}

// The point reaches the raycast unconverted, so it must already be in UI units, as Process makes
// it.
Selectable* EventSystem::ClickTargetAt(Vector2 screenPoint) { return ClickHandlerAbove(UITree::Raycast(screenPoint)); }
Selectable* EventSystem::DragTargetAt(Vector2 screenPoint) { return DragHandlerAbove(UITree::Raycast(screenPoint)); }

void EventSystem::Process(const std::vector<Touch>& touches) {
    // Copied by value, since the position is rewritten in UI units and the caller's touches must
    // stay in pixels.
    for (Touch t : touches) {
        t.position = Canvas::ScreenToUI(t.position);
        switch (t.phase) {
            case TouchPhase::Began: Down(t); break;
            case TouchPhase::Moved: Move(t); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: Up(t, false); break;
            case TouchPhase::Canceled: Up(t, true); break;
        }
    }
    // A finger that vanished without lifting (the input was cleared or its source changed) ends
    // its drag as a cancelled touch would.
    for (std::size_t i = 0; i < _pointers.size();) {
        const int finger = _pointers[i].fingerId;
        if (std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; })) {
            ++i;
            continue;
        }
        // The control is copied out and the entry erased before the handler runs, so the handler
        // finds this finger already gone. `i` stays put because the next entry slides into its
        // place.
        Ref<Selectable> drag = _pointers[i].drag;
        _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
        if (Selectable* d = drag.Get()) d->OnPointerDragEnd();
    }
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : _pointers)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void EventSystem::Forget(int fingerId) {
    std::erase_if(_pointers, [&](const Pointer& p) { return p.fingerId == fingerId; });
}

void EventSystem::Down(const Touch& touch) {
    const Image* hit = UITree::Raycast(touch.position);
    // A finger that begins again without having lifted reuses its entry, and the new press and
    // drag controls replace the old ones.
    Pointer* p = Find(touch.fingerId);
    if (!p) {
        _pointers.push_back({touch.fingerId, nullptr, nullptr, {}});
        p = &_pointers.back();
    }
    p->downAt = touch.position;
    p->press = ClickHandlerAbove(hit);
    p->drag = DragHandlerAbove(hit);
    // The drag control hears of the touch at once, before any movement, so a plain tap also gives
    // it a position.
    if (Selectable* drag = p->drag.Get(); drag && drag->IsInteractable()) drag->OnPointerDrag(touch.position);
}

void EventSystem::Move(const Touch& touch) {
    Pointer* p = Find(touch.fingerId);
    if (!p) return;
    CancelPressIfDragged(*p, touch.position);
    if (Selectable* drag = p->drag.Get(); drag && drag->IsInteractable()) drag->OnPointerDrag(touch.position);
}

void EventSystem::Up(const Touch& touch, bool canceled) {
    Pointer* p = Find(touch.fingerId);
    if (!p) return;
    // Checked here too, because a finger may lift far from its last reported position with no
    // Moved phase in between.
    CancelPressIfDragged(*p, touch.position);
    // Copied out: the handlers below may press or lift other pointers.
    Ref<Selectable> press = p->press;
    Ref<Selectable> drag = p->drag;
    Forget(touch.fingerId);
    if (canceled) {
        if (Selectable* d = drag.Get()) d->OnPointerDragEnd();
        return;
    }
    // The lift position is delivered as a last drag step before the drag ends. The end itself is
    // sent even to a control that has since become non-interactable, so it is not left mid-drag.
    if (Selectable* d = drag.Get(); d && d->IsInteractable()) d->OnPointerDrag(touch.position);
    if (Selectable* d = drag.Get()) d->OnPointerDragEnd();
    Selectable* pressed = press.Get();
    if (!pressed) return;
    // The raycast is repeated at the lift point: the click counts only if the finger is still over
    // the control it pressed, and nothing now covers it.
    if (ClickTargetAt(touch.position) == pressed && pressed->IsInteractable()) pressed->OnPointerClick();
}

bool EventSystem::Click(Selectable& control) {
    if (current() != this) return false;
    const RectTransform* rt = control.rectTransform();
    if (!rt) return false;
    // Tests the centre of the control, so one whose centre is covered by something else returns
    // false and gets no click.
    if (ClickTargetAt(rt->screenRect().center()) != &control || !control.IsInteractable()) return false;
    control.OnPointerClick();
    return true;
}

bool EventSystem::Drag(Slider& slider, float value) {
    if (current() != this) return false;
    // The raycast is made at the point that stands for `value`, not at the slider's centre, so
    // only that spot has to be uncovered.
    if (DragTargetAt(slider.PointFor(value)) != &slider) return false;
    if (!slider.IsInteractable() || !slider.draggable()) return false;
    slider.SetValue(value);
    return true;
}

}  // namespace Engine
