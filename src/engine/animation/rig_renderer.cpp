/*
 * Plays one clip of a rig at a time and turns the current pose into textured quads. Update feeds
 * scaled frame time to Advance, which moves the clock, raises events and completions, and moves on
 * to queued clips. AppendQuads samples the pose at that clock, chains it from parent to child and
 * emits a quad per bone that has a sprite; Draw submits those quads to the world. The sprite list
 * runs parallel to the rig's bones and is rebuilt whenever the rig or the skin changes.
 */
#include "engine/animation/rig_renderer.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {
const bool registered = RegisterClasses<RigRenderer>();
}

void RigRenderer::Describe(Schema<RigRenderer>& schema) {
    schema.Property("rig", &RigRenderer::RigName, &RigRenderer::SetRig)
        .Property("skin", &RigRenderer::Skin, &RigRenderer::SetSkin)
        .Field("clip", &RigRenderer::startClip)
        .Field("loop", &RigRenderer::loop)
        .Field("timeScale", &RigRenderer::timeScale)
        .Field("color", &RigRenderer::color)
        .Field("sortingLayer", &RigRenderer::sortingLayer)
        .Field("order", &RigRenderer::order)
        .Field("drawInWorld", &RigRenderer::drawInWorld);
}

// An empty name takes the rig off. The clip and the queue are dropped because their names belong
// to the old rig: Advance looks up `current_` without a null check, so it must be empty or name a
// clip of this rig.
void RigRenderer::SetRig(std::string name) {
    rigName_ = std::move(name);
    rig_ = rigName_.empty() ? nullptr : &RigData::Get(rigName_);
    current_.clear();
    queue_.clear();
    ResolveSprites();
}

// Works before a rig is set too: the name is kept, and SetRig resolves the sprites with it later.
void RigRenderer::SetSkin(std::string name) {
    skin_ = std::move(name);
    ResolveSprites();
}

// Needs the rig to be set already, since the pieces are copied from its skins. When two parts
// dress the same bone, the later one wins: with "body" then "hat" both giving "head", the one from
// "hat" is worn. An unknown part is logged and passed over.
void RigRenderer::SetCombinedSkin(std::string name, const std::vector<std::string>& skins) {
    combined_.clear();
    if (rig_)
        for (const std::string& part : skins) {
            auto it = rig_->skins.find(part);
            if (it == rig_->skins.end()) {
                LogError("rig {}: no skin \"{}\"", rigName_, part);
                continue;
            }
            for (const auto& [bone, piece] : it->second) combined_[bone] = piece;
        }
    // Set before SetSkin, because ResolveSprites uses the combined pieces just when `skin_` equals
    // this name.
    combinedName_ = name;
    SetSkin(std::move(name));
}

Sprite RigRenderer::BoneSprite(std::string_view bone) const {
    const int index = rig_ ? rig_->BoneIndex(bone) : -1;
    return index >= 0 && index < static_cast<int>(sprites_.size()) ? sprites_[static_cast<std::size_t>(index)]
                                                                   : Sprite();
}

void RigRenderer::ResolveSprites() {
    sprites_.clear();
    if (!rig_) return;
    const std::map<std::string, std::string>* skin = nullptr;
    // The combined skin is tested first, so it hides a rig skin of the same name. A skin found in
    // neither place leaves the setup sprites on.
    if (!combinedName_.empty() && skin_ == combinedName_)
        skin = &combined_;
    else if (auto it = rig_->skins.find(skin_); it != rig_->skins.end())
        skin = &it->second;
    for (const RigData::Bone& bone : rig_->bones) {
        std::string name = bone.sprite;
        if (skin)
            if (auto it = skin->find(bone.name); it != skin->end()) name = it->second;
        Sprite sprite = name.empty() ? Sprite() : Sprite::Find(name);
        if (!name.empty() && !sprite)
            LogError("rig {}: bone {} has an unknown sprite \"{}\"", rigName_, bone.name, name);
        // Pushed even when empty, so that index i here stays bone i for BoneSprite and
        // AppendQuads.
        sprites_.push_back(sprite);
    }
}

// A clip set before Awake is kept; the start clip fills in when there is none.
void RigRenderer::Awake() {
    if (!startClip.empty() && current_.empty()) SetAnimation(startClip, loop);
}

bool RigRenderer::SetAnimation(std::string_view clip, bool looping) {
    if (!rig_ || !rig_->FindClip(clip)) return false;
    current_ = clip;
    currentLoop_ = looping;
    time_ = 0;
    finished_ = false;
    queue_.clear();
    // Tells an Advance that is in the middle of OnComplete that the clip was replaced, even by the
    // same clip started again.
    ++serial_;
    return true;
}

bool RigRenderer::AddAnimation(std::string_view clip, bool looping) {
    if (!rig_ || !rig_->FindClip(clip)) return false;
    // With nothing playing there is no end to wait for, so the clip starts at once.
    if (current_.empty() || finished_) return SetAnimation(clip, looping);
    queue_.push_back({std::string(clip), looping});
    return true;
}

float RigRenderer::ClipLength(std::string_view clip) const {
    const RigData::Clip* found = rig_ ? rig_->FindClip(clip) : nullptr;
    return found ? found->length : 0;
}

