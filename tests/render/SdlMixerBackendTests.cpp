// The window's sound output on SDL's dummy audio device: no sound card is needed, the mixer runs.
#include <SDL_mixer.h>

#include <cstdlib>
#include <limits>

#include "EngineTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {

class SdlMixerBackendTest : public TestSupport::EngineTest {};

// Channel -1 makes SDL_mixer count the playing channels, loops and effects together.
int PlayingChannels() { return Mix_Playing(-1); }

TEST_F(SdlMixerBackendTest, LoopsKeepAReservedChannelAndEffectsShareSixteen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver has to be chosen in the environment before Install opens the audio device.
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.Install());
    EXPECT_EQ(&Audio::Backend(), &backend);
    {
        const AudioClipRef music = AudioClip::Load("sounds/music_loop.wav");
        const AudioClipRef coin = AudioClip::Load("sounds/dead.wav");
        ASSERT_TRUE(music && coin);
        auto* loop = GameObject::Create("Music")->AddComponent<AudioSource>();
        loop->SetClip(music);
        loop->SetLoop(true);
        loop->SetVolume(0.5f);
        loop->Play();
        // The loop sits on channel 0. A volume of -1 asks Mix_Volume for the current value without
        // changing it.
        EXPECT_EQ(Mix_Playing(0), 1);
        EXPECT_EQ(Mix_Volume(0, -1), 64);  // round(128 x 0.5)
        loop->SetEnabled(false);
        EXPECT_EQ(Mix_Playing(0), 1) << "a disabled loop runs on silently";
        EXPECT_EQ(Mix_Volume(0, -1), 0);
        loop->SetEnabled(true);
        EXPECT_EQ(Mix_Volume(0, -1), 64);

        auto* effects = GameObject::Create("Effects")->AddComponent<AudioSource>();
        // Seventeen shots for sixteen channels force one to be reused. The counts below also need
        // the sounds to be still playing when they are checked.
        for (int i = 0; i < 17; ++i) effects->PlayOneShot(coin, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(PlayingChannels(), 1 + SdlMixerBackend::EffectChannels) << "the 17th effect took the oldest channel";
        EXPECT_EQ(Mix_Playing(0), 1) << "no effect takes the loop's channel";
        EXPECT_EQ(Mix_Volume(SdlMixerBackend::LoopChannels, -1), 0) << "NaN plays as silence";
        effects->SetEnabled(false);
        EXPECT_EQ(PlayingChannels(), 1) << "disabling a source stops its one-shots";
    }
    // The clip references above have gone out of scope by now. Uninstalling puts the recorder back
    // as the current backend.
    backend.Uninstall();
    EXPECT_EQ(&Audio::Backend(), &Audio::Recorder());
}

TEST_F(SdlMixerBackendTest, WithoutADeviceTheSilentBackendStaysWithOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerBackend backend;
    // The driver name matches none, so Install fails and leaves the recorder in place. The
    // variable belongs to the whole process, which is why the dummy driver is set again at the
    // end.
    EXPECT_FALSE(backend.Install());
    EXPECT_EQ(&Audio::Backend(), &Audio::Recorder());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("the game plays silently"));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
