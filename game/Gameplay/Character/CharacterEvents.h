#pragma once
#include "engine/core/Event.h"

namespace TulverminkRemaster::Gameplay::Character {

// The character's notifications. The character's own parts raise them; the run, the camera,
// audio and missions listen. Emptied at the start of every run, so each listener subscribes again.
class CharacterEvents {
public:
    CharacterEvents() = delete;

    static inline Engine::Event<> CharacterJumped;
    static inline Engine::Event<> CharacterCrouched;
    static inline Engine::Event<> CharacterCrouchEnded;
    static inline Engine::Event<int, int> CharacterSwitchedToLeft;   // old lane, new lane
    static inline Engine::Event<int, int> CharacterSwitchedToRight;  // old lane, new lane
    static inline Engine::Event<> CharacterStartedToFall;
    static inline Engine::Event<> CharacterGrounded;
    static inline Engine::Event<> CharacterDead;
    static inline Engine::Event<> CharacterSlipped;
    static inline Engine::Event<> CharacterHitRight;
    static inline Engine::Event<> CharacterHitLeft;
    static inline Engine::Event<> CharacterPowerUpEnded;
    static inline Engine::Event<> CoinCollected;
    static inline Engine::Event<> GemCollected;

    static void ResetActions() {
        CharacterJumped.Clear();
        CharacterCrouched.Clear();
        CharacterCrouchEnded.Clear();
        CharacterSwitchedToLeft.Clear();
        CharacterSwitchedToRight.Clear();
        CharacterStartedToFall.Clear();
        CharacterGrounded.Clear();
        CharacterDead.Clear();
        CharacterSlipped.Clear();
        CharacterHitRight.Clear();
        CharacterHitLeft.Clear();
        CharacterPowerUpEnded.Clear();
        CoinCollected.Clear();
        GemCollected.Clear();
    }
};

}  // namespace TulverminkRemaster::Gameplay::Character
