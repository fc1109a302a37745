/*
 * Checks the decibel-to-gain conversion, the way group gains multiply up to the master, and the
 * named volume parameters through which they are set. Each mixer test builds its own AudioMixer,
 * sets parameters by name and reads the result back as a linear gain or a clamped decibel value.
 * No audio device is started here.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"

namespace eng {
namespace {

TEST(AudioMixer, DecibelsBecomeGainAndMinusEightyIsSilence) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1 and 6.0206 gives 2. At -80 and below the expected gain
    // is zero, while -79.9 still follows the curve.
    for (const Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2}, Case{-79.9f, 1.0116e-4f},
                         Case{-80, 0}, Case{-200, 0}}) {
        // The tolerance is relative for gains above 1 and a flat 1e-4 below.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4f * std::max(c.gain, 1.0f)) << c.decibels;
    }
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0), AudioMixer::MutedDb);
    EXPECT_EQ(AudioMixer::GainToDecibels(1e-9f), AudioMixer::MutedDb);
}

TEST(AudioMixer, GroupGainIsItsOwnTimesMasters) {
    AudioMixer mixer;
    const int fx = mixer.FindGroup("FX");
    const int music = mixer.FindGroup("Music");
    ASSERT_GE(fx, 0);
    ASSERT_GE(music, 0);
    EXPECT_FLOAT_EQ(mixer.Gain(fx), 1);

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("FXVolume", -6.0206f));
    // -6.0206 dB halves, so FX is 0.5 * 0.5 = 0.25 while Music only takes the master's 0.5.
    EXPECT_NEAR(mixer.Gain(fx), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.Gain(music), 0.5f, 1e-4f);

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80));
    EXPECT_EQ(mixer.Gain(music), 0);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -80));
    EXPECT_EQ(mixer.Gain(fx), 0);

    // A group under Music multiplies through every level: 1 * 0.1 * 0.1 = 0.01.
    const int voices = mixer.AddGroup("Voices", "Music", "VoiceVolume");
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", 0));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20));
    EXPECT_TRUE(mixer.SetFloat("VoiceVolume", -20));
    EXPECT_NEAR(mixer.Gain(voices), 0.01f, 1e-5f);
}

TEST(AudioMixer, ParametersClampReadBackAndRejectUnknownNames) {
    AudioMixer mixer;
    float decibels = 0;
    EXPECT_TRUE(mixer.SetFloat("FXVolume", -150));
    EXPECT_TRUE(mixer.GetFloat("FXVolume", decibels));
    EXPECT_EQ(decibels, AudioMixer::MutedDb);
    EXPECT_TRUE(mixer.SetFloat("FXVolume", 50));
    EXPECT_TRUE(mixer.GetFloat("FXVolume", decibels));
    EXPECT_EQ(decibels, AudioMixer::MaxDb);

    // A refused name, here differing only in case, must leave the revision as it was.
    const unsigned revision = mixer.Revision();
    // An arbitrary value that shows a failed GetFloat does not write its output.
    decibels = 7;
    EXPECT_FALSE(mixer.SetFloat("FxVolume", -10));
    EXPECT_FALSE(mixer.GetFloat("FxVolume", decibels));
    EXPECT_EQ(decibels, 7);
    EXPECT_EQ(mixer.Revision(), revision);
}

}  // namespace
}  // namespace eng
