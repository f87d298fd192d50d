#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// The headless sound output: it keeps each source's state and an ordered log of what was played,
// both in storage reserved up front, so a warm run allocates nothing. The log keeps the newest
// entries once it is full.
class RecordingAudioBackend final : public IAudioBackend {
public:
    struct PlayRecord {
        std::int64_t frame = 0;
        int sourceId = 0;
        const AudioClip* clip = nullptr;
        float volume = 0.0f;  // as heard: clamped, and 0 while the source is not audible
        bool loop = false;    // the source's own clip started (true for a loop) or a one-shot
    };
    struct SourceState {
        int sourceId = 0;
        const AudioClip* clip = nullptr;
        bool playing = false;
        bool loop = false;
        bool audible = true;
        float volume = 0.0f;  // clamped
        int oneShotsStopped = 0;
        // What is heard of the source's own clip now.
        float HeardVolume() const { return playing && audible ? volume : 0.0f; }
    };

    static constexpr std::size_t LogCapacity = 4096;
    static constexpr std::size_t SourceCapacity = 256;

    RecordingAudioBackend();

    void SourceCreated(int sourceId) override;
    void SourceDestroyed(int sourceId) override;
    void Play(int sourceId, const AudioClip& clip, bool loop, float volume, bool audible) override;
    void Stop(int sourceId) override;
    void SetVolume(int sourceId, float volume, bool audible) override;
    void PlayOneShot(int sourceId, const AudioClip& clip, float volume) override;
    void SetPaused(bool paused) override { _paused = paused; }

    // The log, oldest first (at most LogCapacity entries).
    std::vector<PlayRecord> Plays() const;
    // Every play recorded since the last Clear, including those the log no longer holds.
    std::size_t PlayCount() const { return _total; }
    // The state of a live source, or null.
    const SourceState* Source(int sourceId) const;
    bool Paused() const { return _paused; }
    // Forgets the log (the sources stay).
    void Clear();
    // Forgets everything, for the next test.
    void Reset();

private:
    SourceState* Find(int sourceId);
    void Record(int sourceId, const AudioClip* clip, float volume, bool loop);

    std::vector<PlayRecord> _log;  // ring of LogCapacity
    std::size_t _next = 0;
    std::size_t _total = 0;
    std::vector<SourceState> _sources;
    bool _paused = false;
};

}  // namespace Engine
