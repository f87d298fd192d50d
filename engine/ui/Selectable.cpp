/*
 * Looks the rect up on the object at each call and caches nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Selectable::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

}  // namespace Engine
