/*
 * Loads baked rigs from JSON and turns a clip and a time into one local pose per bone.
 * RigData::Get is the way in: the first request for a name goes through Read, and the result stays
 * in a cache for the rest of the process. Read resolves bone names to indices as it goes, which is
 * why the bones are read before the clips. SampleClip then lays the sampled keys over each bone's
 * setup pose; combining the local poses along the parent chain is left to the caller.
 */
#include "engine/animation/rig.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// The pair starts at `first`: 0 for a plain [x, y], 1 for a key of the form [time, x, y].
Vec2 ReadPair(const JsonIn& in, std::size_t first) {
    return {static_cast<float>(in[first].Number()), static_cast<float>(in[first + 1].Number())};
}

RigData Read(std::string_view name) {
    auto path = Content::BakedDir() / "rigs" / (std::string(name) + ".json");
    if (!std::filesystem::exists(path))
        throw ContentError("no rig \"" + std::string(name) + "\" (" + path.string() + ")");
    JsonDocument document = JsonDocument::ParseFile(path.string());
    JsonIn root = document.Root();
    RigData rig;
    rig.name = name;
    auto bones = root.Find("bones");
    if (!bones || !bones->IsArray()) root.Fail("a rig needs \"bones\"");
    for (std::size_t i = 0; i < bones->Size(); ++i) {
        JsonIn entry = (*bones)[i];
        RigData::Bone bone;
        bone.name = entry.Find("name") ? std::string(entry.Find("name")->String()) : "";
        if (auto parent = entry.Find("parent"); parent && !parent->IsNull()) {
            // BoneIndex sees just the bones pushed so far, so a parent listed later gives -1 and
            // fails here. This is what lets a single forward pass over the bones build their world
            // transforms.
            bone.parent = rig.BoneIndex(parent->String());
            if (bone.parent < 0) parent->Fail("the parent must come before the bone");
        }
        if (auto v = entry.Find("position")) bone.position = ReadPair(*v, 0);
        if (auto v = entry.Find("rotation")) bone.rotation = static_cast<float>(v->Number());
        if (auto v = entry.Find("scale")) bone.scale = ReadPair(*v, 0);
        if (auto v = entry.Find("sprite"); v && !v->IsNull()) bone.sprite = v->String();
        if (auto v = entry.Find("order")) bone.order = static_cast<int>(v->Integer());
        rig.bones.push_back(std::move(bone));
    }
    if (auto clips = root.Find("clips")) {
        clips->ForEachMember([&](std::string_view clipName, const JsonIn& entry) {
            RigData::Clip clip;
            if (auto v = entry.Find("length")) clip.length = static_cast<float>(v->Number());
            if (auto v = entry.Find("loop")) clip.loop = v->Bool();
            if (auto tracks = entry.Find("tracks")) {
                tracks->ForEachMember([&](std::string_view boneName, const JsonIn& keys) {
                    int bone = rig.BoneIndex(boneName);
                    if (bone < 0) keys.Fail("no bone \"" + std::string(boneName) + "\"");
                    // Keys are taken in file order, which has to be rising time, because Sample
                    // does a binary search over them.
                    RigData::Track& track = clip.tracks[bone];
                    if (auto r = keys.Find("rotation"))
                        for (std::size_t k = 0; k < r->Size(); ++k)
                            track.rotation.emplace_back(static_cast<float>((*r)[k][0].Number()),
                                                        static_cast<float>((*r)[k][1].Number()));
                    if (auto p = keys.Find("position"))
                        for (std::size_t k = 0; k < p->Size(); ++k)
                            track.position.emplace_back(static_cast<float>((*p)[k][0].Number()), ReadPair((*p)[k], 1));
                    if (auto s = keys.Find("scale"))
                        for (std::size_t k = 0; k < s->Size(); ++k)
                            track.scale.emplace_back(static_cast<float>((*s)[k][0].Number()), ReadPair((*s)[k], 1));
                });
            }
            if (auto events = entry.Find("events"))
                for (std::size_t k = 0; k < events->Size(); ++k) {
                    const JsonIn event = (*events)[k];
                    auto time = event.Find("time");
                    auto eventName = event.Find("name");
                    // An event without its time or name is left out; the clip plays on without it.
                    if (!time || !time->IsNumber() || !eventName || !eventName->IsString()) {
                        LogWarning("{}: an event without a time or a name is left out", event.Where());
                        continue;
                    }
                    clip.events.push_back({static_cast<float>(time->Number()), std::string(eventName->String())});
                }
            // The sort is stable so that events sharing a time keep their file order when they are
            // raised.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
            rig.clips.emplace(std::string(clipName), std::move(clip));
        });
    }
    if (auto skins = root.Find("skins"))
        skins->ForEachMember([&](std::string_view skinName, const JsonIn& entry) {
            auto& skin = rig.skins[std::string(skinName)];
            entry.ForEachMember(
                [&](std::string_view bone, const JsonIn& sprite) { skin[std::string(bone)] = sprite.String(); });
        });
    return rig;
}

template <class V>
V Sample(const std::vector<std::pair<float, V>>& keys, float time, V fallback) {
    // A channel without keys yields the caller's neutral value, which leaves the setup pose as it
    // is.
    if (keys.empty()) return fallback;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // The two checks above leave a time strictly between the first and last key, so both `next`
    // and the key before it exist. With keys (0, 0) and (2, 10), time 0.5 gives t = 0.25 and the
    // value 2.5.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& key) { return t < key.first; });
    auto previous = next - 1;
    float span = next->first - previous->first;
    float t = span > 0 ? (time - previous->first) / span : 1;
    return previous->second + (next->second - previous->second) * t;
}

}  // namespace

int RigData::BoneIndex(std::string_view bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

const RigData::Clip* RigData::FindClip(std::string_view clip) const {
    auto it = clips.find(clip);
    return it == clips.end() ? nullptr : &it->second;
}

// Each rig sits behind its own unique_ptr and is never erased, so references stay valid while the
// map grows. If Read throws, nothing has been stored, and a later call reads the file again.
const RigData& RigData::Get(std::string_view name) {
    static std::unordered_map<std::string, std::unique_ptr<RigData>> rigs;
    std::string key(name);
    auto it = rigs.find(key);
    if (it != rigs.end()) return *it->second;
    auto rig = std::make_unique<RigData>(Read(name));
    return *rigs.emplace(key, std::move(rig)).first->second;
}

void SampleClip(const RigData& rig, const RigData::Clip* clip, float time, std::vector<BonePose>& out) {
    out.resize(rig.bones.size());
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const RigData::Bone& bone = rig.bones[i];
        BonePose pose{bone.position, bone.rotation, bone.scale};
        if (clip) {
            auto track = clip->tracks.find(static_cast<int>(i));
            if (track != clip->tracks.end()) {
                // The fallbacks are neutral for their operation: 0 for the sums, 1 for the
                // product. A setup rotation of 30 with a sampled -10 gives 20. Angles are mixed as
                // plain numbers, so keys at 350 and 10 turn back through 180 instead of crossing
                // 360.
                pose.rotation += Sample(track->second.rotation, time, 0.0f);
                pose.position += Sample(track->second.position, time, Vec2{0, 0});
                pose.scale *= Sample(track->second.scale, time, Vec2{1, 1});
            }
        }
        out[i] = pose;
    }
}

}  // namespace eng
