#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

// A sound emitter on a game object; it dies with the object. Its own clip plays with Play (once,
// or for ever with loop), one-shots of any clip play over it at volume × scale. While the source
// is disabled or its object inactive it is silent: one-shots in flight stop and none start, and a
// started loop runs on silently, to be heard again once enabled. A none clip plays nothing.
class AudioSource final : public Component {
public:
    AudioSource();

    const AudioClipRef& clip() const { return _clip; }
    void SetClip(AudioClipRef clip) { _clip = std::move(clip); }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    // The own clip was started and not stopped (a loop, or a clip still within its length).
    bool isPlaying() const;

    // The id the sound output knows this source by.
    int Id() const { return _id; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool Audible() const { return isActiveAndEnabled(); }

    int _id;
    AudioClipRef _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playing = false;
    double _startedAt = 0.0;
    bool _created = false;
};

}  // namespace Engine
