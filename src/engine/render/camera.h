#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

/// The orthographic view of the world. It looks from its object's position,
/// `halfHeight` world units up and down, across the 9:16 picture. It can
/// follow a target, kept inside a confining polygon so the view never shows
/// beyond it. Screen positions are in layout units of the 1080 x 1920
/// picture (the game's pixels), y up from the bottom-left.
class Camera final : public Component {
public:
    static constexpr float DefaultHalfHeight = 12;
    static constexpr float Aspect = 1080.0f / 1920.0f;
    static constexpr Vec2 ScreenSize{1080, 1920};

    static void Describe(Schema<Camera>& schema);

    /// The main camera: the first enabled one, or null.
    static Camera* Main();

    float halfHeight = DefaultHalfHeight;
    Ref<SceneObject> target;
    /// World-unit corners of the confining polygon; empty confines nothing.
    std::vector<Vec2> confiner;
    /// How fast the view closes on its target, 1/s; 0 snaps to it.
    float followSharpness = 0;

    Vec2 Center() const;
    float HalfWidth() const { return halfHeight * Aspect; }
    Rect VisibleRect() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Moves to the target now, inside the confiner.
    void SnapToTarget();
    /// The nearest centre to `wanted` at which the view lies inside the confiner.
    Vec2 Confine(Vec2 wanted) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace eng
