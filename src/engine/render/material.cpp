/*
 * Looks up materials by name, making each one on its first request, and stores the named values a
 * shader is given. The float and colour accessors go through the vector forms, so `SlotOf` alone
 * decides where a value lives: in a field of its own, or in the `extra` map when it knows no slot
 * for the name.
 */
#include "engine/render/material.h"

#include <cctype>
#include <memory>
#include <unordered_map>

namespace eng {

Material::Material(std::string name, std::string vertex, std::string fragment, BlendMode blend)
    : name_(std::move(name)), vertex_(std::move(vertex)), fragment_(std::move(fragment)), blend_(blend) {}

namespace {

// Puts an underscore before every capital except a leading one, so "GreyOut" gives "grey_out".
// Neighbouring capitals are split too: "UIGlow" would give "u_i_glow".
std::string SnakeCase(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // `isupper` and `tolower` are undefined for negative values, which a plain char outside
        // ASCII may hold.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c)) {
            if (i > 0) out += '_';
            out += static_cast<char>(std::tolower(c));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

namespace {
/// Names are looked up as they are given, every frame: no string is made for it.
struct NameHash {
    using is_transparent = void;
    // A string and a view of the same characters hash alike, which lets `Find` search string keys
    // with a view; the table's `equal_to<>` is the other half of that.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
}  // namespace

// Entries are never erased and each material has its own allocation, so a returned reference stays
// good while the table grows.
const Material& Material::Find(std::string_view name) {
    static std::unordered_map<std::string, std::unique_ptr<Material>, NameHash, std::equal_to<>> materials;
    // An empty name shares the "Sprite" entry instead of getting a key of its own.
    if (name.empty()) name = "Sprite";
    auto it = materials.find(name);
    if (it != materials.end()) return *it->second;
    const std::string key(name);
    std::unique_ptr<Material> made;
    // Any name but these two is taken on trust: "CircleWarFog" becomes sprite.vert with
    // circle_war_fog.frag, alpha blended, and whether that shader exists is not checked here.
    if (key == "Sprite")
        made = std::make_unique<Material>(key, "sprite.vert", "sprite.frag", BlendMode::Alpha);
    else if (key == "Additive")
        made = std::make_unique<Material>(key, "sprite.vert", "sprite.frag", BlendMode::Additive);
    else
        made = std::make_unique<Material>(key, "sprite.vert", SnakeCase(key) + ".frag", BlendMode::Alpha);
    return *materials.emplace(key, std::move(made)).first->second;
}

namespace {

enum class Slot {
    None,
    Frame,
    EndFrame,
    FrameTime,
    ElapsedTime,
    AtlasSize,
    BaseColor,
    StateColor,
    StateDuration,
    StateTime,
    Deformation,
    DeformationAspect
};

// The match is exact, case included: "_frame" finds nothing and counts as an extra value. A new
// slot needs its row here and a case in both `SetVector` and `GetVector`.
Slot SlotOf(std::string_view name) {
    static const std::pair<std::string_view, Slot> slots[] = {
        {"_Frame", Slot::Frame},
        {"_EndFrame", Slot::EndFrame},
        {"_FrameTime", Slot::FrameTime},
        {"_ElapsedTime", Slot::ElapsedTime},
        {"_AtlasSize", Slot::AtlasSize},
        {"_BaseColor", Slot::BaseColor},
        {"_StateColor", Slot::StateColor},
        {"_StateDuration", Slot::StateDuration},
        {"_StateTime", Slot::StateTime},
        {"_Deformation", Slot::Deformation},
        {"_DeformationAspect", Slot::DeformationAspect},
    };
    for (const auto& [slotName, slot] : slots)
        if (slotName == name) return slot;
    return Slot::None;
}

}  // namespace

// A slot keeps only the components it has room for: {3, 7, 0, 0} set as "_Frame" reads back as {3,
// 0, 0, 0}, while "_AtlasSize" keeps two.
void MaterialValues::SetVector(std::string_view name, Vec4 value) {
    switch (SlotOf(name)) {
        case Slot::Frame:
            quad.frame = value.x;
            break;
        case Slot::EndFrame:
            quad.endFrame = value.x;
            break;
        case Slot::FrameTime:
            quad.frameTime = value.x;
            break;
        case Slot::ElapsedTime:
            quad.elapsed = value.x;
            break;
        case Slot::AtlasSize:
            quad.cells = {value.x, value.y};
            break;
        case Slot::BaseColor:
            baseColor = {value.x, value.y, value.z, value.w};
            break;
        case Slot::StateColor:
            quad.stateColor = {value.x, value.y, value.z, value.w};
            break;
        case Slot::StateDuration:
            quad.stateDuration = value.x;
            break;
        case Slot::StateTime:
            quad.stateTime = value.x;
            break;
        case Slot::Deformation:
            quad.deformation = value.x;
            break;
        case Slot::DeformationAspect:
            quad.deformationAspect = value.x;
            break;
        case Slot::None:
            extra[std::string(name)] = value;
            break;
    }
}

Vec4 MaterialValues::GetVector(std::string_view name) const {
    switch (SlotOf(name)) {
        case Slot::Frame:
            return {quad.frame, 0, 0, 0};
        case Slot::EndFrame:
            return {quad.endFrame, 0, 0, 0};
        case Slot::FrameTime:
            return {quad.frameTime, 0, 0, 0};
        case Slot::ElapsedTime:
            return {quad.elapsed, 0, 0, 0};
        case Slot::AtlasSize:
            return {quad.cells.x, quad.cells.y, 0, 0};
        case Slot::BaseColor:
            return baseColor.ToVec4();
        case Slot::StateColor:
            return quad.stateColor.ToVec4();
        case Slot::StateDuration:
            return {quad.stateDuration, 0, 0, 0};
        case Slot::StateTime:
            return {quad.stateTime, 0, 0, 0};
        case Slot::Deformation:
            return {quad.deformation, 0, 0, 0};
        case Slot::DeformationAspect:
            return {quad.deformationAspect, 0, 0, 0};
        case Slot::None:
            break;
    }
    // Searching with `find` leaves the map as it is, and a name never set reads as zeros; `Has`
    // tells that from a stored zero.
    auto it = extra.find(name);
    return it == extra.end() ? Vec4{0, 0, 0, 0} : it->second;
}

// The other three components become zero, so a float set over an extra vector wipes its y, z and
// w.
void MaterialValues::SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
void MaterialValues::SetColor(std::string_view name, Color value) { SetVector(name, value.ToVec4()); }
float MaterialValues::GetFloat(std::string_view name) const { return GetVector(name).x; }
Color MaterialValues::GetColor(std::string_view name) const {
    Vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}
// True for every slot name, even one never set, because those fields always exist; an extra name
// counts only once it has been set.
bool MaterialValues::Has(std::string_view name) const { return SlotOf(name) != Slot::None || extra.contains(name); }

}  // namespace eng
