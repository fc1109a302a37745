// Listens to the baked sounds by numbers: length, level, clipping and the
// loop seam, read back with libsndfile; and drives the sound baker on small
// fixtures for its incremental runs and its error reports.

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bake/sound_process.h"

namespace {

namespace fs = std::filesystem;

// Samples are interleaved, so channel ch of frame i sits at samples[i * channels + ch]. A Sound
// that could not be read has no samples and zero channels and rate; check samples.empty() before
// calling RmsDb or LoudestDb, because RmsDb does an integer division by channels.
struct Sound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    // Dividing by channels first turns samples into frames: 88200 stereo samples at 44100 Hz are
    // 44100 frames, or 1 s.
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
    float Peak() const {
        // Takes the largest absolute value over all channels together. Full scale is 1.0, so ToDb
        // of the result reads as dBFS.
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    /// RMS in dBFS of `seconds` starting at `from` (negative: from the end).
    double RmsDb(double from, double seconds) const {
        // Signed arithmetic is needed here because `first` is negative until the frame count is
        // added: from = -0.02 at 44100 Hz gives -882, which then becomes 882 frames before the
        // end.
        const auto frames = static_cast<std::ptrdiff_t>(samples.size()) / channels;
        auto first = static_cast<std::ptrdiff_t>(from * rate);
        if (from < 0) first += frames;
        // A window that runs past the end is cut short, and the mean below divides by the cut
        // length, so the result is not diluted. The start itself must lie inside the sound, or
        // there is nothing to average.
        const auto last = std::min<std::ptrdiff_t>(frames, first + static_cast<std::ptrdiff_t>(seconds * rate));
        double sum = 0;
        // Squares of all channels go into one sum, so a stereo result is the mean power of both
        // sides.
        for (auto i = first * channels; i < last * channels; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        // The factor is 10 and not 20 because the mean is of squares and no root is taken: a
        // constant 0.5 gives 0.25, about -6 dB. The tiny addend keeps digital silence at -200 dB
        // instead of minus infinity.
        return 10 * std::log10(sum / static_cast<double>((last - first) * channels) + 1e-20);
    }
    // Slides the window along in 5 ms steps and keeps the highest RMS. A 0.06 s sound with a 0.05
    // s window is measured at 0, 0.005 and 0.01 s; the 1e-9 keeps rounding from losing the last
    // position.
    double LoudestDb(double window) const {
        // Lies below the -200 dB floor of RmsDb, so the first position measured replaces it. It is
        // returned unchanged only when the window is longer than the sound.
        double loudest = -400;
        for (double at = 0; at + window <= Seconds() + 1e-9; at += 0.005)
            loudest = std::max(loudest, RmsDb(at, window));
        return loudest;
    }
};

// A file that does not open is recorded as a test failure and comes back as an empty Sound. The
// fatal ASSERT macros cannot be used here, since they need a function returning void; callers
// therefore assert on the samples themselves.
Sound Read(const fs::path& file) {
    // libsndfile expects the format field to be zero when a file is opened for reading, hence the
    // braces.
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        // With a null handle sf_strerror describes the last failed open, which is the only error
        // text there is when no handle was made.
        ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
        return {};
    }
    Sound sound{info.samplerate, info.channels, {}};
    // sf_readf_float counts in frames but writes one float per channel for each, so the buffer
    // must hold frames times channels before the call.
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(handle, sound.samples.data(), info.frames);
    sf_close(handle);
    return sound;
}

// For amplitudes, not powers: 0.5 is about -6 dB. Zero gives minus infinity, which still compares
// correctly against the upper limits below.
double ToDb(double linear) { return 20 * std::log10(linear); }

// Highest peak allowed in dBFS, about 0.891 of full scale.
constexpr double Ceiling = -1.0;
// Target in dBFS for the loudest 50 ms of an effect whose trim is 0. The music test derives its
// own target from it, so changing this moves both.
constexpr double EffectLevel = -16.0;

// One row per effect. The name is both the file's stem under audio/sfx and the suffix of the
// test's name; the length limits are inclusive.
struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    double trimDb;  ///< The recipe's own gain, under the common level.
};

// Holds no state; it exists so that each row of Effects runs as a test of its own and one bad
// sound does not hide the others.
class BakedSounds : public ::testing::TestWithParam<EffectCase> {};

