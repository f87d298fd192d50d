/*
 * Holds two parallel sets of members: asset paths and loudness factors, which VisitMembers exposes
 * by name, and clip handles, which Initialize derives from the paths. EachClip is the one table
 * that ties a path to its clip; both the loading pass and the public ForEachClip walk it. The path
 * members therefore have to be filled before Initialize runs, and the accessors give real clips
 * only afterwards. A new sound needs a path member, a clip member, a line in VisitMembers and a
 * line in EachClip.
 */
#pragma once
#include "General/DataAssetSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Services {

// The game's sounds and their loudness percentages (assets/settings/AudioSettings.json). Clips are
// named by their path under assets/ and read when the asset is registered; a missing or unreadable
// file is a warning naming the file and the member, and that clip is none, which plays nothing.
class AudioSettings : public General::DataAssetSingleton<AudioSettings> {
public:
    static constexpr const char* TypeName = "AudioSettings";

    // Runs the base class step first, then replaces every clip from its current path; changing a
    // path later has no effect on the clip until this runs again.
    void Initialize() override;

    // The clip accessors return a reference to the member itself, which is null when the path was
    // empty or could not be read, so a caller that looks inside the clip has to test it first.
    const Engine::AudioClipRef& LoopMusic() const { return _loopMusicClip; }
    // Mind the doubled suffix: `_sfxVolumeChangedClip` is the path, and
    // `_sfxVolumeChangedClipClip` is the clip loaded from it.
    const Engine::AudioClipRef& SfxVolumeChangedClip() const { return _sfxVolumeChangedClipClip; }
    const Engine::AudioClipRef& CoinMusic() const { return _coinMusicClip; }
    const Engine::AudioClipRef& PowerUpCollectMusic() const { return _powerUpCollectMusicClip; }
    const Engine::AudioClipRef& PowerUpUsageMusic() const { return _powerUpUsageMusicClip; }
    const Engine::AudioClipRef& BuyMusic() const { return _buyMusicClip; }
    const Engine::AudioClipRef& CharacterActionsType1() const { return _characterActionsType1Clip; }
    const Engine::AudioClipRef& CharacterActionsType2() const { return _characterActionsType2Clip; }
    float ActionPercentageVolume() const { return _actionPercentageVolume; }
    const Engine::AudioClipRef& CharacterHit() const { return _characterHitClip; }
    const Engine::AudioClipRef& CharacterDead() const { return _characterDeadClip; }
    const Engine::AudioClipRef& CharacterGrounded() const { return _characterGroundedClip; }
    float GroundedPercentageVolume() const { return _groundedPercentageVolume; }
    const Engine::AudioClipRef& PowerUpEnded() const { return _powerUpEndedClip; }
    float BackgroundMusicPercentageVolume() const { return _backgroundMusicPercentageVolume; }

    // Each clip member with its path and its clip, in declaration order (for checks over every clip).
    template <class F>
    void ForEachClip(F&& f) const {
        // Since `*this` is const here, the callback gets const references and cannot swap a clip.
        // A temporary lambda is accepted because `f` has a name at this point and so binds to the
        // plain reference that EachClip takes.
        EachClip(*this, f);
    }

    // Only paths and factors are visited. The clip handles are left out because they are derived
    // from the paths. The quoted names are the members' keys, so renaming one means renaming it in
    // the stored data too.
    template <class V>
    void VisitMembers(V& v) {
        v("_loopMusic", _loopMusic);
        v("_sfxVolumeChangedClip", _sfxVolumeChangedClip);
        v("_coinMusic", _coinMusic);
        v("_powerUpCollectMusic", _powerUpCollectMusic);
        v("_powerUpUsageMusic", _powerUpUsageMusic);
        v("_buyMusic", _buyMusic);
        v("_characterActionsType1", _characterActionsType1);
        v("_characterActionsType2", _characterActionsType2);
        v("_actionPercentageVolume", _actionPercentageVolume);
        v("_characterHit", _characterHit);
        v("_characterDead", _characterDead);
        v("_characterGrounded", _characterGrounded);
        v("_groundedPercentageVolume", _groundedPercentageVolume);
        v("_powerUpEnded", _powerUpEnded);
        v("_backgroundMusicPercentageVolume", _backgroundMusicPercentageVolume);
    }

private:
    // Self is deduced as const or non-const, so one table serves both the loader, which assigns
    // clips, and the read-only walk. The loudness factors have no clip and do not appear.
    template <class Self, class F>
    static void EachClip(Self& s, F& f) {
        f("_loopMusic", s._loopMusic, s._loopMusicClip);
        // Path and clip must belong to the same sound: all the paths share one type and so do all
        // the clips, so a mixed-up pair would still compile and load the wrong sound.
        f("_sfxVolumeChangedClip", s._sfxVolumeChangedClip, s._sfxVolumeChangedClipClip);
        f("_coinMusic", s._coinMusic, s._coinMusicClip);
        f("_powerUpCollectMusic", s._powerUpCollectMusic, s._powerUpCollectMusicClip);
        f("_powerUpUsageMusic", s._powerUpUsageMusic, s._powerUpUsageMusicClip);
        f("_buyMusic", s._buyMusic, s._buyMusicClip);
        f("_characterActionsType1", s._characterActionsType1, s._characterActionsType1Clip);
        f("_characterActionsType2", s._characterActionsType2, s._characterActionsType2Clip);
        f("_characterHit", s._characterHit, s._characterHitClip);
        f("_characterDead", s._characterDead, s._characterDeadClip);
        f("_characterGrounded", s._characterGrounded, s._characterGroundedClip);
        f("_powerUpEnded", s._powerUpEnded, s._powerUpEndedClip);
    }

    Engine::AssetReference _loopMusic;
    Engine::AssetReference _sfxVolumeChangedClip;
    Engine::AssetReference _coinMusic;
    Engine::AssetReference _powerUpCollectMusic;
    Engine::AssetReference _powerUpUsageMusic;
    Engine::AssetReference _buyMusic;
    Engine::AssetReference _characterActionsType1;
    Engine::AssetReference _characterActionsType2;
    // Stays 0 if nothing writes it, and a volume multiplied by it is then silent: 0.8 × 0 = 0.
    float _actionPercentageVolume = 0.0f;
    Engine::AssetReference _characterHit;
    Engine::AssetReference _characterDead;
    Engine::AssetReference _characterGrounded;
    float _groundedPercentageVolume = 0.0f;
    Engine::AssetReference _powerUpEnded;
    float _backgroundMusicPercentageVolume = 0.0f;

    Engine::AudioClipRef _loopMusicClip;
    Engine::AudioClipRef _sfxVolumeChangedClipClip;
    Engine::AudioClipRef _coinMusicClip;
    Engine::AudioClipRef _powerUpCollectMusicClip;
    Engine::AudioClipRef _powerUpUsageMusicClip;
    Engine::AudioClipRef _buyMusicClip;
    Engine::AudioClipRef _characterActionsType1Clip;
    Engine::AudioClipRef _characterActionsType2Clip;
    Engine::AudioClipRef _characterHitClip;
    Engine::AudioClipRef _characterDeadClip;
    Engine::AudioClipRef _characterGroundedClip;
    Engine::AudioClipRef _powerUpEndedClip;
};

}  // namespace TulverminkRemaster::Services
