#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A value between minValue and maxValue, dragged along the slider's rect from left (min) to right
// (max). The value is always clamped to the range and, with wholeNumbers, rounded to the nearest
// whole number (halves to even). onValueChanged is raised by a drag and by SetValue, only when the
// value changes, and never by SetValueWithoutNotify. A slider that is not draggable shows its value
// and still takes the pointer, but the pointer never moves it: a drag that starts on it goes to
// what holds it (a scroll list of rows with progress bars scrolls).
class Slider final : public Selectable {
public:
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // Changing the range or the rounding clamps the value again, raising onValueChanged when that
    // moves it. A non-finite bound is refused with an error.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);

    float value() const { return _value; }
    // A non-finite value is refused with an error.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool draggable() const { return _draggable; }
    void SetDraggable(bool on) { _draggable = on; }

    UIEvent<float>& onValueChanged() { return _onValueChanged; }
    // Raised once when the touch that dragged the slider ends or is cancelled.
    UIEvent<>& onEndDrag() { return _onEndDrag; }

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

protected:
    bool HandlesDrag() const override { return _draggable; }
    void OnPointerDrag(Vector2 screenPoint) override;
    void OnPointerDragEnd() override { _onEndDrag.Invoke(); }

private:
    friend class EventSystem;
    float Clamp(float v) const;
    void Set(float v, bool notify);
    // The screen point that a drag to `value` would press, at the middle of the rect's height.
    Vector2 PointFor(float value) const;
    // Places the fill and the handle at the current value.
    void UpdateVisuals();

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _draggable = true;
    UIEvent<float> _onValueChanged;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    UIEvent<> _onEndDrag;
};

}  // namespace Engine