// Covers the times after `from` up to and including `to`, so an event on the border of two steps
// is raised once: with steps 0 to 0.1 to 0.2, an event at 0.1 belongs to the first.
void RigRenderer::RaiseEvents(float from, float to) {
    const RigData::Clip* clip = rig_->FindClip(current_);
    for (const auto& event : clip->events) {
        // An event at 0 belongs to the clip's first moment.
        bool passed = event.time > from || (from == 0 && event.time == 0);
        if (passed && event.time <= to) OnEvent(event.name);
    }
}

void RigRenderer::Advance(float seconds) {
    if (!rig_ || current_.empty() || finished_) return;
    while (seconds > 0) {
        const RigData::Clip* clip = rig_->FindClip(current_);
        float left = clip->length - time_;
        // A step that exactly reaches the end counts as reaching it. A clip without length has no
        // end; without that test a looping one would spin here forever, as it would use up no
        // time.
        if (seconds < left || clip->length <= 0) {
            RaiseEvents(time_, time_ + seconds);
            time_ += seconds;
            return;
        }
        RaiseEvents(time_, clip->length);
        // Time past the end carries over. In a looping clip of length 1 at 0.9, a step of 0.3
        // raises the events up to 1, completes, and goes on from 0 to 0.2.
        seconds -= left;
        // Copied, since a listener may change `current_` while the name is still being passed
        // around.
        std::string ended = current_;
        std::uint64_t serial = serial_;
        OnComplete(ended);
        // A listener that started another clip has taken over.
        if (serial != serial_) return;
        if (!queue_.empty()) {
            Queued next = queue_.front();
            queue_.pop_front();
            current_ = next.clip;
            currentLoop_ = next.loop;
            time_ = 0;
        } else if (currentLoop_) {
            time_ = 0;
        } else {
            // The clock rests on the end, so the last pose stays visible.
            time_ = clip->length;
            finished_ = true;
            return;
        }
    }
}

void RigRenderer::Update() { Advance(Runtime::DeltaTime() * timeScale); }

void RigRenderer::AppendQuads(Vec2 origin, Vec2 axisX, Vec2 axisY, Color tint, std::vector<Quad>& out) const {
    if (!rig_) return;
    std::vector<BonePose> poses;
    SampleClip(*rig_, current_.empty() ? nullptr : rig_->FindClip(current_), time_, poses);
    struct World {
        Vec2 origin, x, y;
    };
    std::vector<World> world(poses.size());
    // One pass is enough because a parent's index is lower than its child's, so its world entry is
    // already filled in.
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const BonePose& pose = poses[i];
        int parent = rig_->bones[i].parent;
        World base = parent < 0 ? World{origin, axisX, axisY} : world[static_cast<std::size_t>(parent)];
        Vec2 localX = Rotate({pose.scale.x, 0}, pose.rotation), localY = Rotate({0, pose.scale.y}, pose.rotation);
        // The child's position and axes are expressed in the parent's axes, so parent scale and
        // rotation carry down. With a parent at (10, 0) and axes (2, 0) and (0, 2), position (1,
        // 3) lands on (12, 6).
        world[i] = {base.origin + base.x * pose.position.x + base.y * pose.position.y,
                    base.x * localX.x + base.y * localX.y, base.x * localY.x + base.y * localY.y};
    }
    std::vector<std::size_t> drawOrder(poses.size());
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
    // Bones of equal order keep their rig order.
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [&](std::size_t a, std::size_t b) { return rig_->bones[a].order < rig_->bones[b].order; });
    for (std::size_t i : drawOrder) {
        const Sprite& sprite = sprites_[i];
        if (!sprite) continue;
        Vec2 extent = sprite.WorldSize();
        // The pivot is a fraction of the size and falls on the bone's origin: size (2, 4) with
        // pivot (0.5, 0.5) spans (-1, -2) to (1, 2).
        Vec2 low = -sprite.Pivot() * extent, high = low + extent;
        const World& w = world[i];
        auto at = [&](float x, float y) { return w.origin + w.x * x + w.y * y; };
        Quad quad;
        quad.corners = {at(low.x, low.y), at(high.x, low.y), at(high.x, high.y), at(low.x, high.y)};
        quad.origin = origin;
        quad.texture = sprite.GetTexture();
        quad.values.sheet = sprite.TextureRect();
        quad.SetColor(tint * values_.baseColor);
        quad.values.stateColor = values_.quad.stateColor;
        quad.values.stateDuration = values_.quad.stateDuration;
        quad.values.stateTime = values_.quad.stateTime;
        out.push_back(quad);
    }
}

void RigRenderer::Draw(DrawFrame& frame) {
    if (!drawInWorld || !rig_) return;
    std::vector<Quad> quads;
    const SceneObject& object = Object();
    AppendQuads(object.TransformPoint({0, 0}), object.TransformVector({1, 0}), object.TransformVector({0, 1}), color,
                quads);
    // One key serves the whole rig; the order among its bones is the order of submission.
    SortKey key{SortingLayers::Index(sortingLayer), order};
    for (const Quad& quad : quads) frame.world.Submit(quad, key);
}

}  // namespace eng
