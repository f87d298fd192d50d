#pragma once
#include <cmath>

namespace Engine {

class AudioClip;

// What an AudioSource asks of the sound output. Sources are named by their id; volumes arrive as
// the source computed them and each backend passes them through ClampVolume, so the mixer never
// sees a negative, NaN or overloud value. Main thread only.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual void ClipLoaded(const AudioClip& /*clip*/) {}
    virtual void ClipReleased(const AudioClip& /*clip*/) {}

    virtual void SourceCreated(int sourceId) = 0;
    virtual void SourceDestroyed(int sourceId) = 0;
    // Starts the source's own clip (from the top when already playing). A source that is not
    // audible (disabled) plays silently, so a loop is heard again once it is.
    virtual void Play(int sourceId, const AudioClip& clip, bool loop, float volume, bool audible) = 0;
    virtual void Stop(int sourceId) = 0;
    // The source's volume or its audibility changed; a source made inaudible stops its one-shots.
    virtual void SetVolume(int sourceId, float volume, bool audible) = 0;
    virtual void PlayOneShot(int sourceId, const AudioClip& clip, float volume) = 0;
    // The application was paused (true) or resumed (false).
    virtual void SetPaused(bool /*paused*/) {}

    // [0, 1]; NaN counts as silence.
    static float ClampVolume(float v) {
        if (std::isnan(v) || v <= 0.0f) return 0.0f;
        return v >= 1.0f ? 1.0f : v;
    }
};

class RecordingAudioBackend;

// The process's sound output. Without one installed it is the recording backend, which opens no
// device, so every test and the simulation run with it.
class Audio {
public:
    Audio() = delete;
    static IAudioBackend& Backend();
    // Installs `backend` (nullptr: back to the recording backend). It must outlive its use.
    static void SetBackend(IAudioBackend* backend);
    static RecordingAudioBackend& Recorder();
};

}  // namespace Engine
