#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class RectTransform;

// Something a UI object draws in its rect, tinted by an RGBA colour.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }

    // The RectTransform on the same object, or null when there is none (nothing is drawn then).
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;

private:
    Color _color = Color::white();
};

}  // namespace Engine
