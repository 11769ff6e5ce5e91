/*
 * Plays generated tones through a real OpenAL device whose output is captured in a wave file, then
 * measures that file. A typical test makes sources in the fixture's scene, drives the device in
 * real time with Run, and calls Finish, which closes the device and returns the two channels for
 * the loudness and zero-crossing helpers; others ask the sources for their time or the device for
 * its voices. The configuration has to be in place before the first device opens, and the device
 * has to close before the file is read. The wave file and the listener volume are shared by the
 * whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::OpenAlAudioDevice;

// Also written into the OpenAL configuration, so a time in seconds times kRate is an index into
// the recording.
constexpr int kRate = 44100;
// One cycle is exactly 100 samples at 44100 Hz, and a one-second clip holds 441 whole cycles, so
// its end joins its start without a jump when it loops.
constexpr float kToneHz = 441.0f;

// The process id keeps test processes that run at the same time from overwriting each other's
// files. Within one process the same suffix gives the same path again.
std::filesystem::path TempPath(const char* suffix) {
    return std::filesystem::temp_directory_path() /
           ("rally_sound_test_" + std::to_string(getpid()) + suffix);
}

// OpenAL reads its driver list and settings once per process, before the first device opens:
// every test here records through the wave-file writer into the same file.
void UseWaveWriter() {
    // A static local is initialised once per process, on the first call, so later tests skip the
    // setup.
    static const bool configured = [] {
        std::ofstream conf(TempPath(".conf"));
        // Int16 stereo is what ReadWave then meets: two bytes per sample and four per frame.
        conf << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = " << kRate
             << "\n[wave]\nfile = " << TempPath(".wav").string() << "\n";
        // Closing writes out the buffered text before OpenAL is pointed at the file.
        conf.close();
        // The last argument of 1 replaces a value already in the environment, so a developer's own
        // settings do not redirect the sound.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", TempPath(".conf").c_str(), 1);
        return true;
    }();
    (void)configured;
}

// Builds a mono sine clip. The sample count is cut to a whole number, so 0.1 s gives 4410 samples.
std::shared_ptr<const AudioClip> Tone(float hz, float seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The peak of 12000 is about 0.37 of full scale. Even at a quarter of the volume it stays
        // near 0.09, well above the 0.01 that Audible asks for.
        samples[i] = static_cast<std::int16_t>(
            12000.0 * std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / kRate));
    }
    return std::make_shared<AudioClip>("tone", std::move(samples), kRate);
}

// The left and right channels of a PCM16 or float32 wave file, as floats in [-1, 1] (a mono file
// gives the same samples twice).
struct Wave {
    std::vector<float> left;
    std::vector<float> right;
};

// Walks the chunks of the RIFF file, takes the layout from "fmt " and splits the frames of "data"
// into two channels. A missing or empty file gives an empty Wave, not an error.
Wave ReadWave(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Copying the bytes avoids a misaligned read. The value keeps the byte order of the machine,
    // which fits the little-endian file on a little-endian host.
    auto u16 = [&](size_t at) {
        std::uint16_t v;
        std::memcpy(&v, &bytes[at], 2);
        return v;
    };
    auto u32 = [&](size_t at) {
        std::uint32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    // These hold until a "fmt " chunk replaces them, so that chunk has to come before "data" for
    // the samples to be read with the right width.
    int channels = 1;
    int bits = 16;
    Wave wave;
    // Dividing by 32768 maps -32768 to -1 and 32767 to just under 1. Any width other than 16 bits
    // is read as a four-byte float.
    auto sample_at = [&](size_t p) {
        if (bits == 16) {
            return static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f;
        }
        float v;
        std::memcpy(&v, &bytes[p], 4);
        return v;
    };
    // The first 12 bytes are the RIFF tag, the file size and the WAVE tag. The condition leaves
    // room for the eight-byte chunk header, so a cut-off tail ends the walk.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(&bytes[at], 4);
        const size_t size = u32(at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // Inside the body of "fmt " the channel count is at byte 2 and the bits per sample at
            // byte 14.
            channels = u16(body + 2);
            bits = u16(body + 14);
        } else if (id == "data") {
            const size_t width = static_cast<size_t>(bits / 8);
            const size_t frame = static_cast<size_t>(channels) * width;
            // The size in the header may reach past the bytes that were read, so the end is held
            // to the file; the loop below also drops an incomplete last frame.
            const size_t end = std::min(bytes.size(), body + size);
            for (size_t p = body; p + frame <= end; p += frame) {
                wave.left.push_back(sample_at(p));
                // The second channel starts one sample width into the frame. With more than two
                // channels, those after the second are skipped.
                wave.right.push_back(sample_at(channels > 1 ? p + width : p));
            }
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one padding byte, so the
        // next header is 6 bytes on.
        at = body + size + (size & 1);
    }
    return wave;
}

// The limit is about 328 steps of a 16-bit sample, so very faint output counts as silence.
bool Audible(float sample) {
    return std::abs(sample) > 0.01f;
}

// Sign changes of a signal that passes a small threshold either way.
int ZeroCrossings(const std::vector<float>& samples, size_t from, size_t to) {
    // Samples between -0.02 and 0.02 keep the last clear side instead of resetting it. The run
    // 0.3, 0.01, -0.3 counts as one crossing, while 0.01, -0.01 counts as none.
    int crossings = 0;
    int side = 0;
    for (size_t i = from; i < to; ++i) {
        const int now = samples[i] > 0.02f ? 1 : samples[i] < -0.02f ? -1 : 0;
        if (now != 0 && side != 0 && now != side) {
            ++crossings;
        }
        if (now != 0) {
            side = now;
        }
    }
    return crossings;
}

// Root mean square of one channel between two times of the recording.
double Loudness(const std::vector<float>& samples, float from_seconds, float to_seconds) {
    // Both ends are held to the length of the recording, so a window past its end is empty and
    // gives 0 instead of reading out of range.
    const size_t from = std::min(samples.size(), static_cast<size_t>(from_seconds * kRate));
    const size_t to = std::min(samples.size(), static_cast<size_t>(to_seconds * kRate));
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// One finished recording, where samples is the left channel. The two audible indexes refer to that
// channel and mean something only when any_audible is set.
struct Recording {
    std::vector<float> samples;
    std::vector<float> right;
    size_t first_audible = 0;
    size_t last_audible = 0;
    bool any_audible = false;
};

// Gives each test its own scene and open device. Tests that never call Finish leave the closing to
// the destructor of the device member.
class OpenAlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseWaveWriter();
        // The listener volume is static and outlives a test, so it is set both here and in
        // TearDown.
        engine::AudioListener::SetVolume(1.0f);
        device = OpenAlAudioDevice::Open();
        // A skip in SetUp keeps the test body from running, so the bodies can use device without a
        // null check.
        if (!device) {
            GTEST_SKIP() << "no OpenAL device could be opened, not even the wave-file writer; "
                            "the sound tests are skipped";
        }
    }
    void TearDown() override {
        engine::AudioListener::SetVolume(1.0f);
        // Removing a file that does not exist is no error, which covers a skipped test.
        std::filesystem::remove(TempPath(".wav"));
    }

    // Sources loop by default, so a tone can outlast its clip. A test about a clip's end has to
    // turn looping off.
    AudioSource& Source(const char* name, std::shared_ptr<const AudioClip> clip) {
        auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(true);
        return source;
    }

    // Updates the device every 10 ms of real time for `seconds`, calling `step` with the time
    // since the start before each update.
    void Run(float seconds, const std::function<void(float)>& step = {}) {
        // Elapsed time comes from the clock and not from a count of passes, because a 10 ms sleep
        // may last longer than asked.
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const float elapsed =
                std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
            if (elapsed >= seconds) {
                break;
            }
            if (step) {
                step(elapsed);
            }
            // No listener object is passed here. Tests that move or turn a listener run their own
            // loop instead.
            device->Update(0.01f, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Closes the device, which finishes the file, and reads it back.
    Recording Finish() {
        // The file has to be finished before it is read. Afterwards device is null, so a test that
        // goes on must open a new one.
        device.reset();
        Recording recording;
        Wave wave = ReadWave(TempPath(".wav"));
        recording.samples = std::move(wave.left);
        recording.right = std::move(wave.right);
        // Only the left channel is searched; the first hit fixes first_audible and each later one
        // moves last_audible on.
        for (size_t i = 0; i < recording.samples.size(); ++i) {
            if (Audible(recording.samples[i])) {
                if (!recording.any_audible) {
                    recording.first_audible = i;
                }
                recording.any_audible = true;
                recording.last_audible = i;
            }
        }
        return recording;
    }

    // Divides by the stretch between the first and last audible samples, so silence before or
    // after the tone does not lower the rate. A 441 Hz tone crosses zero 882 times in 44100
    // samples, or 0.02 per sample. With nothing audible the span is 0 and so is the result.
    static double CrossingsPerSample(const Recording& r) {
        EXPECT_TRUE(r.any_audible);
        const size_t span = r.last_audible - r.first_audible;
        return span == 0 ? 0.0
                         : ZeroCrossings(r.samples, r.first_audible, r.last_audible) /
                               static_cast<double>(span);
    }

    // Members are destroyed in reverse order, so a device that is still open goes before the scene
    // and its sources.
    engine::Scene scene{"sound"};
    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlAudioDeviceTest, RaisingThePitchPlaysTheToneFaster) {
    AudioSource& normal = Source("normal", Tone(kToneHz, 1.0f));
    normal.Play();
    Run(0.4f);
    // This source stays in the scene while the second device records, so it is stopped to leave
    // the raised tone alone in that file.
    normal.Stop();
    device->Update(0.01f, nullptr);
    const double normal_rate = CrossingsPerSample(Finish());
    // Two crossings per cycle.
    EXPECT_NEAR(normal_rate * kRate, 2 * kToneHz, 0.05 * 2 * kToneHz);

    // The second device writes to the same path, which is possible because Finish has already read
    // the first recording into memory.
    device = OpenAlAudioDevice::Open();
    ASSERT_TRUE(device);
    AudioSource& raised = Source("raised", Tone(kToneHz, 1.0f));
    raised.SetPitch(2.0f);
    raised.Play();
    Run(0.4f);
    const double raised_rate = CrossingsPerSample(Finish());
    // Comparing the two rates cancels the tone's own frequency: about 0.04 crossings per sample
    // against 0.02.
    EXPECT_NEAR(raised_rate / normal_rate, 2.0, 0.1);
}

TEST_F(OpenAlAudioDeviceTest, MutedSourceWritesSilenceUntilUnmuted) {
    AudioSource& source = Source("engine", Tone(kToneHz, 1.0f));
    source.SetMute(true);
    source.Play();
    Run(0.5f, [&](float t) { source.SetMute(t < 0.3f); });
    const Recording recording = Finish();
    ASSERT_TRUE(recording.any_audible) << "the unmuted end is heard";
    // The mute ends at 0.3 s but the limit is 0.2 s, or 8820 samples, because the recording and
    // the test's clock do not line up exactly.
    EXPECT_GT(recording.first_audible, static_cast<size_t>(0.2f * kRate));
}

TEST_F(OpenAlAudioDeviceTest, ListenerVolumeZeroSilencesAndHoldsEverySource) {
    AudioSource& engine_sound = Source("engine", Tone(kToneHz, 4.0f));
    AudioSource& gravel = Source("gravel", Tone(220.0f, 4.0f));
    engine_sound.Play();
    gravel.Play();
    // Set before the first update, so neither source has moved on when the device first sees them.
    engine::AudioListener::SetVolume(0.0f);
    // A negative value means not yet measured. It makes the step below read the position once,
    // before the volume goes up.
    float held_at = -1.0f;
    Run(0.5f, [&](float t) {
        if (t >= 0.3f && held_at < 0.0f) {
            held_at = engine_sound.Time();
            engine::AudioListener::SetVolume(1.0f);
        }
    });
    EXPECT_NEAR(held_at, 0.0f, 1e-3f) << "paused sources do not move on";
    EXPECT_TRUE(engine_sound.IsPlaying());
    // About 0.2 s of playing remains after the volume returns; the low bound leaves room for a
    // slow start.
    EXPECT_GT(engine_sound.Time(), 0.05f);
    const Recording recording = Finish();
    ASSERT_TRUE(recording.any_audible);
    EXPECT_GT(recording.first_audible, static_cast<size_t>(0.2f * kRate));
}

TEST_F(OpenAlAudioDeviceTest, PositionsReportBackJumpAndFollowThePitch) {
    AudioSource& slow = Source("slow", Tone(kToneHz, 8.0f));
    AudioSource& fast = Source("fast", Tone(kToneHz, 8.0f));
    fast.SetPitch(2.0f);
    slow.Play();
    fast.Play();
    Run(0.3f);
    ASSERT_GT(slow.Time(), 0.1f);
    EXPECT_NEAR(fast.Time() / slow.Time(), 2.0f, 0.25f);

    // The jump is made while the source plays. One update later the reported time has to start
    // from 5 s, with less than 0.1 s added.
    slow.SetTime(5.0f);
    device->Update(0.01f, nullptr);
    EXPECT_GE(slow.Time(), 5.0f);
    EXPECT_LT(slow.Time(), 5.1f);

    // A position set while stopped is where the next play starts.
    slow.Stop();
    slow.SetTime(5.0f);
    slow.Play();
    device->Update(0.01f, nullptr);
    Run(0.05f);
    EXPECT_GE(slow.Time(), 5.0f);

    // A clip that ends without looping stops the source.
    AudioSource& blip = Source("blip", Tone(kToneHz, 0.1f));
    // Source turned looping on, and a looping clip would never reach its end.
    blip.SetLoop(false);
    blip.Play();
    Run(0.3f);
    EXPECT_FALSE(blip.IsPlaying());
    // A finished source reports exactly 0, not the length of its clip.
    EXPECT_EQ(blip.Time(), 0.0f);
}

TEST_F(OpenAlAudioDeviceTest, OneShotsPlayBesideTheLoopAndEndOnTheirOwn) {
    AudioSource& engine_sound = Source("engine", Tone(kToneHz, 2.0f));
    engine_sound.Play();
    device->Update(0.01f, nullptr);
    engine_sound.PlayOneShot(Tone(880.0f, 0.1f));
    engine_sound.PlayOneShot(Tone(660.0f, 0.1f), 0.5f);
    device->Update(0.01f, nullptr);
    // One voice for the loop and one for each of the two one-shots.
    EXPECT_EQ(device->VoiceCount(), 3);
    Run(0.3f);
    EXPECT_TRUE(engine_sound.IsPlaying()) << "a one-shot does not cut what plays";
    EXPECT_GT(engine_sound.Time(), 0.2f);
    // The one-shots last 0.1 s, so after 0.3 s their voices are given back and the loop's is left.
    EXPECT_EQ(device->VoiceCount(), 1);
}

TEST_F(OpenAlAudioDeviceTest, LinearRolloffIsSilentBeyondTheMaximumDistance) {
    AudioSource& horn = Source("horn", Tone(kToneHz, 1.0f));
    horn.SetSpatialBlend(1.0f);
    horn.SetRolloff(engine::RolloffMode::Linear);
    horn.SetDistances(1.0f, 50.0f);
    // At 80 the horn is past the maximum of 50. At 10, a straight fall from 1 to 50 leaves 1 -
    // 9/49, or about 0.82 of the volume.
    horn.Object().SetPosition({0.0f, 0.0f, 80.0f});
    horn.Play();
    Run(0.5f, [&](float t) {
        if (t >= 0.3f) {
            horn.Object().SetPosition({0.0f, 0.0f, 10.0f});
        }
    });
    const Recording recording = Finish();
    ASSERT_TRUE(recording.any_audible) << "heard once within 50 m";
    EXPECT_GT(recording.first_audible, static_cast<size_t>(0.2f * kRate));
}

// The tone switches at 0.3 s; the windows leave time for the mixer to catch up.
constexpr float kBeforeFrom = 0.05f;
// Ends 50 ms before the switch, so the first window holds only the first setting.
constexpr float kBeforeTo = 0.25f;
// Starts 100 ms after the switch.
constexpr float kAfterFrom = 0.4f;
// The runs last 0.6 s, so the window closes 50 ms before the recording does.
constexpr float kAfterTo = 0.55f;

TEST_F(OpenAlAudioDeviceTest, VolumeScalesTheWave) {
    AudioSource& source = Source("music", Tone(kToneHz, 2.0f));
    source.Play();
    Run(0.6f, [&](float t) { source.SetVolume(t < 0.3f ? 1.0f : 0.25f); });
    const Recording recording = Finish();
    const double full = Loudness(recording.samples, kBeforeFrom, kBeforeTo);
    // Shows that something was heard and keeps the division below away from zero.
    ASSERT_GT(full, 0.05);
    // Root mean square grows in step with amplitude, so a quarter of the volume gives a quarter of
    // the loudness.
    EXPECT_NEAR(Loudness(recording.samples, kAfterFrom, kAfterTo) / full, 0.25, 0.03);
}

TEST_F(OpenAlAudioDeviceTest, PlacedSourcesAreHeardFromWhereTheListenerStandsAndFaces) {
    engine::SceneObject& ears = scene.CreateObject("camera");
    AudioSource& horn = Source("horn", Tone(kToneHz, 2.0f));
    horn.SetSpatialBlend(1.0f);
    horn.Object().SetPosition({5.0f, 0.0f, 0.0f});
    horn.Play();
    // Facing +z with the horn at +x: on the right. Then turned round: on the left.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const float t =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        if (t >= 0.6f) {
            break;
        }
        // Half a turn about y swaps the sides: the horn stays at +x and only the listener moves.
        ears.SetEulerAngles({0.0f, t < 0.3f ? 0.0f : 180.0f, 0.0f});
        device->Update(0.01f, &ears);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Recording recording = Finish();
    const double right_before = Loudness(recording.right, kBeforeFrom, kBeforeTo);
    const double left_before = Loudness(recording.samples, kBeforeFrom, kBeforeTo);
    const double right_after = Loudness(recording.right, kAfterFrom, kAfterTo);
    const double left_after = Loudness(recording.samples, kAfterFrom, kAfterTo);
    // A factor of two asks for a clear lean to one side without fixing how the device pans.
    EXPECT_GT(right_before, 2.0 * left_before);
    EXPECT_GT(left_after, 2.0 * right_after);
}

TEST_F(OpenAlAudioDeviceTest, ListenerWalkingOutOfALinearRangeHearsNothing) {
    engine::SceneObject& ears = scene.CreateObject("camera");
    AudioSource& horn = Source("horn", Tone(kToneHz, 2.0f));
    horn.SetSpatialBlend(1.0f);
    horn.SetRolloff(engine::RolloffMode::Linear);
    horn.SetDistances(1.0f, 50.0f);
    horn.Play();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const float t =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        if (t >= 0.6f) {
            break;
        }
        // The horn stays at the origin, so the listener's z is the distance: 10 is inside the
        // range of 50 and 80 is outside.
        ears.SetPosition({0.0f, 0.0f, t < 0.3f ? 10.0f : 80.0f});
        device->Update(0.01f, &ears);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Recording recording = Finish();
    EXPECT_GT(Loudness(recording.samples, kBeforeFrom, kBeforeTo), 0.02);
    EXPECT_LT(Loudness(recording.samples, kAfterFrom, kAfterTo), 0.002);
}

// Does without the fixture, since no working device is needed.
TEST(OpenAlAudioDeviceOpen, ADeviceThatCannotOpenGivesNoneAndOneLogLine) {
    int lines = 0;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string&) {
        // Counts warnings and anything ranked above them, so informational lines do not disturb
        // the total.
        lines += level >= engine::LogLevel::Warning ? 1 : 0;
    });
    EXPECT_EQ(OpenAlAudioDevice::Open("no such sound card"), nullptr);
    // The listener holds a reference to lines, so it has to go before that variable does.
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(lines, 1);
}

}  // namespace