TEST_P(BakedSounds, EffectIsMonoCdRateLevelledAndUnclipped) {
    const EffectCase& c = GetParam();
    const Sound sound = Read(fs::path(BAKED_DIR) / "audio/sfx" / (std::string(c.name) + ".wav"));
    // Must stay fatal: the lines below call front() and back() and divide by the channel count.
    ASSERT_FALSE(sound.samples.empty());
    // An effect may be shorter than 50 ms, as wheel_tick is with at most 0.04 s. Its whole length
    // then serves as the window; a fixed 0.05 would fit nowhere and yield -400.
    const double loudest = sound.LoudestDb(std::min(0.05, sound.Seconds()));
    // Printed ahead of the checks, so the measurements are there for a failing effect too.
    std::printf("%-24s %.3f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest 50 ms %6.1f dBFS\n", c.name, sound.Seconds(),
                ToDb(sound.Peak()), sound.RmsDb(0, sound.Seconds()), loudest);
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_GE(sound.Seconds(), c.minSeconds);
    EXPECT_LE(sound.Seconds(), c.maxSeconds);
    EXPECT_LE(ToDb(sound.Peak()), Ceiling + 0.05);
    // The loudness target wins unless the peak ceiling held the sound back.
    EXPECT_LE(loudest, EffectLevel + c.trimDb + 0.5);
    // A peak below -1.2 dBFS means the ceiling was not what limited the sound, so the level must
    // also not be too low. For machine_gun, with trim -9, that is -25 dBFS give or take 0.5;
    // closer to the ceiling only the upper limit of -24.5 applies.
    if (ToDb(sound.Peak()) < Ceiling - 0.2) {
        EXPECT_NEAR(loudest, EffectLevel + c.trimDb, 0.5);
    }
    // A pop at either end would click on every play.
    EXPECT_LT(std::fabs(sound.samples.front()), 0.05f);
    EXPECT_LT(std::fabs(sound.samples.back()), 0.05f);
}

