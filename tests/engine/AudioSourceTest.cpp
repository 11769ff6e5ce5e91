/*
 * Exercises playback position, looping, volume and input limits of an audio source without sound
 * hardware. Each test gets a fresh scene, device and source with an 8 second clip, starts
 * playback, and advances time by hand through Run, so the expected positions can be worked out
 * exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Scene.h"

namespace {

using engine::AudioSource;

// A source on a scene object played through the silent device, which keeps the same playback
// positions a sound card would.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The listener volume is static and outlives each test, so it is reset here and again in
        // TearDown.
        engine::AudioListener::SetVolume(1.0f);
        source = &scene.CreateObject("motor").AddComponent<AudioSource>();
        // 8000 samples at 1000 per second make 8 seconds.
        source->SetClip(std::make_shared<engine::AudioClip>(
            "motor", std::vector<std::int16_t>(1000 * 8), 1000));
    }
    void TearDown() override { engine::AudioListener::SetVolume(1.0f); }

    // Advances the device in steps of 0.1 s. Adding 0.5 rounds the step count, so a quotient just
    // under a whole number doesn't lose a step.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
            device.Update(0.1f, nullptr);
        }
    }

    engine::Scene scene{"sound"};
    engine::SilentAudioDevice device;
    // Points at a component on an object in `scene`; the fixture doesn't delete it.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaybackFollowsPitchLoopsAndStopsAtTheEnd) {
    EXPECT_FLOAT_EQ(source->ClipLength(), 8.0f);
    source->SetPitch(1.5f);
    source->Play();
    Run(2.0f);
    // 2 s at pitch 1.5 cover 3 s of the clip.
    EXPECT_NEAR(source->Time(), 3.0f, 1e-3f);
    source->SetLoop(true);
    // From 3, another 4 * 1.5 = 6 reaches 9, which wraps to 1.
    Run(4.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.0f, 1e-3f) << "wrapped round the 8 s clip";
    source->SetLoop(false);
    // From 1, 5 * 1.5 = 7.5 would reach 8.5, past the end, so the source stops and its position
    // returns to 0.
    Run(5.0f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, APositionSetWhileStoppedIsWhereTheNextPlayStarts) {
    source->SetTime(5.0f);
    source->Play();
    Run(1.0f);
    EXPECT_NEAR(source->Time(), 6.0f, 1e-3f);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f) << "playing again while playing restarts";
    source->SetTime(100.0f);
    EXPECT_FLOAT_EQ(source->Time(), 8.0f) << "clamped into the clip";
}

TEST_F(AudioSourceTest, ListenerVolumeZeroHoldsThePosition) {
    source->Play();
    Run(1.0f);
    engine::AudioListener::SetVolume(0.0f);
    // At zero volume the clip is held, not played silently: these 3 s don't count, and the source
    // still reports that it is playing.
    Run(3.0f);
    EXPECT_NEAR(source->Time(), 1.0f, 1e-3f);
    EXPECT_TRUE(source->IsPlaying());
    engine::AudioListener::SetVolume(1.0f);
    Run(1.0f);
    EXPECT_NEAR(source->Time(), 2.0f, 1e-3f);
}

TEST_F(AudioSourceTest, InactiveObjectsAndMissingClipsPlayNothing) {
    source->Play();
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "going inactive stops the source";
    // Neither call may start or queue anything while the object is inactive, even though the clip
    // is valid.
    source->Play();
    source->PlayOneShot(source->SharedClip());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->TakeOneShots().empty());

    source->Object().SetActive(true);
    source->Play();
    // Taking the clip away in mid-play must stop the source.
    source->SetClip(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->TakeOneShots().empty());
}

TEST_F(AudioSourceTest, SettingsRefuseValuesOutOfRange) {
    // NaN compares false with every number, so a clamp built on plain comparisons can let it
    // through; hence the separate checks.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    source->SetVolume(3.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(nan);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetPitch(-2.0f);
    EXPECT_EQ(source->Pitch(), 0.0f);
    source->SetDistances(-1.0f, -5.0f);
    EXPECT_GT(source->MinDistance(), 0.0f);
    EXPECT_GE(source->MaxDistance(), source->MinDistance());
    engine::AudioListener::SetVolume(nan);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
