#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/core/event.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace eng {

/// Plays a cut-out rig: its bones' sprites posed by a clip that can be set,
/// queued and looped; skins swap the sprite set; clip events are raised as
/// the time passes them. Clip names, lengths and events work without a
/// window. It draws itself in the world, or an interface host turns
/// `drawInWorld` off and asks for its quads in its own space.
class RigRenderer final : public Drawable {
public:
    static void Describe(Schema<RigRenderer>& schema);

    /// A clip event's name, as the time passes it.
    Event<std::string_view> OnEvent;
    /// A clip that reached its end (each round of a looping one).
    Event<std::string_view> OnComplete;

    const std::string& RigName() const { return rigName_; }
    void SetRig(std::string name);
    const RigData* Rig() const { return rig_; }
    const std::string& Skin() const { return skin_; }
    void SetSkin(std::string name);
    /// Makes a skin named `name` of the rig's `skins`, each one's pieces over
    /// the ones before, and wears it.
    void SetCombinedSkin(std::string name, const std::vector<std::string>& skins);
    /// The piece a bone wears now; empty for a bone the rig lacks.
    Sprite BoneSprite(std::string_view bone) const;

    /// Plays a clip from its start, dropping the queue; false when the rig has no such clip.
    bool SetAnimation(std::string_view clip, bool loop);
    /// Plays a clip once the current one ends (a looping one at its next end).
    bool AddAnimation(std::string_view clip, bool loop);
    const std::string& CurrentClip() const { return current_; }
    float Time() const { return time_; }
    /// Seconds; 0 when there is no such clip.
    float ClipLength(std::string_view clip) const;
    /// Advances the clock by `seconds` (the update does this each step).
    void Advance(float seconds);

    /// The rig's own material values: its base colour tints every bone and
    /// its state colour, duration and time flash them as a sprite's do.
    MaterialValues& Values() { return values_; }
    const MaterialValues& Values() const { return values_; }

    /// The bones' quads, the rig's origin placed by `origin` and its axes.
    void AppendQuads(Vec2 origin, Vec2 axisX, Vec2 axisY, Color tint, std::vector<Quad>& out) const;

    void Draw(DrawFrame& frame) override;

    std::string startClip;
    bool loop = true;
    float timeScale = 1;
    Color color = Color::White();
    std::string sortingLayer = "Default";
    int order = 0;
    bool drawInWorld = true;

private:
    void Awake() override;
    void Update() override;
    void RaiseEvents(float from, float to);
    void ResolveSprites();

    struct Queued {
        std::string clip;
        bool loop;
    };

    std::string rigName_;
    const RigData* rig_ = nullptr;
    std::string skin_ = "default";
    /// The pieces of a combined skin, by bone; used while `skin_` names it.
    std::map<std::string, std::string> combined_;
    std::string combinedName_;
    std::vector<Sprite> sprites_;
    std::string current_;
    bool currentLoop_ = true;
    bool finished_ = false;
    float time_ = 0;
    std::uint64_t serial_ = 0;
    std::deque<Queued> queue_;
    MaterialValues values_;
};

}  // namespace eng
