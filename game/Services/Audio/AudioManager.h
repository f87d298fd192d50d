#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace TulverminkRemaster::Gameplay::Character {
class ICharacterAudio;
}

namespace TulverminkRemaster::Services {

// The player's stored sound settings, read by the start-up sequence.
struct AudioManagerData {
    bool IsMusicActive = true;
    bool IsSfxActive = true;
    float MusicVolume = 1.0f;
    float SfxVolume = 1.0f;
};

// The persistent sound service: one music loop for the whole process and one effects source on
// which every effect plays as a one-shot at its percentage. Initialised once by the start-up
// sequence; it hooks the character's events at every run start. Every play and change call made
// before Initialize does nothing (one warning per process), so an early coin cannot crash a run.
class AudioManager final : public Engine::Component {
public:
    // The registered manager, or null.
    static AudioManager* Instance() { return _instance.Get(); }

    void Initialize(const AudioManagerData& data);

    // Settings panel.
    void MusicActivationChanged(bool active);
    void SfxActivationChanged(bool active);
    void MusicVolumeChanged(float volume);
    void SfxVolumeChanged(float volume);
    void PlaySfxTest();

    // Pick-ups, purchases and the character's events.
    void PlayCoin();
    void PlayPowerUpCollect();
    void PlayPowerUpUsage();
    void PlayBuy();
    void PlayCharacterAction();
    void PlayCrouch();
    void PlayCharacterHit();
    void PlayCharacterDead();
    void PlayCharacterGrounded();
    void PlayPowerUpEnded();

    // `clip` once on the effects source at `_sfxVolume` × percentage, when effects are on.
    void PlaySfxAdditive(const Engine::AudioClipRef& clip, float percentage);
    // A new looping source playing `clip` at `_musicVolume` × percentage; returns its id.
    int PlayLoop(const Engine::AudioClipRef& clip, float percentage);
    int PlayGameMusic();
    // A new source on the manager's object under the next id (ids start at 1).
    std::pair<int, Engine::AudioSource*> CreateAudioSource();
    // Destroys the source of that id, if there is one.
    void StopSource(int id);
    // Every source but the music loop, built per read.
    std::vector<Engine::AudioSource*> AudioSourcesExceptMusicLoop() const;

    bool IsInitialized() const { return _isInitialized; }
    bool IsMusicActive() const { return _isMusicActive; }
    bool IsSfxActive() const { return _isSfxActive; }
    float MusicVolume() const { return _musicVolume; }
    float SfxVolume() const { return _sfxVolume; }
    int MusicID() const { return _musicID; }
    Engine::AudioSource* MusicLoop() const { return _musicLoop.Get(); }
    Engine::AudioSource* SfxSource() const { return _sfxSource.Get(); }

    // What the character calls for its pick-ups and powers: forwards to the registered manager,
    // and does nothing (with the one warning) while there is none.
    static Gameplay::Character::ICharacterAudio& CharacterAudio();

    void OnDestroy() override;

private:
    // False, with the once-per-process warning, before Initialize.
    bool Ready() const;
    void GameEventsOnGameStarted();

    static inline Engine::Ref<AudioManager> _instance;

    int _lastID = 0;
    std::map<int, Engine::Ref<Engine::AudioSource>> _audioSources;
    int _musicID = 0;
    Engine::Ref<Engine::AudioSource> _musicLoop;
    Engine::Ref<Engine::AudioSource> _sfxSource;
    bool _isMusicActive = false;
    bool _isSfxActive = false;
    float _musicVolume = 0.0f;
    float _sfxVolume = 0.0f;
    bool _isInitialized = false;
};

}  // namespace TulverminkRemaster::Services
