#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Makes an enemy fade almost out and back in by turns. While faded it moves
/// at its own speed, weapons cannot pick it and it shows no hit flash; a
/// dying enemy comes back into sight at once so that its death is seen.
class TimedInvisibility final : public Component {
public:
    static void Describe(Schema<TimedInvisibility>& schema);

    bool Visible() const { return visible; }

    Ref<Animator2D> animator2D;
    Ref<SpriteRenderer> spriteRenderer;
    float invisibleSpeed = 1;
    float transitionTime = 0.3f;  ///< Seconds of each fade.
    Vec2 visibleTimes{1, 1};      ///< Seconds (min, max).
    Vec2 invisibleTimes{1, 1};    ///< Seconds (min, max).

private:
    void Start() override;
    void Update() override;
    void BecomeInvisible(float now);
    void BecomeVisible(float now);
    void FadeSprite(float alpha, float seconds);

    bool visible = true;
    float visibleStartTime = 0;
    float invisibleStartTime = 0;
    float visibleTime = 0;
    float invisibeTime = 0;
    Ref<Character> character;
    float defaultSpeed = 0;
    Tween fade;
};

}  // namespace Drovenix::Gameplay
