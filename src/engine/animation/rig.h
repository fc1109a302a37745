#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

/// A baked cut-out rig (rigs/NAME.json in the baked folder): bones in
/// parent-first order, each with its setup pose and sprite; keyed clips;
/// skins that swap the sprites. Clip keys are relative to the setup pose:
/// rotation and position are added to it, scale multiplies it, so clips
/// can be shared between figures.
struct RigData {
    struct Bone {
        std::string name;
        int parent = -1;
        Vec2 position{0, 0};
        float rotation = 0;
        Vec2 scale{1, 1};
        std::string sprite;
        int order = 0;
    };
    struct Track {
        std::vector<std::pair<float, float>> rotation;
        std::vector<std::pair<float, Vec2>> position;
        std::vector<std::pair<float, Vec2>> scale;
    };
    struct ClipEvent {
        float time = 0;
        std::string name;
    };
    struct Clip {
        float length = 0;
        bool loop = true;
        /// By bone index.
        std::map<int, Track> tracks;
        /// By time.
        std::vector<ClipEvent> events;
    };

    std::string name;
    std::vector<Bone> bones;
    std::map<std::string, Clip, std::less<>> clips;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> skins;

    int BoneIndex(std::string_view bone) const;
    const Clip* FindClip(std::string_view clip) const;

    /// The rig of this name, read once; throws `ContentError` when missing or malformed.
    static const RigData& Get(std::string_view name);
};

/// A bone's local pose.
struct BonePose {
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
};

/// Samples every bone of a clip at a time (seconds), keys interpolated linearly.
void SampleClip(const RigData& rig, const RigData::Clip* clip, float time, std::vector<BonePose>& out);

}  // namespace eng
