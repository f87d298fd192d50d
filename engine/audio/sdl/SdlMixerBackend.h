#pragma once
#include <array>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

// SDL_mixer as the sound output of the window: 44.1 kHz stereo, one reserved channel for each
// looping source and 16 channels for effects, where a 17th effect stops the oldest. Every mixer
// call is made here, on the main thread; no mixer callback is used.
class SdlMixerBackend final : public IAudioBackend {
public:
    static constexpr int LoopChannels = 8;
    static constexpr int EffectChannels = 16;

    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the device and installs this backend. Without a device it logs one warning and the
    // silent recording backend stays in use; false then.
    bool Install();
    void Uninstall();

    void ClipLoaded(const AudioClip& clip) override;
    void ClipReleased(const AudioClip& clip) override;
    void SourceCreated(int sourceId) override;
    void SourceDestroyed(int sourceId) override;
    void Play(int sourceId, const AudioClip& clip, bool loop, float volume, bool audible) override;
    void Stop(int sourceId) override;
    void SetVolume(int sourceId, float volume, bool audible) override;
    void PlayOneShot(int sourceId, const AudioClip& clip, float volume) override;
    void SetPaused(bool paused) override;

private:
    Mix_Chunk* Chunk(const AudioClip& clip) const;
    int ChannelOf(int sourceId) const;
    void StopEffectsOf(int sourceId);

    bool _open = false;
    bool _paused = false;
    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;
    std::array<int, LoopChannels> _channelSource{};   // loop channel -> source id (0: free)
    std::array<int, EffectChannels> _effectSource{};  // effect channel -> source id that played it
};

}  // namespace Engine
