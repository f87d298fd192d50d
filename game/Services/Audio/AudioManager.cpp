/*
 * Plays the background music loop and the one-shot effects through audio sources created on this
 * object. Initialize takes the given switches and volumes, starts the loop, makes one effects
 * source and subscribes to the game start, which then hooks the character events to the Play
 * methods. Those pick a clip and a level from AudioSettings and go through PlaySfxAdditive, which
 * applies the effects switch and volume. Sources are kept in a map by id, and the music loop and
 * effects source are also held directly.
 */
#include "Services/Audio/AudioManager.h"

#include "GameEvents.h"
#include "General/SingletonRule.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Services/Audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Services {

namespace {
using Gameplay::Character::CharacterEvents;

const AudioSettings* Settings() { return AudioSettings::TryInstance(); }

// A clip of the registered settings, or none without them.
const Engine::AudioClipRef& Clip(const Engine::AudioClipRef& (AudioSettings::*get)() const) {
    // Static, so the reference returned without settings stays valid after the call.
    static const Engine::AudioClipRef none;
    const AudioSettings* s = Settings();
    return s ? (s->*get)() : none;
}
// Without settings the factor is 0, so a volume multiplied by it is silent.
float Percentage(float (AudioSettings::*get)() const) {
    const AudioSettings* s = Settings();
    return s ? (s->*get)() : 0.0f;
}

// One line per process (per test in the tests), however many calls come too early.
bool g_warnedNotInitialized = false;
void WarnNotInitialized() {
    if (g_warnedNotInitialized) return;
    g_warnedNotInitialized = true;
    Engine::Application::AddResetHook([] { g_warnedNotInitialized = false; });
    Engine::Debug::LogWarning("A sound was asked for before the audio manager was initialized; it is not played");
}

// Lets character code play sounds without holding the manager: the instance is looked up on each
// call, so the forwarder may be handed out before a manager exists.
class CharacterAudioForwarder final : public Gameplay::Character::ICharacterAudio {
public:
    void PlayPowerUpCollect() override { Call(&AudioManager::PlayPowerUpCollect); }
    void PlayPowerUpUsage() override { Call(&AudioManager::PlayPowerUpUsage); }
    void PlayCoin() override { Call(&AudioManager::PlayCoin); }

private:
    static void Call(void (AudioManager::*play)()) {
        if (AudioManager* audio = AudioManager::Instance()) {
            (audio->*play)();
            return;
        }
        WarnNotInitialized();
    }
};
}  // namespace

Gameplay::Character::ICharacterAudio& AudioManager::CharacterAudio() {
    static CharacterAudioForwarder forwarder;
    return forwarder;
}

// Also false for a manager the singleton rule refused: it is marked initialized but never got an
// effects source.
bool AudioManager::Ready() const {
    if (_isInitialized && _sfxSource.IsAlive()) return true;
    WarnNotInitialized();
    return false;
}

void AudioManager::Initialize(const AudioManagerData& data) {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!General::ApplySingletonRule(_instance, this)) return;
    _audioSources.clear();
    // Under the persistent start-up object the manager already survives with it.
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
    // These come before PlayGameMusic, which multiplies _musicVolume into the loop's level.
    _isMusicActive = data.IsMusicActive;
    _isSfxActive = data.IsSfxActive;
    _musicVolume = data.MusicVolume;
    _sfxVolume = data.SfxVolume;
    _musicID = PlayGameMusic();
    // The id is not needed here: the source also stays in the map, where SfxActivationChanged
    // finds it.
    auto [sfxId, sfx] = CreateAudioSource();
    (void)sfxId;
    _sfxSource = Engine::Ref<Engine::AudioSource>(sfx);
    // The loop is started even when music is off; its source is only disabled, so
    // MusicActivationChanged can enable it later.
    if (Engine::AudioSource* music = _musicLoop.Get()) music->SetEnabled(_isMusicActive);
    // The handlers below live as long as the process (one per character event, kept by each event
    // between runs), so the run's own recycled blocks keep their headroom.
    Engine::Event<>::ReserveEntries(7);
    // The counts match the handlers: GameStarted and six character events without arguments make
    // 7, the two switch events with (int, int) make 2. A new handler needs its count raised.
    Engine::Event<int, int>::ReserveEntries(2);
    GameEvents::GameStarted.Subscribe(*this, [this] { GameEventsOnGameStarted(); });
}

int AudioManager::PlayGameMusic() {
    const int id = PlayLoop(Clip(&AudioSettings::LoopMusic), Percentage(&AudioSettings::BackgroundMusicPercentageVolume));
    const auto it = _audioSources.find(id);
    _musicLoop = it != _audioSources.end() ? it->second : Engine::Ref<Engine::AudioSource>();
    return id;
}

// The level is set when the loop starts: a music volume of 0.5 and a percentage of 0.4 give 0.2.
int AudioManager::PlayLoop(const Engine::AudioClipRef& clip, float percentage) {
    auto [id, source] = CreateAudioSource();
    source->SetLoop(true);
    source->SetClip(clip);
    source->SetVolume(_musicVolume * percentage);
    source->Play();
    return id;
}

std::pair<int, Engine::AudioSource*> AudioManager::CreateAudioSource() {
    // Ids only go up, so one freed by StopSource is not handed out again.
    ++_lastID;
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    _audioSources[_lastID] = Engine::Ref<Engine::AudioSource>(source);
    return {_lastID, source};
}