// A row without its baked file fails in Read, and a baked file without its row fails in
// EveryBakedEffectAndLoopIsMeasured, so an effect and its row have to be added or removed
// together.
const EffectCase Effects[] = {
    // Weapon shots, swings and blasts.
    EffectCase{"machine_gun", 0.04, 0.08, -9},
    EffectCase{"gatlin", 0.05, 0.1, -9},
    EffectCase{"laser_pistol", 0.13, 0.23, -6},
    EffectCase{"outlaw", 0.21, 0.36, -6},
    EffectCase{"infectator", 0.14, 0.24, -6},
    EffectCase{"germobomb", 0.2, 0.34, -5},
    EffectCase{"lever", 0.16, 0.26, -5},
    EffectCase{"high_lever", 0.33, 0.55, -5},
    EffectCase{"nut_launcher", 0.06, 0.11, -8},
    EffectCase{"electricnuts", 0.1, 0.17, -8},
    EffectCase{"sword", 0.11, 0.19, -6},
    EffectCase{"ascalon", 0.17, 0.28, -6},
    EffectCase{"bazooka", 0.29, 0.49, -3},
    EffectCase{"bazinga", 0.36, 0.59, -3},
    EffectCase{"bazooka_lock", 0.1, 0.17, -8},
    EffectCase{"bazooka_explosion", 0.55, 0.91, -2},
    EffectCase{"seek_missile", 0.32, 0.52, -5},
    EffectCase{"seek_missile_explosion", 0.36, 0.59, -3},
    // Items.
    EffectCase{"heat_shield", 0.72, 1.18, -5},
    EffectCase{"mower_blade", 0.44, 0.72, -5},
    EffectCase{"rubber_ball", 0.22, 0.37, -6},
    EffectCase{"fireball", 0.24, 0.39, -5},
    EffectCase{"lightning", 0.27, 0.46, -4},
    EffectCase{"laser", 0.4, 0.65, -5},
    EffectCase{"world_destructor", 1.04, 1.7, -2},
    EffectCase{"rocket", 0.24, 0.39, -5},
    EffectCase{"rocket_for_them", 0.32, 0.52, -5},
    EffectCase{"rocket_explosion", 0.32, 0.52, -4},
    EffectCase{"karfarang", 0.36, 0.59, -6},
    EffectCase{"shearwind", 0.4, 0.65, -6},
    EffectCase{"energy_pulse", 0.44, 0.72, -5},
    EffectCase{"fist", 0.54, 0.89, -3},
    EffectCase{"patrol_plane", 0.96, 1.56, -6},
    EffectCase{"patrol_shoot", 0.14, 0.24, -7},
    EffectCase{"turret_missile", 0.24, 0.39, -6},
    EffectCase{"healing_flask", 0.18, 0.29, -8},
    EffectCase{"geyser", 0.53, 0.88, -8},
    EffectCase{"portals_monkey", 0.36, 0.59, -7},
    EffectCase{"mine_counter", 0.25, 0.42, -6},
    EffectCase{"seeker_attack", 0.16, 0.26, -5},
    EffectCase{"seeker_step", 0.02, 0.05, -10},
    EffectCase{"asteroid_explosion", 0.48, 0.78, -3},
    EffectCase{"ull_arrow", 0.15, 0.3, -7},
    EffectCase{"scrap", 0.08, 0.2, -8},
    EffectCase{"jalapeno", 0.3, 0.55, -6},
    EffectCase{"ull_arrow_hit", 0.24, 0.42, -6},
    EffectCase{"black_hole", 0.96, 1.56, -4},
    EffectCase{"damage_area", 0.48, 0.78, -6},
    // Pickups and chests.
    EffectCase{"experience", 0.1, 0.17, -10},
    EffectCase{"gold", 0.27, 0.46, -4},
    EffectCase{"gem", 0.44, 0.73, -4},
    EffectCase{"food", 0.23, 0.38, -4},
    EffectCase{"magnet", 0.72, 1.18, -4},
    EffectCase{"bomb", 0.27, 0.46, -6},
    EffectCase{"bomb_explosion", 0.96, 1.56, -1},
    EffectCase{"treasure_map", 0.53, 0.88, -4},
    EffectCase{"shield", 0.42, 0.69, -4},
    EffectCase{"laser_energy", 0.23, 0.38, -7},
    EffectCase{"chest_open", 0.78, 1.28, -2},
    EffectCase{"droppable_take", 0.21, 0.36, -4},
    EffectCase{"droppable_drop", 0.52, 0.85, -3},
    // The run.
    EffectCase{"alien_die", 0.1, 0.17, -3},
    EffectCase{"hit", 0.11, 0.19, -2},
    EffectCase{"player_hurt", 0.12, 0.21, -3},
    EffectCase{"player_death", 1.48, 2.42, -1},
    EffectCase{"revive", 1.08, 1.76, 0},
    EffectCase{"level_up", 0.86, 1.41, 0},
    EffectCase{"card_pick", 0.36, 0.6, -3},
    EffectCase{"wheel_spin", 0.36, 0.59, -4},
    EffectCase{"wheel_tick", 0.02, 0.04, -8},
    EffectCase{"wheel_stop", 0.58, 0.95, -1},
    EffectCase{"zoom", 0.55, 0.91, -6},
    EffectCase{"boss_warning", 1.28, 2.08, -2},
    EffectCase{"boss_death", 1.24, 2.02, 0},
    EffectCase{"boss_warn", 0.26, 0.42, -4},
    EffectCase{"boss_charge", 0.48, 0.78, -2},
    EffectCase{"boss_slam", 0.56, 0.91, 0},
    EffectCase{"boss_poison", 0.36, 0.59, -5},
    EffectCase{"boss_spores", 0.64, 1.04, -4},
    EffectCase{"kitafly_charge", 0.72, 1.17, -4},
    EffectCase{"kitafly_wind", 0.88, 1.43, -3},
    EffectCase{"kitafly_ring", 0.35, 0.57, -5},
    EffectCase{"kitafly_summon", 0.52, 0.85, -5},
    EffectCase{"kitafly_spit", 0.13, 0.21, -7},
    EffectCase{"culewamp_rise", 0.64, 1.04, -4},
    EffectCase{"qingqond_fire", 0.32, 0.52, -6},
    EffectCase{"zombig_scream", 1.12, 1.82, -3},
    EffectCase{"zombig_claws", 0.24, 0.39, -8},
    EffectCase{"saufluura_roots", 0.55, 0.88, -3},
    EffectCase{"saufluura_spores", 0.7, 1.13, -5},
    EffectCase{"beemee_twister", 0.55, 0.88, -6},
    EffectCase{"gobb_smash", 0.32, 0.5, -3},
    EffectCase{"gobb_meteors", 0.75, 1.2, -4},
    EffectCase{"redhorn_charge", 0.64, 1.04, -2},
    EffectCase{"redhorn_skid", 0.4, 0.65, -2},
    EffectCase{"tumat_smash", 0.64, 1.04, 0},
    EffectCase{"tumat_shout", 1.12, 1.82, -3},
    EffectCase{"mothing_charge", 0.72, 1.17, -5},
    EffectCase{"mothing_slash", 0.4, 0.65, -3},
    EffectCase{"mothing_sting", 0.48, 0.78, -5},
    EffectCase{"enemy_spit", 0.10, 0.16, -7},
    EffectCase{"enemy_orb", 0.13, 0.21, -7},
    EffectCase{"urchin_burst", 0.12, 0.20, -6},
    EffectCase{"mushroom_spores", 0.24, 0.39, -7},
    EffectCase{"slug_slime", 0.11, 0.18, -14},
    EffectCase{"culewamp_bog", 0.36, 0.58, -7},
    EffectCase{"crab_web", 0.13, 0.21, -16},
    EffectCase{"guardian_stomp", 0.36, 0.59, -3},
    EffectCase{"worm_burrow", 0.28, 0.45, -8},
    EffectCase{"victory", 1.52, 2.47, 0},
    EffectCase{"defeat", 1.6, 2.6, -1},
    EffectCase{"lost_in_the_woods", 0.8, 1.3, -5},
    EffectCase{"mech_on", 0.68, 1.11, -3},
    EffectCase{"mech_off", 0.6, 0.98, -3},
    EffectCase{"mech_last_seconds", 0.41, 0.68, -5},
    EffectCase{"beacon_charge", 0.72, 1.18, -5},
    EffectCase{"beacon_part_delivered", 0.32, 0.54, -3},
    EffectCase{"beacon_completed", 1.08, 1.76, 0},
    EffectCase{"beacon_destroyed", 0.72, 1.18, -2},
    // Buttons and panels.
    EffectCase{"click", 0.03, 0.06, -6},
    EffectCase{"button_confirm", 0.16, 0.28, -5},
    EffectCase{"button_back", 0.13, 0.23, -6},
    EffectCase{"button_locked", 0.15, 0.25, -5},
    EffectCase{"popup_open", 0.12, 0.21, -4},
    EffectCase{"popup_close", 0.11, 0.19, -5},
    EffectCase{"coin_tick", 0.02, 0.05, -11},
    EffectCase{"purchase", 0.43, 0.71, -1},
};

