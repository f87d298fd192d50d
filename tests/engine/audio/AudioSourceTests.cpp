/*
 * Checks WAV parsing, clip loading and the playing rules of an audio source, reading back from a
 * recording backend what a source would have sounded like. The parser tests build their input
 * bytes with Wav, while the fixture's tests use two clips from the assets folder. A fixture test
 * drives an AudioSource, steps frames where time matters, then asks the recorder for its log of
 * plays or for the state it keeps under the source's id.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// A WAV file in memory: a RIFF header, a format chunk and a data chunk of `frames` silent frames.
std::string Wav(int format = 1, int channels = 1, int rate = 22050, int bits = 16, int frames = 100) {
    std::string out;
    // Low byte first, as RIFF stores its numbers: 22050 is 0x5622 and goes out as 22 56 00 00.
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // The defaults give 100 * 1 * 16 / 8 = 200 bytes of sound, which with 44 bytes of headers
    // makes a 244-byte file.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bits / 8);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, eight bytes in all, so a 244-byte file
    // says 236.
    put32(36 + data);
    out += "WAVEfmt ";
    put32(16);
    put16(static_cast<std::uint16_t>(format));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    out += "data";
    put32(data);
    out.append(data, '\0');
    return out;
}

TEST(WavHeader, AcceptsSixteenBitPcmAndNamesWhatIsWrongWithTheRest) {
    // 441 stereo frames take 1764 bytes, yet samples must come back as 441: it counts frames, not
    // the values of both channels.
    const auto good = AudioClip::ParseWav(Wav(1, 2, 44100, 16, 441));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->channels, 2);
    EXPECT_EQ(good->frequency, 44100);
    EXPECT_EQ(good->samples, 441);

    // The data chunk still claims 200 bytes after the cut, but 190 are left.
    std::string truncated = Wav();
    truncated.resize(truncated.size() - 10);
    // The RIFF header takes 12 bytes and the format chunk 24, so the cut at 36 falls exactly
    // before the data chunk.
    std::string noData = Wav();
    noData.resize(36);
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"not RIFF", "RIFX" + Wav().substr(4), "not a RIFF/WAVE file"},
        {"8-bit", Wav(1, 1, 22050, 8), "not 16-bit PCM"},
        {"float", Wav(3, 1, 22050, 16), "not 16-bit PCM"},
        {"six channels", Wav(1, 6), "unsupported channel count or sample rate"},
        {"data cut short", truncated, "a chunk runs past the end of the file"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav(c.bytes, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(AudioClipLoad, RefusesPathsOutsideTheAssetsAndMissingFiles) {
    std::string error;
    EXPECT_FALSE(AudioClip::Load("../secret.wav", &error));
    EXPECT_EQ(error, "not a path under the assets folder");
    EXPECT_FALSE(AudioClip::Load("sounds/none-such.wav", &error));
    EXPECT_EQ(error, "the file could not be opened");
    const AudioClipRef coin = AudioClip::Load("sounds/coin.wav", &error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(coin->name(), "sounds/coin.wav");
    EXPECT_NEAR(coin->length(), 0.12f, 0.001f);
}

class AudioSourceTest : public EngineTest {
protected:
    RecordingAudioBackend& rec = Audio::Recorder();
    AudioClipRef clip = AudioClip::Load("sounds/coin.wav");
    AudioClipRef loopClip = AudioClip::Load("sounds/music_loop.wav");
};

TEST_F(AudioSourceTest, OneShotsPlayAtVolumeTimesScaleClampedAndNotWhileDisabled) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetVolume(0.5f);
    // The source volume of 0.5 is multiplied by the scale and the product held to 0..1: 0.6 gives
    // 0.3, 4 gives 2 and is heard as 1, -1 gives -0.5 and is heard as 0. A NaN scale still counts
    // as a play, but a silent one.
    struct Case {
        float scale;
        float heard;
    } cases[] = {{0.6f, 0.3f}, {4.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        rec.Clear();
        source->PlayOneShot(clip, c.scale);
        ASSERT_EQ(rec.Plays().size(), 1u) << c.scale;
        EXPECT_FLOAT_EQ(rec.Plays()[0].volume, c.heard) << c.scale;
        EXPECT_EQ(rec.Plays()[0].sourceId, source->Id());
        EXPECT_EQ(rec.Plays()[0].clip, clip.get());
    }
    // Three plays that must leave no trace: a null clip, a disabled component on an active object,
    // and an enabled component on an inactive object. The last play passes because both switches
    // are on again.
    rec.Clear();
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(clip);
    source->gameObject()->SetActive(false);
    source->SetEnabled(true);
    source->PlayOneShot(clip);
    EXPECT_EQ(rec.PlayCount(), 0u);
    source->gameObject()->SetActive(true);
    source->PlayOneShot(clip);
    EXPECT_EQ(rec.PlayCount(), 1u);
}

TEST_F(AudioSourceTest, AStartedLoopRunsOnSilentlyWhileDisabledAndIsHeardAgainOnceEnabled) {
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(loopClip);
    source->SetLoop(true);
    source->SetVolume(0.4f);
    source->Play();
    // The recorder's state is followed through this one pointer from here on, so the later checks
    // see the same record change and not a new one.
    const auto* state = rec.Source(source->Id());
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->HeardVolume(), 0.4f);
    source->SetEnabled(false);
    EXPECT_TRUE(state->playing);
    EXPECT_FLOAT_EQ(state->HeardVolume(), 0.0f);
    EXPECT_EQ(state->oneShotsStopped, 1);  // disabling stops whatever one-shots were in flight
    Step(120);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(true);
    EXPECT_FLOAT_EQ(state->HeardVolume(), 0.4f);
    source->SetVolume(-1.0f);  // an absent stored volume; the output never sees it
    EXPECT_FLOAT_EQ(state->volume, 0.0f);
    // The id is copied out first because the source goes away with its object, and the recorder
    // must be asked about it afterwards.
    const int id = source->Id();
    Destroy(source->gameObject());
    Step();
    EXPECT_EQ(rec.Source(id), nullptr);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthAndANoneClipNotAtAll) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec.PlayCount(), 0u);
    source->SetClip(clip);  // 0.12 s
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Six frames must fall short of the 0.12 s clip and eight must reach its end, which holds for
    // a frame time from 0.015 s to just under 0.02 s.
    Step(6);
    EXPECT_TRUE(source->isPlaying());
    Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheLogKeepsTheNewestPlaysAndWarmPlaysAllocateNothing) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // One play before the count is taken, so that whatever a first play sets up is not charged to
    // the loop. It uses another clip than the loop does, which lets the last check tell whether it
    // is still in the log.
    source->PlayOneShot(clip, 0.25f);
    const std::uint64_t before = TestSupport::AllocationCount();
    for (std::size_t i = 0; i < RecordingAudioBackend::LogCapacity + 10; ++i) source->PlayOneShot(loopClip, 0.5f);
    EXPECT_EQ(TestSupport::AllocationCount(), before);
    // The count goes on past the log's capacity: one play plus capacity + 10 makes capacity + 11,
    // of which the log still holds the newest capacity entries.
    EXPECT_EQ(rec.PlayCount(), RecordingAudioBackend::LogCapacity + 11);
    const auto plays = rec.Plays();
    ASSERT_EQ(plays.size(), RecordingAudioBackend::LogCapacity);
    EXPECT_EQ(plays.front().clip, loopClip.get());  // the first play has rolled out
}

}  // namespace
