/*
 * Holds the volume groups as a flat list in which each group names its parent by index. Volumes
 * are set in decibels through parameter names and read back by voices as a linear `Gain`; the
 * revision number tells them when to ask again. Groups are never removed, so an index stays valid.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

AudioMixer::AudioMixer() {
    // Must come first: index 0 is the fallback parent, and -1 marks the root. "FX" becomes 1 and
    // "Music" 2.
    groups_.push_back({"Master", "MasterVolume", -1, 0});
    AddGroup("FX", "Master", "FXVolume");
    AddGroup("Music", "Master", "MusicVolume");
}

int AudioMixer::AddGroup(std::string name, std::string_view parent, std::string parameter) {
    // The parent is looked up before the push, so its index is always lower than the child's and
    // the walk in `Gain` must end.
    const int parentIndex = std::max(FindGroup(parent), 0);
    groups_.push_back({std::move(name), std::move(parameter), parentIndex, 0});
    ++revision_;
    return static_cast<int>(groups_.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (Group& group : groups_) {
        if (group.parameter != parameter) continue;
        // NaN would pass through `clamp` unchanged, so it is turned into silence first.
        group.decibels = std::isnan(decibels) ? MutedDb : std::clamp(decibels, MutedDb, MaxDb);
        ++revision_;
        return true;
    }
    LogWarning("Audio: the mixer has no parameter \"{}\"", parameter);
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const Group& group : groups_) {
        if (group.parameter != parameter) continue;
        decibels = group.decibels;
        return true;
    }
    return false;
}

float AudioMixer::Gain(int group) const {
    float gain = 1;
    // With "FX" at -6 dB and "Master" at -20 dB, a sound in "FX" gets about 0.501 * 0.1 = 0.05. An
    // index out of range gives 1.
    for (int at = group; at >= 0 && at < static_cast<int>(groups_.size()); at = groups_[at].parent)
        gain *= DecibelsToGain(groups_[at].decibels);
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    return decibels <= MutedDb ? 0.0f : std::pow(10.0f, std::min(decibels, MaxDb) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    return gain <= 0 ? MutedDb : std::clamp(20.0f * std::log10(gain), MutedDb, MaxDb);
}

}  // namespace eng
