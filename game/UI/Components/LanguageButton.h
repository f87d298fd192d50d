#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// A button showing a language's flag.
class LanguageButton : public Engine::Component {
public:
    void SetImage(Engine::Image* image);
    // Finds the button on this object.
    void Initialize();
    void InitializeVisuals(const Engine::AssetReference& sprite) { ChangeImage(sprite); }
    void ChangeImage(const Engine::AssetReference& sprite);

    Engine::Button* OriginalButton() const { return _originalButton.Get(); }

private:
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Button> _originalButton;
};

}  // namespace TulverminkRemaster::UI
