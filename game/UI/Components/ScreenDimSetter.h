#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace TulverminkRemaster::UI {

// Gives the dim image on its own object the common dim alpha, keeping its colour, before its
// first frame.
class ScreenDimSetter : public Engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::Image> _image;
};

}  // namespace TulverminkRemaster::UI
