#pragma once
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Gameplay::Tutorial {
class WaitForInputTutorialObject;
}

namespace TulverminkRemaster::Gameplay::Character {

// What the character asks of the rest of the game: the HUD, audio, the run flow, the player
// record and the tutorial. The run's scene builder plugs the real ones in; until then, and in
// tests that set none, every call does nothing (the selected character is 1).
using Sprite = Engine::AssetReference;

class ICharacterHud {
public:
    virtual ~ICharacterHud() = default;
    // The power slider runs down over `duration` with the power's and the skin's icons.
    virtual void UsePowerUp(float duration, const Sprite& icon, const Sprite& skinIcon) = 0;
    virtual void UpdatePowerSlider(float fill, bool full, const Sprite& icon, float animationDuration) = 0;
    virtual void SetCoinText(int coins) = 0;
};

class ICharacterAudio {
public:
    virtual ~ICharacterAudio() = default;
    virtual void PlayPowerUpCollect() = 0;
    virtual void PlayPowerUpUsage() = 0;
    virtual void PlayCoin() = 0;
};

class ICharacterRunFlow {
public:
    virtual ~ICharacterRunFlow() = default;
    virtual void PauseGame() = 0;
    // After a long absence: hide the continue and gameplay panels at once, show the money bar and
    // the end-of-run panel on top, each with fresh data.
    virtual void ShowEndOfRunAfterLongAbsence() = 0;
};

class ISelectedCharacter {
public:
    virtual ~ISelectedCharacter() = default;
    virtual int GetSelectedCharacterID() const = 0;
};

class ITutorialSteps {
public:
    virtual ~ITutorialSteps() = default;
    virtual void Activate(Tutorial::WaitForInputTutorialObject& step) = 0;
};

class CharacterOutlets {
public:
    CharacterOutlets() = delete;

    static void SetHud(ICharacterHud* hud) { _hud = hud; }
    static void SetAudio(ICharacterAudio* audio) { _audio = audio; }
    static void SetRunFlow(ICharacterRunFlow* runFlow) { _runFlow = runFlow; }
    static void SetSelectedCharacter(ISelectedCharacter* selected) { _selected = selected; }
    static void SetTutorialSteps(ITutorialSteps* steps) { _tutorial = steps; }

    static ICharacterHud* Hud() { return _hud; }
    static ICharacterAudio* Audio() { return _audio; }
    static ICharacterRunFlow* RunFlow() { return _runFlow; }
    static ITutorialSteps* TutorialSteps() { return _tutorial; }
    static int SelectedCharacterID() { return _selected ? _selected->GetSelectedCharacterID() : 1; }

    static void Reset() {
        _hud = nullptr;
        _audio = nullptr;
        _runFlow = nullptr;
        _selected = nullptr;
        _tutorial = nullptr;
    }

private:
    static inline ICharacterHud* _hud = nullptr;
    static inline ICharacterAudio* _audio = nullptr;
    static inline ICharacterRunFlow* _runFlow = nullptr;
    static inline ISelectedCharacter* _selected = nullptr;
    static inline ITutorialSteps* _tutorial = nullptr;
};

}  // namespace TulverminkRemaster::Gameplay::Character
