/*
 * Finds the image in Awake and sets its alpha once in Start, so a later change of the setting is
 * not followed.
 */
#include "UI/Components/ScreenDimSetter.h"

#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace TulverminkRemaster::UI {

void ScreenDimSetter::Awake() { _image = gameObject()->GetComponent<Engine::Image>(); }

void ScreenDimSetter::Start() {
    Engine::Image* image = _image.Get();
    if (!image) return;
    Engine::Color c = image->color();
    c.a = UISettings::Current().ScreenDimAlpha();
    image->SetColor(c);
}

}  // namespace TulverminkRemaster::UI
