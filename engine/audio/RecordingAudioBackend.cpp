/*
 * Chooses the sound output in use and supplies the fallback, which plays nothing and notes what it
 * was asked to play. Audio::Backend hands out the installed backend, or the process-wide recorder
 * while none is installed. A source id has to pass through SourceCreated first: Play, Stop,
 * SetVolume and PlayOneShot ignore an id they cannot find. Play and PlayOneShot both end in
 * Record, which fills the ring that Plays unrolls.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
IAudioBackend* g_installed = nullptr;
}

RecordingAudioBackend::RecordingAudioBackend() {
    // Resized rather than reserved, because Record assigns to slots that must already exist; the
    // sources grow by push_back.
    _log.resize(LogCapacity);
    _sources.reserve(SourceCapacity);
}

RecordingAudioBackend& Audio::Recorder() {
    // Never destroyed: clips held by statics are released after main returns and still report to it.
    static RecordingAudioBackend* recorder = new RecordingAudioBackend();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Application::AddResetHook([] { Audio::Recorder().Reset(); });
    }
    return *recorder;
}

IAudioBackend& Audio::Backend() { return g_installed ? *g_installed : static_cast<IAudioBackend&>(Recorder()); }

void Audio::SetBackend(IAudioBackend* backend) { g_installed = backend; }

RecordingAudioBackend::SourceState* RecordingAudioBackend::Find(int sourceId) {
    for (SourceState& s : _sources)
        if (s.sourceId == sourceId) return &s;
    return nullptr;
}

// The pointer aims into the source vector, so creating or destroying a source, or a reset, can
// invalidate it.
const RecordingAudioBackend::SourceState* RecordingAudioBackend::Source(int sourceId) const {
    for (const SourceState& s : _sources)
        if (s.sourceId == sourceId) return &s;
    return nullptr;
}

void RecordingAudioBackend::SourceCreated(int sourceId) {
    if (Find(sourceId)) return;
    if (_sources.size() == _sources.capacity()) {
        // More live sources than a game of this size has; recorded anyway, at the cost of a block.
        Debug::LogWarning("RecordingAudioBackend: more live audio sources than reserved");
    }
    SourceState state;
    state.sourceId = sourceId;
    _sources.push_back(state);
}

void RecordingAudioBackend::SourceDestroyed(int sourceId) {
    std::erase_if(_sources, [sourceId](const SourceState& s) { return s.sourceId == sourceId; });
}

void RecordingAudioBackend::Record(int sourceId, const AudioClip* clip, float volume, bool loop) {
    PlayRecord& r = _log[_next];
    r.frame = Time::frameCount();
    r.sourceId = sourceId;
    r.clip = clip;
    r.volume = volume;
    r.loop = loop;
    _next = (_next + 1) % LogCapacity;
    ++_total;
}

void RecordingAudioBackend::Play(int sourceId, const AudioClip& clip, bool loop, float volume, bool audible) {
    SourceState* s = Find(sourceId);
    if (!s) return;
    s->clip = &clip;
    s->playing = true;
    s->loop = loop;
    s->audible = audible;
    s->volume = ClampVolume(volume);
    // HeardVolume reads playing, audible and volume, so the state has to be updated before this
    // call. The true marks the source's own clip, whatever `loop` says.
    Record(sourceId, &clip, s->HeardVolume(), true);
}

void RecordingAudioBackend::Stop(int sourceId) {
    if (SourceState* s = Find(sourceId)) s->playing = false;
}

void RecordingAudioBackend::SetVolume(int sourceId, float volume, bool audible) {
    SourceState* s = Find(sourceId);
    if (!s) return;
    // Counts changes from audible to inaudible, not single effects; it needs the old flag, so it
    // runs before the assignment below.
    if (s->audible && !audible) ++s->oneShotsStopped;
    s->volume = ClampVolume(volume);
    s->audible = audible;
}

void RecordingAudioBackend::PlayOneShot(int sourceId, const AudioClip& clip, float volume) {
    if (!Find(sourceId)) return;
    Record(sourceId, &clip, ClampVolume(volume), false);
}

std::vector<RecordingAudioBackend::PlayRecord> RecordingAudioBackend::Plays() const {
    std::vector<PlayRecord> out;
    const std::size_t held = std::min(_total, LogCapacity);
    out.reserve(held);
    // Once the ring has wrapped, the next slot to overwrite holds the oldest entry. After 5000
    // plays, _next is 5000 % 4096 = 904, so reading runs from slot 904 to 4095 and then from 0 to
    // 903.
    const std::size_t first = _total > LogCapacity ? _next : 0;
    for (std::size_t i = 0; i < held; ++i) out.push_back(_log[(first + i) % LogCapacity]);
    return out;
}

void RecordingAudioBackend::Clear() {
    // The old records stay in their slots; zeroing the counters is enough to hide them from Plays.
    _next = 0;
    _total = 0;
}

void RecordingAudioBackend::Reset() {
    Clear();
    // Keeps the reserved capacity. A source that outlives the reset is unknown until SourceCreated
    // is called for it again.
    _sources.clear();
    _paused = false;
}

}  // namespace Engine
