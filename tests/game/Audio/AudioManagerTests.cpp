/*
 * Feeds game events, character events and direct calls to the audio manager and checks what a
 * recording backend heard: which clips, in which order and how loud. The fixture registers the
 * audio settings first, since the manager takes its clips from them. Character sounds need a run
 * start after Initialize, because the manager attaches to the character's events when GameStarted
 * is raised. Music is one looping source, and effects are recorded as plays that do not loop.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameEvents.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Services/Audio/AudioManager.h"
#include "Services/Audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"

using namespace TulverminkRemaster;
using Services::AudioManager;
using Services::AudioManagerData;
using Services::AudioSettings;
using Gameplay::Character::CharacterEvents;

namespace {

class AudioManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A failed assert in SetUp keeps the test body from running, so no test uses the settings
        // pointer while it is null.
        ASSERT_TRUE(AudioSettings::LoadAndInitialize().asset);
        settings = AudioSettings::Instance();
    }

    AudioManager* Make(const AudioManagerData& data) {
        auto* manager = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        manager->Initialize(data);
        return manager;
    }
    static AudioManagerData Data(bool music, bool sfx, float musicVolume, float sfxVolume) {
        AudioManagerData d;
        d.IsMusicActive = music;
        d.IsSfxActive = sfx;
        d.MusicVolume = musicVolume;
        d.SfxVolume = sfxVolume;
        return d;
    }
    // The one-shots of the effects source, as (clip, heard volume).
    std::vector<std::pair<const Engine::AudioClip*, float>> Effects() const {
        std::vector<std::pair<const Engine::AudioClip*, float>> out;
        for (const auto& p : rec.Plays())
            if (!p.loop) out.emplace_back(p.clip, p.volume);
        return out;
    }
    // Reads the backend's view of the loop, not the manager's stored volume, so a disabled loop
    // gives 0 even while it is playing.
    float HeardMusic(const AudioManager& m) const { return rec.Source(m.MusicLoop()->Id())->HeardVolume(); }

    // A run start as the run controller makes it: the character's events emptied, then GameStarted.
    static void StartRun() {
        // The emptying has to come first: in the other order it would remove the handlers that
        // GameStarted has just attached, and the run would be silent.
        CharacterEvents::ResetActions();
        GameEvents::GameStarted.Invoke();
    }

    Engine::RecordingAudioBackend& rec = Engine::Audio::Recorder();
    AudioSettings* settings = nullptr;
};

TEST_F(AudioManagerTest, EveryClipTheShippedAssetNamesIsReadable) {
    int clips = 0;
    settings->ForEachClip([&clips](const char* member, const Engine::AssetReference& path, const Engine::AudioClipRef& clip) {
        ++clips;
        // Inside the lambda a failed assert returns from this one call only; the walk goes on to
        // the next clip.
        ASSERT_TRUE(clip) << member << " " << path.path;
        EXPECT_EQ(clip->channels(), 1) << member;
        EXPECT_EQ(clip->frequency(), 22050) << member;
        EXPECT_GT(clip->length(), 0.05f) << member;
    });
    // The count keeps a walk that visits no clips, or too few, from passing.
    EXPECT_EQ(clips, 12);
    EXPECT_NEAR(settings->LoopMusic()->length(), 8.0f, 0.001f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(AudioManagerTest, MusicVolumeIsTheStoredValueTimesThePercentageAtStartAndAfterTheSlider) {
    AudioManager* m = Make(Data(true, true, 0.8f, 1.0f));
    EXPECT_EQ(m->MusicID(), 1);
    // The music percentage is one half: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(HeardMusic(*m), 0.4f);
    // The slider passes the raw value again, and the result stays 0.4. Applying the percentage to
    // the kept product would give 0.4 * 0.5 = 0.2.
    m->MusicVolumeChanged(0.8f);
    EXPECT_FLOAT_EQ(HeardMusic(*m), 0.4f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.4f);  // the product is what is kept
}

TEST_F(AudioManagerTest, EffectsPlayAtTheEffectsVolumeTimesTheirPercentageBeforeAndAfterTheSlider) {
    AudioManager* m = Make(Data(true, true, 1.0f, 0.5f));
    StartRun();
    CharacterEvents::CharacterJumped.Invoke();
    // Sets the same volume as at the start, so the jump before it and the switch after it must
    // sound equally loud.
    m->SfxVolumeChanged(0.5f);
    CharacterEvents::CharacterSwitchedToLeft.Invoke(1, 0);
    CharacterEvents::CharacterGrounded.Invoke();
    CharacterEvents::CharacterHitRight.Invoke();
    CharacterEvents::CharacterDead.Invoke();
    CharacterEvents::CharacterCrouched.Invoke();
    CharacterEvents::CoinCollected.Invoke();  // the coin sound is a direct call, not this event
    m->PlayCoin();
    const auto effects = Effects();
    // Each value is the effects volume 0.5 times the clip's percentage: 0.3 is 60%, 0.25 is 50%
    // and 0.5 is 100%. Eight triggers give seven sounds, as the CoinCollected event plays nothing.
    const std::vector<std::pair<const Engine::AudioClip*, float>> expected = {
        {settings->CharacterActionsType1().get(), 0.3f}, {settings->CharacterActionsType1().get(), 0.3f},
        {settings->CharacterGrounded().get(), 0.25f},    {settings->CharacterHit().get(), 0.5f},
        {settings->CharacterDead().get(), 0.5f},         {settings->CharacterActionsType2().get(), 0.3f},
        {settings->CoinMusic().get(), 0.5f}};
    ASSERT_EQ(effects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(effects[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(effects[i].second, expected[i].second) << i;
    }
}

TEST_F(AudioManagerTest, EffectsOffPlaysNoEffectAndLeavesTheMusicAlone) {
    AudioManager* m = Make(Data(true, false, 1.0f, 1.0f));
    StartRun();
    CharacterEvents::CharacterJumped.Invoke();
    m->PlayCoin();
    m->PlayBuy();
    m->PlaySfxTest();
    EXPECT_TRUE(Effects().empty());
    EXPECT_FLOAT_EQ(HeardMusic(*m), 0.5f);
    // Switching effects on enables the source again, but nothing asked for while it was off is
    // played late: the next check finds the test sound alone.
    m->SfxActivationChanged(true);
    EXPECT_TRUE(m->SfxSource()->enabled());
    m->PlaySfxTest();
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0].first, settings->SfxVolumeChangedClip().get());
    m->SfxActivationChanged(false);
    EXPECT_FALSE(m->SfxSource()->enabled());
    EXPECT_TRUE(m->MusicLoop()->enabled());  // every source but the loop
}

TEST_F(AudioManagerTest, MusicOffAtStartLeavesTheLoopPlayingSilentlyUntilSwitchedOn) {
    AudioManager* m = Make(Data(false, true, 1.0f, 1.0f));
    // The same state is read again after the switch below, so the loop is turned up in place and
    // not started anew.
    const auto* state = rec.Source(m->MusicLoop()->Id());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->playing);
    EXPECT_TRUE(state->loop);
    EXPECT_FALSE(m->MusicLoop()->enabled());
    EXPECT_FLOAT_EQ(state->HeardVolume(), 0.0f);
    m->MusicActivationChanged(true);
    EXPECT_FLOAT_EQ(state->HeardVolume(), 0.5f);
    EXPECT_TRUE(m->IsMusicActive());
}

TEST_F(AudioManagerTest, EachRunHearsOneActionPerJumpAndARerunAddsNoSecondSubscription) {
    AudioManager* m = Make(Data(true, true, 1.0f, 1.0f));
    m->Initialize(Data(false, false, 0.0f, 0.0f));  // a start-up re-run: returns at once
    // The second data had everything off, so this shows that the values of the first call stand.
    EXPECT_TRUE(m->IsSfxActive());
    EXPECT_EQ(m->AudioSourcesExceptMusicLoop().size(), 1u);
    for (int run = 0; run < 2; ++run) {
        // Clearing the record for each run makes the count per run; a handler attached twice would
        // show as 2.
        rec.Clear();
        StartRun();
        CharacterEvents::CharacterJumped.Invoke();
        EXPECT_EQ(Effects().size(), 1u) << run;
    }
}

TEST_F(AudioManagerTest, ASecondManagerIsRefusedAndTheFirstStays) {
    AudioManager* first = Make(Data(true, true, 1.0f, 1.0f));
    AudioManager* second = Make(Data(true, true, 1.0f, 1.0f));
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);
    Step();
    // The step gives the refused object a frame to act in; the registered instance must still be
    // the first.
    EXPECT_EQ(AudioManager::Instance(), first);
    (void)second;
}

TEST_F(AudioManagerTest, CallsBeforeInitializeDoNothingWithOneWarning) {
    auto* m = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // The reference is taken while no manager is registered and used again after Initialize, where
    // it reaches the manager that has appeared since.
    Gameplay::Character::ICharacterAudio& character = AudioManager::CharacterAudio();
    character.PlayCoin();  // a coin picked up with no manager registered
    m->SfxActivationChanged(false);
    m->MusicVolumeChanged(0.3f);
    m->PlayCoin();
    // PlayCount includes looping plays, so zero means that the music has not started either.
    EXPECT_EQ(rec.PlayCount(), 0u);
    EXPECT_FALSE(m->IsInitialized());
    // One warning covers all the early calls above, not one for each.
    EXPECT_EQ(log.CountContaining("before the audio manager was initialized"), 1);
    m->Initialize(Data(true, true, 1.0f, 1.0f));
    character.PlayCoin();
    EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(AudioManagerTest, WithoutSettingsTheManagerStartsAndPlaysNothing) {
    Engine::Application::ResetForTests();  // no AudioSettings registered
    AudioManager* m = Make(Data(true, true, 1.0f, 1.0f));
    EXPECT_TRUE(m->IsInitialized());
    // The loop source exists but has no clip, so the manager can run its normal course without
    // anything to play.
    EXPECT_FALSE(m->MusicLoop()->clip());
    StartRun();
    CharacterEvents::CharacterJumped.Invoke();
    m->PlayCoin();
    EXPECT_EQ(rec.PlayCount(), 0u);
}

}  // namespace
