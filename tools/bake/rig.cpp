/*
 * Turns a figure and a JSON rig description into one trimmed sprite per bone and the JSON document
 * that places them. BakeRig reads the file and hands its text to BakeRigText, which reads the
 * bones first, since clips and skins are checked against their names. Each bone's group is then
 * rendered, cut to its opaque pixels and recorded with a position relative to its parent. A
 * problem throws at once, so no half-built rig is returned.
 */
#include "rig.h"

#include <nlohmann/json.hpp>

#include "json_member.h"

#include <cmath>
#include <set>

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

// Keeps four decimals: 0.123456 becomes round(1234.56) / 10000 = 0.1235.
double Rounded(double value) { return std::round(value * 10000) / 10000; }

struct Bone {
    std::string name;
    std::string parent;
    std::array<double, 2> pivot{};  ///< Figure coordinates, y down.
    double rotation = 0;
    std::array<double, 2> scale{1, 1};
    int order = 0;
};

// Reads the bones in file order. A name must be a group of the figure and appear once, because it
// selects what is rendered, names the sprite and keys the default skin.
std::vector<Bone> ReadBones(const Json& root, const Figure& figure, const std::filesystem::path& file) {
    if (!root.contains("bones") || !root["bones"].is_array() || root["bones"].empty()) {
        throw BakeError(file, "needs \"bones\": a list of the figure's groups");
    }
    std::vector<Bone> bones;
    std::set<std::string> seen;
    for (const auto& spec : root["bones"]) {
        Bone bone;
        if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string()) {
            throw BakeError(file, "each bone needs a \"name\"");
        }
        bone.name = spec["name"];
        std::string where = "bone '" + bone.name + "'";
        if (!figure.HasGroup(bone.name)) {
            throw BakeError(file, where + " is no group of " + figure.File().filename().string());
        }
        if (!seen.insert(bone.name).second) throw BakeError(file, where + " is listed twice");
        if (spec.contains("parent") && !spec["parent"].is_null()) {
            if (!spec["parent"].is_string() || !seen.contains(spec["parent"].get<std::string>())) {
                throw BakeError(
                    file, where + " has parent " + spec["parent"].dump() + ", which is not a bone listed before it");
            }
            bone.parent = spec["parent"];
        }
        // A missing pivot comes back as null, which fails the array test, so absent and malformed
        // pivots share one error.
        const auto& pivot = spec.value("pivot", Json());
        if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() || !pivot[1].is_number()) {
            throw BakeError(file, where + " needs \"pivot\": [x, y] in figure coordinates");
        }
        bone.pivot = {pivot[0].get<double>(), pivot[1].get<double>()};
        bone.rotation = spec.value("rotation", 0.0);
        if (spec.contains("scale")) {
            const auto& scale = spec["scale"];
            if (!scale.is_array() || scale.size() != 2) throw BakeError(file, where + " scale must be [sx, sy]");
            bone.scale = {scale[0].get<double>(), scale[1].get<double>()};
        }
        // Taken before the push, so the default is the bone's own index: the third bone gets order
        // 2.
        bone.order = spec.value("order", static_cast<int>(bones.size()));
        bones.push_back(std::move(bone));
    }
    return bones;
}

// Checks one track. A key is an array of its time followed by as many numbers as values says, so a
// position key such as [0.5, 10, 20] has values = 2 and three entries.
void CheckKeys(const Json& keys, std::size_t values, double length, const std::filesystem::path& file,
               const std::string& where) {
    if (!keys.is_array() || keys.empty()) throw BakeError(file, where + " must be a list of keys");
    // Starts below zero so that a first key at time 0 passes. Later keys may repeat the last time
    // but not go back.
    double last = -1;
    for (const auto& key : keys) {
        bool numbers = key.is_array() && key.size() == values + 1;
        for (std::size_t i = 0; numbers && i < key.size(); ++i) numbers = key[i].is_number();
        if (!numbers)
            throw BakeError(file,
                            where + " key " + key.dump() + " must hold " + std::to_string(values + 1) + " numbers");
        double time = key[0];
        if (time < last || time < 0 || time > length + 1e-9) {
            throw BakeError(file, where + " key times must rise within the clip's length, got " + key.dump());
        }
        last = time;
    }
}

// Checks the clips and returns them unchanged. The "clips" member must be present, since Member
// yields null for a missing one and null is no object, but an empty object passes. Within a clip,
// tracks and events may be left out, as null iterates as empty.
Json CheckClips(const Json& clips, const std::set<std::string>& bones, const std::filesystem::path& file) {
    if (!clips.is_object()) throw BakeError(file, "\"clips\" must be an object of named clips");
    for (const auto& [name, clip] : clips.items()) {
        std::string where = "clip '" + name + "'";
        if (!clip.is_object() || !clip.contains("length") || !clip["length"].is_number() || clip["length"] <= 0) {
            throw BakeError(file, where + " needs a positive \"length\" in seconds");
        }
        double length = clip["length"];
        for (const auto& [bone, tracks] : Member(clip, "tracks").items()) {
            if (!bones.contains(bone)) throw BakeError(file, where + " animates '" + bone + "', which is no bone");
            for (const auto& [channel, keys] : tracks.items()) {
                std::size_t values = channel == "rotation" ? 1 : channel == "position" || channel == "scale" ? 2 : 0;
                if (!values) {
                    throw BakeError(file, where + " bone '" + bone + "' has unknown track '" + channel +
                                              "' (known: rotation, position, scale)");
                }
                CheckKeys(keys, values, length, file, where + " " + bone + "." + channel);
            }
        }
        for (const auto& event : Member(clip, "events")) {
            if (!event.is_object() || !event.contains("time") || !event["time"].is_number() ||
                !event.contains("name") || !event["name"].is_string() || event["time"] < 0 || event["time"] > length) {
                throw BakeError(file,
                                where + " event " + event.dump() + " needs a \"time\" within the clip and a \"name\"");
            }
        }
    }
    return clips;
}

}  // namespace