void AudioManager::StopSource(int id) {
    // Unknown ids are ignored, and an entry whose source has already gone is still removed.
    const auto it = _audioSources.find(id);
    if (it == _audioSources.end()) return;
    if (Engine::AudioSource* source = it->second.Get()) Engine::Destroy(source);
    _audioSources.erase(it);
}

// Leaves out sources that have been destroyed, so the pointers are non-null; use them at once, as
// the list does not keep them alive.
std::vector<Engine::AudioSource*> AudioManager::AudioSourcesExceptMusicLoop() const {
    std::vector<Engine::AudioSource*> sources;
    for (const auto& [id, source] : _audioSources)
        if (id != _musicID)
            if (Engine::AudioSource* s = source.Get()) sources.push_back(s);
    return sources;
}

void AudioManager::MusicActivationChanged(bool active) {
    if (!Ready()) return;
    _isMusicActive = active;
    if (Engine::AudioSource* music = _musicLoop.Get()) music->SetEnabled(active);
}

void AudioManager::SfxActivationChanged(bool active) {
    if (!Ready()) return;
    _isSfxActive = active;
    // This reaches the sources that exist now; PlaySfxAdditive checks the switch too, so no new
    // effect starts while it is off.
    for (Engine::AudioSource* source : AudioSourcesExceptMusicLoop()) source->SetEnabled(active);
}

void AudioManager::MusicVolumeChanged(float volume) {
    if (!Ready()) return;
    // Kept as the product, as the slider left it; the next start reads the stored value instead.
    _musicVolume = Percentage(&AudioSettings::BackgroundMusicPercentageVolume) * volume;
    // With a percentage of 0.4 and a slider at 0.5 the loop plays at 0.2, the level PlayLoop gives
    // for the same values.
    if (Engine::AudioSource* music = _musicLoop.Get()) music->SetVolume(_musicVolume);
}

void AudioManager::SfxVolumeChanged(float volume) {
    if (!Ready()) return;
    // No source is touched: the volume is passed with each one-shot, so the next effect uses it.
    _sfxVolume = volume;
}

void AudioManager::PlaySfxAdditive(const Engine::AudioClipRef& clip, float percentage) {
    if (!Ready() || !_isSfxActive) return;
    if (Engine::AudioSource* sfx = _sfxSource.Get()) sfx->PlayOneShot(clip, _sfxVolume * percentage);
}

// Call SfxVolumeChanged first to hear a new level, as the stored _sfxVolume is used.
void AudioManager::PlaySfxTest() { PlaySfxAdditive(Clip(&AudioSettings::SfxVolumeChangedClip), 1.0f); }
void AudioManager::PlayCoin() { PlaySfxAdditive(Clip(&AudioSettings::CoinMusic), 1.0f); }
void AudioManager::PlayPowerUpCollect() { PlaySfxAdditive(Clip(&AudioSettings::PowerUpCollectMusic), 1.0f); }
void AudioManager::PlayPowerUpUsage() { PlaySfxAdditive(Clip(&AudioSettings::PowerUpUsageMusic), 1.0f); }
void AudioManager::PlayBuy() { PlaySfxAdditive(Clip(&AudioSettings::BuyMusic), 1.0f); }
void AudioManager::PlayCharacterAction() {
    PlaySfxAdditive(Clip(&AudioSettings::CharacterActionsType1), Percentage(&AudioSettings::ActionPercentageVolume));
}
void AudioManager::PlayCrouch() {
    PlaySfxAdditive(Clip(&AudioSettings::CharacterActionsType2), Percentage(&AudioSettings::ActionPercentageVolume));
}
void AudioManager::PlayCharacterHit() { PlaySfxAdditive(Clip(&AudioSettings::CharacterHit), 1.0f); }
void AudioManager::PlayCharacterDead() { PlaySfxAdditive(Clip(&AudioSettings::CharacterDead), 1.0f); }
void AudioManager::PlayCharacterGrounded() {
    PlaySfxAdditive(Clip(&AudioSettings::CharacterGrounded), Percentage(&AudioSettings::GroundedPercentageVolume));
}
void AudioManager::PlayPowerUpEnded() { PlaySfxAdditive(Clip(&AudioSettings::PowerUpEnded), 1.0f); }

// Runs at every game start and subscribes without unsubscribing, so a character event still
// holding the last run's handlers would play its sound twice.
void AudioManager::GameEventsOnGameStarted() {
    // The character's events were emptied for this run, so these are its only sound handlers.
    CharacterEvents::CharacterCrouched.Subscribe(*this, [this] { PlayCrouch(); });
    CharacterEvents::CharacterJumped.Subscribe(*this, [this] { PlayCharacterAction(); });
    CharacterEvents::CharacterSwitchedToLeft.Subscribe(*this, [this](int, int) { PlayCharacterAction(); });
    CharacterEvents::CharacterSwitchedToRight.Subscribe(*this, [this](int, int) { PlayCharacterAction(); });
    CharacterEvents::CharacterHitLeft.Subscribe(*this, [this] { PlayCharacterHit(); });
    CharacterEvents::CharacterHitRight.Subscribe(*this, [this] { PlayCharacterHit(); });
    CharacterEvents::CharacterDead.Subscribe(*this, [this] { PlayCharacterDead(); });
    CharacterEvents::CharacterGrounded.Subscribe(*this, [this] { PlayCharacterGrounded(); });
}

void AudioManager::OnDestroy() {
    // A refused duplicate must not clear the registered manager when it is destroyed.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace TulverminkRemaster::Services
