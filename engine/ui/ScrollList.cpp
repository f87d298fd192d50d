/*
 * Turns drags, wheel notches and direct calls into one scroll offset and writes it to the
 * content's anchored y. The offset changes only in SetPosition, which clamps it against the
 * current heights and then has Apply move the content. Created lists join a shared registry, so
 * that one static pass can clamp them again after layout, and the destructor takes them out.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// The vector is never deleted, so a list destroyed while the program exits can still remove
// itself.
std::vector<ScrollList*>& Lists() {
    static auto* v = [] {
        auto* made = new std::vector<ScrollList*>();
        made->reserve(16);
        return made;
    }();
    return *v;
}
}  // namespace

ScrollList* ScrollList::Create(RectTransform& parent, std::string name) {
    RectTransform* viewport = RectTransform::CreateObject(std::move(name), &parent);
    GameObject* go = viewport->gameObject();
    go->AddComponent<RectMask>();
    // Clear, but it takes the pointer, so the gaps between rows scroll too.
    go->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    auto* list = go->AddComponent<ScrollList>();

    RectTransform* content = RectTransform::CreateObject("Content", viewport);
    // Anchors and pivot all sit on the top edge, so the content grows downwards as rows are added
    // and an anchored y of 0 lines its top up with the viewport's.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayout>();
    layout->SetFitContent(true);
    layout->SetChildAlignment(ChildAlignment::UpperCenter);
    list->_content = content;
    list->_layout = layout;
    Lists().push_back(list);
    Detail::AddLayoutFollower(&ScrollList::ClampAll);
    return list;
}

ScrollList::~ScrollList() {
    auto& v = Lists();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

RectTransform* ScrollList::viewport() const { return gameObject()->GetComponent<RectTransform>(); }

// Read from the live rects on each call: content 500 high in a viewport of 300 gives 200, and
// content 250 high gives 0.
float ScrollList::maxPosition() const {
    const RectTransform* view = viewport();
    if (!view || !_content || _content->IsMarkedForDestroy()) return 0;
    return std::max(0.0f, _content->rect().height - view->rect().height);
}

void ScrollList::SetPosition(float position) {
    // Clamping does not get rid of a NaN, which would then stay in _position. An infinity is
    // ignored too, not taken as an end of the list.
    if (!std::isfinite(position)) return;
    _position = std::clamp(position, 0.0f, maxPosition());
    Apply();
}

float ScrollList::normalizedPosition() const {
    const float max = maxPosition();
    return max > 0 ? _position / max : 0.0f;
}

void ScrollList::SetNormalizedPosition(float t) {
    if (!std::isfinite(t)) return;
    SetPosition(std::clamp(t, 0.0f, 1.0f) * maxPosition());
}

void ScrollList::Apply() {
    if (!_content || _content->IsMarkedForDestroy()) return;
    const Vector2 at = _content->anchoredPosition();
    // Writes only on a difference, so a clamp pass over a settled list leaves its rect untouched.
    if (at.y != _position) _content->SetAnchoredPosition({at.x, _position});
}

// Passing a list its own position is enough: at 200 with a new maximum of 120 it lands on 120.
void ScrollList::ClampAll() {
    // After the layouts: a content that shrank brings its list back inside the new range.
    for (ScrollList* list : Lists())
        if (list->gameObject()) list->SetPosition(list->_position);
}

void ScrollList::OnPointerDrag(Vector2 point) {
    // The first call of a hold only records where it began; OnPointerDragEnd clears _held so that
    // the next press records afresh.
    if (!_held) {
        _held = true;
        _dragging = false;
        _pressAt = point;
        _positionAtPress = _position;
        return;
    }
    const Vector2 moved = point - _pressAt;
    // Once set, this lasts for the whole hold, so a finger coming back near the press point keeps
    // scrolling.
    if (!_dragging && std::sqrt(moved.x * moved.x + moved.y * moved.y) > EventSystem::DragThreshold) _dragging = true;
    // Moving the finger up pulls the content up, showing what lies below.
    if (_dragging) SetPosition(_positionAtPress + moved.y);
}

void ScrollList::OnPointerScroll(float notches) {
    // A wheel turned away from the player (positive) shows what lies above.
    SetPosition(_position - notches * WheelStep);
}

bool Scroll(ScrollList& list, float dy) {
    const RectTransform* view = list.viewport();
    // True means the list could be reached, even if it was already at an end and did not move.
    if (!view || EventSystem::DragTargetAt(view->screenRect().center()) != &list || !list.IsInteractable()) return false;
    list.SetPosition(list.position() + dy);
    return true;
}

float NormalizedPosition(const ScrollList& list) { return list.normalizedPosition(); }

}  // namespace Engine
