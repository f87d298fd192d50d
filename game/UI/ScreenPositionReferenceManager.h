#pragma once
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::UI {

// Five reference points of the screen, in the units UI positions live in (the canvas screen size:
// the reference resolution in the window, the screen itself headless). Computed at every read with
// whole-number halves; Bottom is one and a half screen heights below the centre. A persistent
// service of the init scene.
class ScreenPositionReferenceManager : public Engine::Component,
                                       public Engine::InstanceSlot<ScreenPositionReferenceManager, General::SingleObjectRule> {
public:
    // Single-object rule; the object survives scene loads.
    void Initialize();

    Engine::Vector3 Center() const;
    Engine::Vector3 Top() const;
    Engine::Vector3 Bottom() const;
    Engine::Vector3 Left() const;
    Engine::Vector3 Right() const;
};

// The points as the animations read them: from the registered manager, else from the same rule,
// so a panel outside the start-up sequence (a test scene) still finds its edges.
struct ScreenPoints {
    static Engine::Vector2 Center();
    static Engine::Vector2 Top();
    static Engine::Vector2 Bottom();
    static Engine::Vector2 Left();
    static Engine::Vector2 Right();
};

}  // namespace TulverminkRemaster::UI
