#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Named groups that sounds play through ("Master", with "FX" and "Music"
/// under it), each with a volume in decibels exposed as a named parameter
/// ("MasterVolume", "FXVolume", "MusicVolume"). A group's gain is its own
/// times its parents'. -80 dB and below is silence.
class AudioMixer final {
public:
    static constexpr float MutedDb = -80.0f;
    static constexpr float MaxDb = 20.0f;

    AudioMixer();

    /// Adds a group under `parent` with its volume exposed as `parameter`;
    /// returns its index. An unknown parent makes it a child of "Master".
    int AddGroup(std::string name, std::string_view parent, std::string parameter);
    /// The group's index, or -1.
    int FindGroup(std::string_view name) const;

    /// Sets an exposed parameter, clamped to [-80, 20] dB; false (and a
    /// warning) when no parameter has this name.
    bool SetFloat(std::string_view parameter, float decibels);
    /// Reads an exposed parameter; false, leaving `decibels` alone, when unknown.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    /// The linear gain a sound in this group gets, parents included; 1 for -1.
    float Gain(int group) const;
    /// Bumped on every change, so voices know when to refresh their gain.
    unsigned Revision() const { return revision_; }

    static float DecibelsToGain(float decibels);
    static float GainToDecibels(float gain);

private:
    struct Group {
        std::string name;
        std::string parameter;
        int parent = -1;
        float decibels = 0;
    };

    std::vector<Group> groups_;
    unsigned revision_ = 0;
};

}  // namespace eng