// The effect's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Recipes, BakedSounds, ::testing::ValuesIn(Effects),
                         [](const auto& info) { return std::string(info.param.name); });

// File stems under audio/music, kept in step with the baked .ogg files in the same two ways as
// Effects.
const char* const Tunes[] = {"menu",    "crash_site", "forest", "ruined_city", "boss",  "swamp",
                             "caverns", "vermilion",  "ruins",  "meadow",      "garage"};

/// Names of the baked files in `folder` (subfolders kept) with extension `ext`.
std::vector<std::string> BakedNames(const fs::path& folder, const char* ext) {
    std::vector<std::string> names;
    // A missing folder makes the iterator throw, so a bake that produced no such folder fails the
    // test instead of passing with an empty list. A file ui/boop.wav is returned as "ui/boop".
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ext) names.push_back(fs::relative(entry.path(), folder).replace_extension());
    return names;
}

// The parameterised tests start from the tables and cannot notice a file that is absent from them.
// This one starts from the files on disk and looks each up in its table.
TEST(BakedSoundsTable, EveryBakedEffectAndLoopIsMeasured) {
    for (const std::string& name : BakedNames(fs::path(BAKED_DIR) / "audio/sfx", ".wav")) {
        const bool listed =
            std::any_of(std::begin(Effects), std::end(Effects), [&](const EffectCase& c) { return name == c.name; });
        EXPECT_TRUE(listed) << "effect " << name << " is baked but nothing measures it";
    }
    for (const std::string& name : BakedNames(fs::path(BAKED_DIR) / "audio/music", ".ogg")) {
        const bool listed = std::any_of(std::begin(Tunes), std::end(Tunes), [&](const char* t) { return name == t; });
        EXPECT_TRUE(listed) << "music " << name << " is baked but nothing measures it";
    }
}

class BakedMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(BakedMusic, LoopIsQuieterThanTheEffectsAndSeamless) {
    const Sound music = Read(fs::path(BAKED_DIR) / "audio/music" / (std::string(GetParam()) + ".ogg"));
    ASSERT_FALSE(music.samples.empty());
    // Taken over the whole tune, unlike the effects' loudest 50 ms; the silence checks at the end
    // are relative to it.
    const double rms = music.RmsDb(0, music.Seconds());
    std::printf("%-12s %.3f s  peak %6.1f dBFS  rms %6.1f dBFS  first 20 ms %6.1f dBFS  last 20 ms %6.1f dBFS\n",
                GetParam(), music.Seconds(), ToDb(music.Peak()), rms, music.RmsDb(0, 0.02), music.RmsDb(-0.02, 0.02));
    EXPECT_EQ(music.rate, 44100);
    // Two minutes and more, so that a long run does not hear one short loop over and over.
    EXPECT_GE(music.Seconds(), 120.0);
    EXPECT_LE(music.Seconds(), 240.0);
    // Twice the slack the effects get; lossy coding such as Vorbis can shift decoded peaks a
    // little.
    EXPECT_LE(ToDb(music.Peak()), Ceiling + 0.1);
    // Works out at -22 dBFS, give or take 1 dB.
    EXPECT_NEAR(rms, EffectLevel - 6, 1.0);

    // Across the seam the wave moves no more than it does from one sample to
    // the next inside the music.
    const auto c = static_cast<std::size_t>(music.channels);
    const std::size_t frames = music.samples.size() / c;
    // Despite its name this ends up as the largest step between neighbouring frames in the tune,
    // taken over all channels.
    float typicalStep = 0;
    // Starts at the second frame, so that i - c is the same channel's sample one frame earlier.
    for (std::size_t i = c; i < music.samples.size(); ++i)
        typicalStep = std::max(typicalStep, std::fabs(music.samples[i] - music.samples[i - c]));
    for (std::size_t ch = 0; ch < c; ++ch) {
        // When the loop repeats, the last frame is followed by the first. In a stereo tune of 4
        // frames, channel 1 compares samples[1] with samples[7].
        const float seam = std::fabs(music.samples[ch] - music.samples[(frames - 1) * c + ch]);
        // The limit is a quarter of the largest step: if that is 0.2, the jump at the seam must
        // stay under 0.05.
        EXPECT_LT(seam, 0.25f * typicalStep) << "channel " << ch;
    }
    // And the music runs on: no stretch of silence before or after the join.
    EXPECT_GT(music.RmsDb(0, 0.02), rms - 20);
    // A tune averaging -22 dBFS must stay above -42 dBFS in its first and its last 20 ms.
    EXPECT_GT(music.RmsDb(-0.02, 0.02), rms - 20);
}

INSTANTIATE_TEST_SUITE_P(Tunes, BakedMusic, ::testing::ValuesIn(Tunes),
                         [](const auto& info) { return std::string(info.param); });

/// A scratch content folder and output folder for one run of the baker.
class SoundBaker : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so it is emptied first in case an earlier run left something there. Only the
    // content folder is made here; the output folder is left to the baker.
    void SetUp() override {
        root = fs::temp_directory_path() / ("sound-bake-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content/audio/sfx");
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates missing parent folders and replaces an existing file. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before a following Bake() starts.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / "content" / relative).parent_path());
        std::ofstream(root / "content" / relative) << text;
    }
    // Runs the real baker program, with extra options placed before the two folder arguments. The
    // output folder survives between calls in one test, and the incremental checks depend on that.
    bake::ProcessResult Bake(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {BAKE_PROGRAM, "--only", "sound"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((root / "content").string());
        args.push_back((root / "out").string());
        return bake::RunProgram(args);
    }
    fs::path Out(const std::string& relative) const { return root / "out" / relative; }

    fs::path root;
};

// Two valid recipes that differ in wave and pitch, so writing one over the other counts as a real
// change. Their 0.04 s release fits inside the 0.05 s voice.
const char* const Beep = R"({ "voices": [ { "wave": "sine", "length": 0.05, "pitch": "A5", "release": 0.04 } ] })";
const char* const Boop = R"({ "voices": [ { "wave": "square", "length": 0.05, "pitch": 220, "release": 0.04 } ] })";

