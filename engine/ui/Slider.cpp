/*
 * Keeps a value inside a range and places the fill and handle to match. Changes to the value, its
 * fraction, a bound or the rounding all end in Set, which clamps, stores, redraws and then raises
 * the event. A drag is turned into a fraction of the rect's width first, and PointFor maps a value
 * back to a screen point.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Slider::Clamp(float v) const {
    // The range may be given either way round; the bounds are whichever is lower and higher.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    // Rounding can step outside fractional bounds, hence the second clamp: in 0.4 to 2.6, the
    // value 2.6 rounds to 3 and is brought back to 2.
    if (_wholeNumbers) v = Mathf::Clamp(std::nearbyint(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider: the value must be a finite number");
        return;
    }
    v = Clamp(v);
    const bool changed = v != _value;
    // Stored and drawn before the event, so a listener that reads the slider sees the new state.
    _value = v;
    // Also when only the range moved under an unchanged value.
    UpdateVisuals();
    if (changed && notify) _onValueChanged.Invoke(v);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

// The fill stretches from the left edge to the fraction, while the handle's two x anchors coincide
// there. Either rect may be absent.
void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({t, 1});
    }
    if (RectTransform* handle = _handleRect.Get()) {
        handle->SetAnchorMin({t, 0});
        handle->SetAnchorMax({t, 1});
    }
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider: the minimum must be a finite number");
        return;
    }
    _minValue = v;
    // Bounds change one at a time, so the value is clamped to the range in between. Going from
    // 0..1 to 10..20 minimum first, 0.5 becomes 1 and then 10, with an event for each.
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider: the maximum must be a finite number");
        return;
    }
    _maxValue = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    if (_minValue == _maxValue) return 0.0f;
    // Holds for a reversed range too: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) {
        Debug::LogError("Slider: the value must be a finite number");
        return;
    }
    Set(Mathf::LerpUnclamped(_minValue, _maxValue, Mathf::Clamp01(t)), true);
}

void Slider::OnPointerDrag(Vector2 screenPoint) {
    if (!_draggable) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->screenRect();
    // A point beyond either side gives a fraction outside 0 to 1, which SetNormalizedValue clamps
    // to the nearer end.
    SetNormalizedValue(r.width > 0 ? (screenPoint.x - r.x) / r.width : 0.0f);
}

Vector2 Slider::PointFor(float value) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->screenRect();
    const float t = _minValue != _maxValue ? Mathf::Clamp01((value - _minValue) / (_maxValue - _minValue)) : 0.0f;
    // Just inside the right edge at the top of the range, since the edge itself is outside the rect.
    const float x = std::min(r.x + t * r.width, std::nextafter(r.xMax(), r.x));
    return {x, r.center().y};
}

}  // namespace Engine
