/*
 * Keeps the play state of one sound emitter and forwards its requests to the installed backend
 * under the source's id. Awake announces the source and OnDestroy withdraws it; outside that span,
 * playing and volume changes do not reach the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
int g_nextSourceId = 0;
}

AudioSource::AudioSource() : _id(++g_nextSourceId) {}

void AudioSource::Awake() {
    _created = true;
    Audio::Backend().SourceCreated(_id);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_created) Audio::Backend().SetVolume(_id, _volume, Audible());
}

void AudioSource::Play() {
    if (!_clip || !_created) return;
    _playing = true;
    _startedAt = Time::unscaledTime();
    Audio::Backend().Play(_id, *_clip, _loop, _volume, Audible());
}

// A clip that ran out by itself leaves _playing set, so a later Stop still reaches the backend
// once.
void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    Audio::Backend().Stop(_id);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip || !_created || !Audible()) return;
    Audio::Backend().PlayOneShot(_id, *clip, _volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!_playing || !_clip) return false;
    // The end of a clip is worked out from unscaled time, not reported by the backend.
    return _loop || Time::unscaledTime() - _startedAt < _clip->length();
}

void AudioSource::OnEnable() {
    if (_created) Audio::Backend().SetVolume(_id, _volume, true);
}

void AudioSource::OnDisable() {
    if (_created) Audio::Backend().SetVolume(_id, _volume, false);
}

void AudioSource::OnDestroy() {
    if (!_created) return;
    _created = false;
    Audio::Backend().SourceDestroyed(_id);
}

void AudioSource::OnApplicationPause(bool paused) { Audio::Backend().SetPaused(paused); }

}  // namespace Engine