TEST_F(SoundBaker, RendersOnlyChangedRecipesUnlessForced) {
    Write("audio/sfx/beep.sfx.json", Beep);
    Write("audio/sfx/ui/boop.sfx.json", Boop);
    ASSERT_TRUE(Bake().Succeeded());
    ASSERT_TRUE(fs::exists(Out("audio/sfx/beep.wav")));
    ASSERT_TRUE(fs::exists(Out("audio/sfx/ui/boop.wav")));
    EXPECT_FALSE(fs::exists(Out(".sound-work")));

    // Nothing was touched since the first run, so the word "rendered" must not appear in the
    // output at all.
    const auto again = Bake();
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(again.output.find("rendered"), std::string::npos) << again.output;

    // Only beep gets new text, so one file is rendered; the forced run after it changes nothing
    // and still renders both.
    Write("audio/sfx/beep.sfx.json", Boop);
    EXPECT_NE(Bake().output.find("1 file(s) rendered"), std::string::npos);
    EXPECT_NE(Bake({"--force"}).output.find("2 file(s) rendered"), std::string::npos);

    // Removing a recipe must take its baked sound away on the next run, while the other recipe's
    // sound stays.
    fs::remove(root / "content/audio/sfx/ui/boop.sfx.json");
    EXPECT_TRUE(Bake().Succeeded());
    EXPECT_FALSE(fs::exists(Out("audio/sfx/ui/boop.wav")));
    EXPECT_TRUE(fs::exists(Out("audio/sfx/beep.wav")));
}

