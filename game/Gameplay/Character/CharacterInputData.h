#pragma once

namespace TulverminkRemaster::Gameplay::Character {

// One frame's wishes, built fresh for every consumer.
struct CharacterInputData {
    bool WantJump = false;
    bool WantCrouch = false;
    bool WantGoLeft = false;
    bool WantGoRight = false;
    bool WantToUsePowerUp = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
