/*
 * Loads baked sounds through the static AudioClips cache and checks identity, lifetime, error
 * reporting and reading ahead. Find returns shared pointers, so comparing two results tells
 * whether a clip was reused or decoded again. Failures come back as null plus a logged error,
 * which the Errors helper collects by listening to the log while an action runs. Cache and folder
 * are global state, so the fixture resets both before a test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// Returns the error-level messages logged while the action runs. The address of a local serves as
// the subscription key, and the handler must be removed before returning because it refers to the
// local vector. Each message is copied into a string, as a string_view need not outlive the call.
std::vector<std::string> Errors(const std::function<void()>& action) {
    std::vector<std::string> errors;
    int owner = 0;
    Log::OnMessage.Add(&owner, [&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    action();
    Log::OnMessage.RemoveAll(&owner);
    return errors;
}

class AudioClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioClips::Clear();
        AudioClips::SetFolder(BRACKEN_BAKED_DIR);
    }
    void TearDown() override { AudioClips::Clear(); }
};

TEST_F(AudioClipsTest, BakedSoundsLoadByNameAndAreShared) {
    const auto click = AudioClips::Find("audio/sfx/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Name(), "audio/sfx/click");
    EXPECT_EQ(click->Frequency(), 44100);
    EXPECT_EQ(click->Channels(), 1);
    EXPECT_GT(click->Length(), 0.02f);
    EXPECT_LT(click->Length(), 0.1f);
    EXPECT_EQ(AudioClips::Find("audio/sfx/click"), click);

    const auto music = AudioClips::Find("audio/music/menu");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Channels(), 2);
    // Frames count once per moment, not once per channel; otherwise this stereo clip would come
    // out twice as long.
    EXPECT_NEAR(music->Length(), static_cast<float>(music->Frames()) / 44100.0f, 1e-6f);
    EXPECT_GT(music->Length(), 120.0f);
}

TEST_F(AudioClipsTest, MusicIsKeptOnlyWhileSomethingHoldsIt) {
    auto music = AudioClips::Find("audio/music/menu");
    ASSERT_TRUE(music);
    EXPECT_EQ(AudioClips::Find("audio/music/menu"), music);
    std::weak_ptr<const AudioClip> left = music;
    // The pointer returned by the comparison above is already gone, so this drops the last outside
    // reference. Expiry then proves that the cache itself keeps no owning pointer to the music.
    music.reset();
    EXPECT_TRUE(left.expired());
    // Found again, it is read again.
    EXPECT_TRUE(AudioClips::Find("audio/music/menu"));

    // The returned pointer dies at the end of this statement, so a live weak pointer means that
    // the cache holds the click.
    std::weak_ptr<const AudioClip> click = AudioClips::Find("audio/sfx/click");
    EXPECT_FALSE(click.expired());
}

TEST_F(AudioClipsTest, MissingOrBrokenSoundsAreNullAndLoggedOnce) {
    std::vector<std::string> errors = Errors([] {
        EXPECT_FALSE(AudioClips::Find("audio/sfx/no_such_sound"));
        EXPECT_FALSE(AudioClips::Find("audio/sfx/no_such_sound"));
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("audio/sfx/no_such_sound"), std::string::npos);

    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "audio/sfx");
    // The temporary stream closes at the end of the statement, so the text is on disk before Find
    // reads it.
    std::ofstream(folder / "audio/sfx/broken.wav") << "RIFF but not really";
    AudioClips::SetFolder(folder);
    errors = Errors([] { EXPECT_FALSE(AudioClips::Find("audio/sfx/broken")); });
    // Removed before the ASSERT, which leaves the test on failure and would skip the cleanup.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos);
}

TEST_F(AudioClipsTest, ClipsReadAheadAreTheClipsFindWouldDecode) {
    const auto direct = AudioClips::Find("audio/music/menu");
    ASSERT_TRUE(direct);
    // Empties the cache so that the next Find cannot simply return the first clip. The test's own
    // pointer keeps that clip's samples alive for the comparison.
    AudioClips::Clear();
    AudioClips::SetFolder(BRACKEN_BAKED_DIR);

    std::vector<std::string> errors = Errors([] {
        AudioClips::ReadAhead("audio/music/menu");
        AudioClips::ReadAhead("audio/music/menu");
        AudioClips::ReadAhead("audio/sfx/no_such_sound");
    });
    EXPECT_TRUE(errors.empty()) << "a missing sound is reported by the Find that wants it";
    const auto ahead = AudioClips::Find("audio/music/menu");
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->Samples(), direct->Samples());
    EXPECT_EQ(ahead->Frequency(), direct->Frequency());
    EXPECT_EQ(AudioClips::Find("audio/music/menu"), ahead);
    AudioClips::ReadAhead("audio/music/menu");
    EXPECT_EQ(AudioClips::Find("audio/music/menu"), ahead) << "a clip already in is not read again";
    // Reading ahead did not use up the single report: the first Find for the missing name still
    // logs it.
    errors = Errors([] { EXPECT_FALSE(AudioClips::Find("audio/sfx/no_such_sound")); });
    EXPECT_EQ(errors.size(), 1u);

    // A broken file read ahead fails as it would have in Find, once.
    const auto folder = std::filesystem::temp_directory_path() / ("clips-ahead-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "audio/sfx");
    std::ofstream(folder / "audio/sfx/broken.wav") << "RIFF but not really";
    AudioClips::SetFolder(folder);
    errors = Errors([] {
        AudioClips::ReadAhead("audio/sfx/broken");
        EXPECT_FALSE(AudioClips::Find("audio/sfx/broken"));
        EXPECT_FALSE(AudioClips::Find("audio/sfx/broken"));
    });
    std::filesystem::remove_all(folder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos);

    // A decoding cleared away under way is waited for and dropped; the clip
    // is read anew when next wanted.
    AudioClips::SetFolder(BRACKEN_BAKED_DIR);
    AudioClips::ReadAhead("audio/music/boss");
    AudioClips::Clear();
    EXPECT_TRUE(AudioClips::Find("audio/music/boss"));
}

TEST_F(AudioClipsTest, ClipsMadeInCodeAreFoundByName) {
    // 11025 mono samples at 22050 per second last 0.5 s. No file is involved; the clip's own name
    // is the key that Find uses.
    AudioClips::Add(std::make_shared<AudioClip>("tone", 22050, 1, std::vector<std::int16_t>(11025, 1000)));
    const auto tone = AudioClips::Find("tone");
    ASSERT_TRUE(tone);
    EXPECT_FLOAT_EQ(tone->Length(), 0.5f);
}

}  // namespace
}  // namespace eng
