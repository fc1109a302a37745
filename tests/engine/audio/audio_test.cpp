/*
 * Drives voices, one-shots and AudioSource components, mostly with no sound device, so that
 * playback time moves only when a test calls Audio::Update or advances the runtime. The fixture
 * starts audio in silent mode and resets the active runtime, and clips are generated in memory and
 * registered by name for sources to look up. Audio, its mixer, the clip registry and the runtime
 * are shared by the whole process, so each test starts and shuts down what it uses. The last test
 * goes through OpenAL instead and skips itself when only silent mode is available.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

// Builds a sawtooth at 44100 frames a second and registers it, so a source can find it by name as
// well as through the returned pointer. The sample count is frames times channels: half a second
// in stereo is 22050 frames and 44100 samples.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * 44100);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 100) * 300 - 15000);
    auto clip = std::make_shared<AudioClip>(name, 44100, channels, std::move(samples));
    AudioClips::Add(clip);
    return clip;
}

// Records log messages for as long as it lives. The handler captures this, so the destructor has
// to detach it, or a later message would reach a dead object.
struct LogLines {
    LogLines() {
        Log::OnMessage.Add(this, [this](LogLevel level, std::string_view message) {
            lines.push_back({level, std::string(message)});
        });
    }
    ~LogLines() { Log::OnMessage.RemoveAll(this); }
    int Count(LogLevel level) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == level; }));
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

class SilentAudio : public ::testing::Test {
protected:
    // The driver variable must be set before Audio::Start for the start to see it. Falling back to
    // silence is reported as one Info line that says so, and not as an error.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        LogLines log;
        Audio::Start();
        ASSERT_EQ(log.Count(LogLevel::Info), 1);
        EXPECT_NE(log.lines[0].second.find("silent"), std::string::npos);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        Runtime::ResetActive();
    }
    // Goes in the reverse order of SetUp: the runtime and its objects first, then audio.
    void TearDown() override {
        Runtime::Shutdown();
        Audio::Shutdown();
    }
};

TEST_F(SilentAudio, VoicesKeepTimeWithoutADevice) {
    ASSERT_TRUE(Audio::Silent());
    AudioVoice voice;
    voice.SetClip(Tone("one_second", 1.0f));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // Playing and audible are separate: without a device the voice still counts as playing and
    // keeps its time.
    EXPECT_FALSE(voice.Audible());
    Audio::Update(0.25);
    EXPECT_NEAR(voice.Time(), 0.25f, 1e-5f);

    voice.Pause();
    Audio::Update(0.5);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.25f, 1e-5f);
    voice.UnPause();

    // Pitch scales the passage of time: 0.25 + 0.3 * 2 = 0.85. The half second spent paused added
    // nothing.
    voice.SetPitch(2);
    Audio::Update(0.3);
    EXPECT_NEAR(voice.Time(), 0.85f, 1e-5f);
    // Another 0.2 seconds of clip would reach 1.05, past the one-second end. Without looping the
    // voice stops and its time returns to zero.
    Audio::Update(0.1);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0);

    voice.SetPitch(1);
    voice.SetLoop(true);
    voice.Play();
    // One long update may pass the end more than once: 2.4 seconds wrap twice and leave 0.4.
    Audio::Update(2.4);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.4f, 1e-4f);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());

    // With no clip, Play has nothing to start and the voice stays stopped.
    AudioVoice empty;
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(SilentAudio, OneShotsEndOnTheirOwnAndTheOldestGiveWay) {
    const auto blip = Tone("blip", 0.1f);
    Audio::PlayOneShot(blip);
    // At pitch 1.5 the 0.1-second blip lasts about 0.067 seconds, so it survives the update to
    // 0.05 but not the one to 0.08. The first one, at normal speed, is over by 0.11.
    Audio::PlayOneShot(blip, 0.5f, Audio::Mixer().FindGroup("FX"), 1.5f);
    EXPECT_EQ(Audio::OneShotCount(), 2u);
    Audio::Update(0.05);
    EXPECT_EQ(Audio::OneShotCount(), 2u);
    Audio::Update(0.03);  // the faster one is over
    EXPECT_EQ(Audio::OneShotCount(), 1u);
    Audio::Update(0.03);
    EXPECT_EQ(Audio::OneShotCount(), 0u);

    // One-shots are capped, so a burst of 500 may leave no more than 64 alive.
    for (int i = 0; i < 500; ++i) Audio::PlayOneShot(blip);
    EXPECT_LE(Audio::OneShotCount(), 64u);
    // A null clip has to be accepted; the test asks only that the call returns.
    Audio::PlayOneShot(nullptr);
}

TEST_F(SilentAudio, SourcePlaysOnEnableStopsOnDisableAndRunsWithTheSteps) {
    // Both clips must be registered before the source is asked for them by name.
    Tone("audio/sfx/test_loop", 0.5f);
    Tone("audio/sfx/test_blip", 0.1f);
    SceneObject& object = Runtime::Active().CreateObject("Speaker");
    // The object is inactive while its fields are read, so playOnEnable cannot take effect until
    // SetActive(true) below.
    object.SetActive(false);
    AudioSource& source = object.Add<AudioSource>();
    const JsonDocument fields = JsonDocument::Parse(
        R"({ "clip": "audio/sfx/test_loop", "volume": 0.5, "pitch": 1, "loop": true, "group": "Music", "playOnEnable": true })");
    LoadContext context;
    context.strict = true;
    SchemaOf<AudioSource>().Read(&source, fields.Root(), context, "AudioSource");
    ASSERT_TRUE(source.Clip());
    EXPECT_EQ(source.Group(), "Music");
    EXPECT_FALSE(source.IsPlaying());

    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // 0.75 seconds into a looping half-second clip is 0.25 after one wrap. The 0.02 tolerance
    // leaves room for about one step of a sixtieth of a second.
    Runtime::Advance(45);  // three quarters of a second of steps
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, 0.02f);

    source.SetLoop(false);
    // With the main clip stopped, only the one-shot keeps IsPlaying true. Twelve steps are 0.2
    // seconds, enough for the 0.1-second blip to finish.
    source.Stop();
    source.PlayOneShot("audio/sfx/test_blip");
    EXPECT_TRUE(source.IsPlaying());
    Runtime::Advance(12);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.PlayOneShot("audio/sfx/test_blip");
    // Disabling must silence the main clip and the one-shot together, since IsPlaying covers both.
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudio, SourceCopiesAndNamesItsFields) {
    Tone("audio/sfx/test_copy", 0.2f);
    LogLines log;
    SceneObject& object = Runtime::Active().CreateObject("Speaker");
    AudioSource& source = object.Add<AudioSource>();
    source.SetClipName("audio/sfx/test_copy");
    source.SetVolume(2);  // clamped
    source.SetPitch(1.1f);
    // An unknown group name is refused with a warning and the source stays in FX.
    source.SetGroup("Nowhere");
    EXPECT_EQ(source.Group(), "FX");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // The copy must carry the values as they ended up, with volume clamped to 1 and the group
    // still FX, and not the ones that were asked for.
    SceneObject& copy = Instantiate(object);
    const AudioSource* copied = copy.Get<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Clip(), source.Clip());
    EXPECT_FLOAT_EQ(copied->Volume(), 1);
    EXPECT_FLOAT_EQ(copied->Pitch(), 1.1f);
    EXPECT_EQ(copied->Group(), "FX");
}

TEST(AudioDevice, PlaysThroughARealDeviceWhenThereIsOne) {
    // OpenAL Soft's null output mixes like a sound card, with no hardware.
    unsetenv("SDL_AUDIODRIVER");
    // As in the fixture, the environment has to be settled before Audio::Start. The SDL variable
    // is cleared because the silent tests leave it set in this process.
    setenv("ALSOFT_DRIVERS", "null", 1);
    LogLines log;
    Audio::Start();
    // GTEST_SKIP returns from the test, so everything below can count on a working device.
    if (Audio::Silent()) GTEST_SKIP() << "this OpenAL has no null output";
    EXPECT_EQ(log.Count(LogLevel::Info), 1);

    AudioVoice voice;
    voice.SetClip(Tone("device_tone", 0.5f, 2));
    voice.SetLoop(true);
    voice.Play();
    EXPECT_TRUE(voice.Audible());
    EXPECT_TRUE(voice.IsPlaying());
    voice.Pause();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(voice.IsPaused());
    voice.UnPause();
    // Muting the master takes away the sound only; the voice must go on playing through the
    // update.
    EXPECT_TRUE(Audio::Mixer().SetFloat("MasterVolume", -80));
    Audio::Update(0.016);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());

    voice.Play();
    // The voice is still in scope here, so its destructor runs after audio has shut down. Neither
    // the queries nor the shutdown may log an error.
    Audio::Shutdown();  // the voice goes on, silently
    EXPECT_FALSE(voice.Audible());
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng
