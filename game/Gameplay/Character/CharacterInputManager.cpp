/*
 * Merges touch gestures and keys into one set of wishes, each true when either source reports it.
 * The sources are read at call time and nothing is stored here, so a wish not acted on is not
 * remembered for a later call.
 */
#include "Gameplay/Character/CharacterInputManager.h"

#include "Services/DoubleTapDetector.h"
#include "Services/SwipeDetector.h"
#include "engine/input/Input.h"

namespace TulverminkRemaster::Gameplay::Character {

CharacterInputData CharacterInputManager::GetInputData() const {
    CharacterInputData data;
    if (!SystemShouldRun()) return data;

    using Engine::Input;
    using Engine::KeyCode;
    using Services::Swipe;
    const Services::SwipeDetector* swipeDetector = Services::SwipeDetector::Instance();
    const Services::DoubleTapDetector* doubleTapDetector = Services::DoubleTapDetector::Instance();
    // A scene without a detector still steers by keys.
    const Swipe swipe = swipeDetector ? swipeDetector->CurrentSwipe() : Swipe::None;
    const bool doubleTapped = doubleTapDetector && doubleTapDetector->DoubleTapped();

    // One swipe value feeds the four directions, so a swipe grants at most one of them, while keys
    // can set several at once, even left and right together.
    data.WantGoLeft = swipe == Swipe::Left || Input::GetKeyDown(KeyCode::A);
    data.WantGoRight = swipe == Swipe::Right || Input::GetKeyDown(KeyCode::D);
    data.WantJump = swipe == Swipe::Up || Input::GetKeyDown(KeyCode::Space);
    data.WantCrouch = swipe == Swipe::Down || Input::GetKeyDown(KeyCode::S);
    data.WantToUsePowerUp = Input::GetKeyDown(KeyCode::F) || doubleTapped;
    return data;
}

}  // namespace TulverminkRemaster::Gameplay::Character