/// Hz from the upward zero crossings of a mono sound in [from, from + seconds).
double PitchHz(const Sound& sound, double from, double seconds) {
    // Uses frame numbers directly as sample indices, which holds only for one channel.
    const auto first = static_cast<std::size_t>(from * sound.rate);
    const auto last = std::min(sound.samples.size(), first + static_cast<std::size_t>(seconds * sound.rate));
    std::vector<double> crossings;
    for (std::size_t i = first + 1; i < last; ++i) {
        const float a = sound.samples[i - 1], b = sound.samples[i];
        // Places the crossing between the two samples by a straight line: a = -0.2 and b = 0.6
        // give 0.25 of a sample after i - 1. A sample of exactly zero is counted once, because the
        // next pair then starts at zero and not below it.
        if (a < 0 && b >= 0) crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    // One crossing encloses no full cycle; the 0 returned then fails the pitch checks below.
    if (crossings.size() < 2) return 0;
    // N crossings enclose N - 1 whole cycles, so partial cycles at the window's edges do not
    // count: 10 crossings spread over 900 samples at 44100 Hz give 441 Hz. For a gliding pitch the
    // result is the average over the window.
    return (crossings.size() - 1) * sound.rate / (crossings.back() - crossings.front());
}

TEST_F(SoundBaker, SweepsAndPitchBendsLandOnTheirNotesWithoutDelay) {
    Write(
        "audio/sfx/bend.sfx.json",
        R"({ "voices": [ { "length": 0.3, "pitch": "A4", "bend": [ { "at": 0.1, "cents": 1200, "length": 0.1 } ] } ] })");
    Write("audio/sfx/sweep.sfx.json",
          R"({ "voices": [ { "length": 0.3, "pitch": 440, "to": 880, "sweep": "linear" } ] })");
    ASSERT_TRUE(Bake().Succeeded());

    // The bend of 1200 cents is one octave, 440 to 880 Hz, and glides from 0.1 to 0.2 s. Both
    // pitch windows keep clear of the glide, and the level check compares the first 5 ms with the
    // whole sound.
    const Sound bend = Read(Out("audio/sfx/bend.wav"));
    EXPECT_NEAR(PitchHz(bend, 0.0, 0.09), 440, 5);
    EXPECT_NEAR(PitchHz(bend, 0.21, 0.09), 880, 10);
    // The wave starts at once: a bend must not eat or delay the attack.
    EXPECT_GT(bend.RmsDb(0, 0.005), bend.RmsDb(0, 0.3) - 3);

    // A linear sweep of 440 Hz over 0.3 s puts the windows' midpoints at 0.01, 0.16 and 0.29 s
    // near 455, 675 and 865 Hz.
    const Sound sweep = Read(Out("audio/sfx/sweep.wav"));
    EXPECT_NEAR(PitchHz(sweep, 0.0, 0.02), 455, 20);
    EXPECT_NEAR(PitchHz(sweep, 0.15, 0.02), 675, 20);
    EXPECT_NEAR(PitchHz(sweep, 0.28, 0.02), 865, 25);
}

TEST_F(SoundBaker, BrokenRecipesAreNamedWithTheirFaultAndTheRestStillBake) {
    // `file` is the stem of both the recipe and the sound it must not produce; `message` is a
    // fragment expected on the output line that names the recipe.
    struct Broken {
        const char* file;
        const char* text;
        const char* message;
    };
    // Each recipe carries one fault. The envelope case adds up to 0.16 s in a 0.1 s voice, and the
    // bend would end at 0.13 s.
    const Broken cases[] = {
        {"json", "{ \"voices\": [", "malformed JSON"},
        {"wave", R"({ "voices": [ { "wave": "sqare", "length": 0.1 } ] })", "voices[0].wave: \"sqare\" is not one of"},
        {"typo", R"({ "voices": [ { "length": 0.1, "relase": 0.05 } ] })", "voices[0].relase: unknown member"},
        {"length", R"({ "voices": [ { "wave": "sine" } ] })", "voices[0].length: is required"},
        {"note", R"({ "voices": [ { "length": 0.1, "pitch": "H4" } ] })", "voices[0].pitch: \"H4\" is not a note"},
        {"empty", R"({ "voices": [] })", "voices: needs at least one voice"},
        {"noise", R"({ "voices": [ { "wave": "whitenoise", "length": 0.1, "pitch": 440 } ] })", "has no pitch"},
        {"envelope", R"({ "voices": [ { "length": 0.1, "attack": 0.08, "release": 0.08 } ] })",
         "longer than the voice"},
        {"bend", R"({ "voices": [ { "length": 0.1, "bend": [ { "at": 0.08, "cents": 100, "length": 0.05 } ] } ] })",
         "runs past the end"},
        {"loud", R"({ "gain": 6, "voices": [ { "length": 0.1 } ] })", "gain: 6 is outside"},
        {"pluck", R"({ "voices": [ { "wave": "pluck", "length": 0.1, "bend": [ { "cents": 100 } ] } ] })",
         "voices[0].bend: works on sine"},
    };
    for (const auto& c : cases) Write(std::string("audio/sfx/") + c.file + ".sfx.json", c.text);
    Write("audio/sfx/good.sfx.json", Beep);
    // The first tune has stray brackets, which abc2midi calls an error. The second has a bar of
    // four eighths where 4/4 needs eight, which is only a warning but must fail the bake as well.
    Write("audio/music/chords.abc", "X:1\nT:Bad\nM:4/4\nL:1/8\nK:C\ncdef gabc | c2 ]]] [[ d4 |\n");
    Write("audio/music/short_bar.abc", "X:1\nT:Short\nM:4/4\nL:1/8\nK:C\ncdef gabc | cdef |\n");

    const auto result = Bake();
    EXPECT_EQ(result.exitCode, 1);
    for (const auto& c : cases) {
        const std::string line = (root / "content/audio/sfx").string() + "/" + c.file + ".sfx.json: ";
        const auto at = result.output.find(line);
        // Fatal because substr below would throw on a position of npos.
        ASSERT_NE(at, std::string::npos) << c.file << "\n" << result.output;
        // Cuts out just this recipe's line, so that a message printed for another recipe cannot
        // satisfy the check.
        EXPECT_NE(result.output.substr(at, result.output.find('\n', at) - at).find(c.message), std::string::npos)
            << result.output;
        EXPECT_FALSE(fs::exists(Out(std::string("audio/sfx/") + c.file + ".wav")));
    }
    EXPECT_NE(result.output.find("chords.abc: abc2midi: Error"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("short_bar.abc: abc2midi: Warning"), std::string::npos) << result.output;
    // Eleven recipes from the table plus two tunes. Adding a case means raising this number.
    EXPECT_NE(result.output.find("bake: 13 failure(s)"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(Out("audio/sfx/good.wav")));
}

TEST_F(SoundBaker, MissingRenderersAreNamedNotCrashedOn) {
    Write("audio/sfx/beep.sfx.json", Beep);
    Write("audio/music/tune.abc", "X:1\nT:Tune\nM:4/4\nL:1/4\nK:C\nCDEF|\n");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string path = std::getenv("PATH");
    // The scratch folder holds no programs, so the baker, which inherits this PATH, finds neither
    // sox nor abc2midi there.
    setenv("PATH", root.c_str(), 1);
    const auto result = Bake();
    // Put back right after the run, since later tests in this process need the real renderers.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("beep.sfx.json: sox is not installed"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("tune.abc: abc2midi is not installed"), std::string::npos) << result.output;
}

}  // namespace