BakedRig BakeRig(const Figure& figure, const std::filesystem::path& rigFile, const std::string& name) {
    return BakeRigText(figure, ReadText(rigFile), rigFile, name);
}

BakedRig BakeRigText(const Figure& figure, const std::string& text, const std::filesystem::path& rigFile,
                     const std::string& name) {
    Json root = ParseJson(text, rigFile);
    if (!root.is_object()) throw BakeError(rigFile, "must be an object");
    auto bones = ReadBones(root, figure, rigFile);
    std::set<std::string> boneNames;
    for (const auto& bone : bones) boneNames.insert(bone.name);

    BakedRig rig;
    // ppu goes with figure coordinates and pixelPpu with rendered pixels. At ppu 100 and 2 pixels
    // per figure unit, pixelPpu is 200.
    const double ppu = figure.Settings().ppu;
    const double pixelPpu = ppu * figure.PixelsPerUnit();
    Json document;
    document["ppu"] = Rounded(pixelPpu);
    // A reference into document, whose ordered_json keeps its members in a vector, so adding
    // another member may move this one. Nothing is added to document until the loop below is done
    // with boneList.
    Json& boneList = document["bones"] = Json::array();
    Json defaultSkin = Json::object();
    auto origin = figure.PivotPoint();
    for (const auto& bone : bones) {
        Image picture = figure.RenderGroup(bone.name);
        PixelRect bounds = OpaqueBounds(picture);
        if (bounds.w == 0) throw BakeError(rigFile, "bone '" + bone.name + "' draws nothing");
        BakedSprite piece;
        piece.name = name + "/" + bone.name;
        piece.image = Crop(picture, bounds);
        auto pixel = figure.ToPixels(bone.pivot);
        // A fraction of the trimmed piece, with y turned to run upwards. For bounds x 10, y 0, w
        // 40, h 20, a joint at pixel (20, 5) gives 10 / 40 = 0.25 and 1 - 5 / 20 = 0.75. It falls
        // outside 0..1 when the joint lies off the drawn part.
        piece.pivot = {Rounded((pixel[0] - bounds.x) / bounds.w), Rounded(1 - (pixel[1] - bounds.y) / bounds.h)};
        piece.ppu = pixelPpu;
        rig.pieces.push_back(std::move(piece));

        // A bone without a parent is placed from the figure's own pivot.
        std::array<double, 2> from = origin;
        for (const auto& other : bones) {
            if (other.name == bone.parent) from = other.pivot;
        }
        Json entry;
        entry["name"] = bone.name;
        entry["parent"] = bone.parent.empty() ? Json() : Json(bone.parent);
        // With ppu 100, a parent pivot (50, 80) and a bone pivot (70, 30), this gives 20 / 100 =
        // 0.2 and 50 / 100 = 0.5. The y difference is reversed because figure y runs down.
        entry["position"] = {Rounded((bone.pivot[0] - from[0]) / ppu), Rounded((from[1] - bone.pivot[1]) / ppu)};
        entry["rotation"] = bone.rotation;
        entry["scale"] = {bone.scale[0], bone.scale[1]};
        entry["sprite"] = name + "/" + bone.name;
        entry["order"] = bone.order;
        boneList.push_back(std::move(entry));
        defaultSkin[bone.name] = name + "/" + bone.name;
    }
    document["clips"] = CheckClips(Member(root, "clips"), boneNames, rigFile);
    Json skins = Json::object();
    skins["default"] = defaultSkin;
    for (const auto& [skin, slots] : Member(root, "skins").items()) {
        if (!slots.is_object()) throw BakeError(rigFile, "skin '" + skin + "' must map bones to sprites");
        // An authored default overrides single bones of the generated one; other skins hold just
        // the bones they list.
        Json merged = skin == "default" ? defaultSkin : Json::object();
        for (const auto& [bone, sprite] : slots.items()) {
            if (!boneNames.contains(bone))
                throw BakeError(rigFile, "skin '" + skin + "' dresses '" + bone + "', which is no bone");
            if (!sprite.is_string())
                throw BakeError(rigFile, "skin '" + skin + "' needs a sprite name for '" + bone + "'");
            merged[bone] = sprite;
        }
        skins[skin] = merged;
    }
    document["skins"] = skins;
    rig.document = document.dump(2) + "\n";
    return rig;
}

}  // namespace bake
