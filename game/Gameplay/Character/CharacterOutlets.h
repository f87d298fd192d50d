#pragma once
#include "engine/core/InstanceSlot.h"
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

    static void SetHud(ICharacterHud* hud) { Slot<ICharacterHud>::SetInstance(hud); }
    static void SetAudio(ICharacterAudio* audio) { Slot<ICharacterAudio>::SetInstance(audio); }
    static void SetRunFlow(ICharacterRunFlow* runFlow) { Slot<ICharacterRunFlow>::SetInstance(runFlow); }
    static void SetSelectedCharacter(ISelectedCharacter* selected) { Slot<ISelectedCharacter>::SetInstance(selected); }
    static void SetTutorialSteps(ITutorialSteps* steps) { Slot<ITutorialSteps>::SetInstance(steps); }

    static ICharacterHud* Hud() { return Slot<ICharacterHud>::TryInstance(); }
    static ICharacterAudio* Audio() { return Slot<ICharacterAudio>::TryInstance(); }
    static ICharacterRunFlow* RunFlow() { return Slot<ICharacterRunFlow>::TryInstance(); }
    static ITutorialSteps* TutorialSteps() { return Slot<ITutorialSteps>::TryInstance(); }
    static int SelectedCharacterID() {
        const ISelectedCharacter* selected = Slot<ISelectedCharacter>::TryInstance();
        return selected ? selected->GetSelectedCharacterID() : 1;
    }

    // All five gone at once (Application::ResetWorld empties them too).
    static void Reset() {
        Slot<ICharacterHud>::ClearInstance();
        Slot<ICharacterAudio>::ClearInstance();
        Slot<ICharacterRunFlow>::ClearInstance();
        Slot<ISelectedCharacter>::ClearInstance();
        Slot<ITutorialSteps>::ClearInstance();
    }

private:
    template <class TOutlet>
    using Slot = Engine::InstanceSlot<TOutlet, Engine::InstancePolicy::Replace, CharacterOutlets>;
};

}  // namespace TulverminkRemaster::Gameplay::Character
