/*
 * Turns source and clip calls into SDL_mixer channels and chunks. Install opens the device, splits
 * the channels into loops (0 to 7) and effects (8 to 23) and makes this the active backend;
 * Uninstall undoes that. ClipLoaded stores a chunk under the clip's address, and Play and
 * PlayOneShot do nothing for a clip without one. Two arrays remember which source uses which
 * channel, so that stopping, muting or destroying a source reaches its sounds.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr int kEffectGroup = 1;
int MixVolume(float v) { return static_cast<int>(std::lround(128.0f * IAudioBackend::ClampVolume(v))); }
}  // namespace

// Detaches the backend, so Audio::Backend cannot hand out a destroyed object. After an explicit
// Uninstall this does nothing.
SdlMixerBackend::~SdlMixerBackend() { Uninstall(); }

bool SdlMixerBackend::Install() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No sound device could be opened (") + Mix_GetError() + "): the game plays silently");
        return false;
    }
    _open = true;
    Mix_AllocateChannels(LoopChannels + EffectChannels);
    Mix_ReserveChannels(LoopChannels);  // loops never lose their channel to an effect
    Mix_GroupChannels(LoopChannels, LoopChannels + EffectChannels - 1, kEffectGroup);
    Audio::SetBackend(this);
    return true;
}

void SdlMixerBackend::Uninstall() {
    if (!_open) return;
    // Another backend may have been installed since; that one must stay.
    if (&Audio::Backend() == this) Audio::SetBackend(nullptr);
    // Order matters: channels stop before their chunks are freed, and chunks are freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

void SdlMixerBackend::ClipLoaded(const AudioClip& clip) {
    if (!_open) return;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath().c_str());
    if (!chunk) {
        Debug::LogWarning("The mixer could not read " + clip.name() + ": " + Mix_GetError());
        return;
    }
    _chunks[&clip] = chunk;
}

void SdlMixerBackend::ClipReleased(const AudioClip& clip) {
    const auto it = _chunks.find(&clip);
    if (it == _chunks.end()) return;
    // A channel still playing the chunk must let go of it first.
    for (int ch = 0; ch < LoopChannels + EffectChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

Mix_Chunk* SdlMixerBackend::Chunk(const AudioClip& clip) const {
    const auto it = _chunks.find(&clip);
    return it == _chunks.end() ? nullptr : it->second;
}

// Id 0 marks a free channel, so a real source needs a non-zero id; a search for 0 would find a
// free channel.
int SdlMixerBackend::ChannelOf(int sourceId) const {
    for (int ch = 0; ch < LoopChannels; ++ch)
        if (_channelSource[ch] == sourceId) return ch;
    return -1;
}

void SdlMixerBackend::SourceCreated(int /*sourceId*/) {}

void SdlMixerBackend::SourceDestroyed(int sourceId) {
    Stop(sourceId);
    StopEffectsOf(sourceId);
}

void SdlMixerBackend::Play(int sourceId, const AudioClip& clip, bool loop, float volume, bool audible) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = ChannelOf(sourceId);
    // A source keeps the channel it already has, so a new clip replaces its old one; otherwise it
    // takes the lowest free channel.
    if (ch < 0)
        for (int c = 0; c < LoopChannels && ch < 0; ++c)
            if (_channelSource[c] == 0) ch = c;
    if (ch < 0) {
        Debug::LogWarning("SdlMixerBackend: every looping channel is taken");
        return;
    }
    _channelSource[ch] = sourceId;
    // Set before playback starts, because a channel keeps the volume of its previous sound. An
    // inaudible source still plays at volume 0, so SetVolume can bring it back mid-clip.
    Mix_Volume(ch, audible ? MixVolume(volume) : 0);
    Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void SdlMixerBackend::Stop(int sourceId) {
    const int ch = ChannelOf(sourceId);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channelSource[ch] = 0;
}

void SdlMixerBackend::SetVolume(int sourceId, float volume, bool audible) {
    const int ch = ChannelOf(sourceId);
    if (ch >= 0) Mix_Volume(ch, audible ? MixVolume(volume) : 0);
    // Effects are halted for good, while the source's own clip is merely muted and runs on.
    if (!audible) StopEffectsOf(sourceId);
}

void SdlMixerBackend::StopEffectsOf(int sourceId) {
    // Slot i belongs to mixer channel LoopChannels + i, so slot 3 is channel 11. A slot keeps its
    // id after an effect ends by itself, until another effect takes the channel; halting a
    // finished channel has no effect.
    for (int i = 0; i < EffectChannels; ++i)
        if (_effectSource[i] == sourceId) {
            Mix_HaltChannel(LoopChannels + i);
            _effectSource[i] = 0;
        }
}

void SdlMixerBackend::PlayOneShot(int sourceId, const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // Gives -1 when every effect channel is busy; the effect that has played longest then gives
    // way.
    int ch = Mix_GroupAvailable(kEffectGroup);
    if (ch < 0) {
        ch = Mix_GroupOldest(kEffectGroup);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
    }
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, 0) >= 0 && ch >= LoopChannels) _effectSource[ch - LoopChannels] = sourceId;
}

void SdlMixerBackend::SetPaused(bool paused) {
    // The remembered flag filters out repeated calls, so the mixer is touched on a change alone.
    if (!_open || paused == _paused) return;
    _paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace Engine
