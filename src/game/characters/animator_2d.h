#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/characters/animation_states.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

using Brackenspire::Gameplay::Animation::ColorQueue;
using Brackenspire::Gameplay::Animation::Effect;
using Brackenspire::Gameplay::Animation::State;

/// The animations of one sprite sheet: frame ranges by name, the frame time
/// and the sheet's cells. An entry without a sheet of its own uses the
/// asset's; an asset without entries takes the sheet's own clips, and a
/// zero frame time or size the sheet's.
class SOAnimator2DData final : public DataAsset {
public:
    struct Animation2DData {
        std::string name;
        Vec2 startEndFrame{0, 0};
        Sprite spritesheet;
        static void Describe(Schema<Animation2DData>& schema);
    };

    static void Describe(Schema<SOAnimator2DData>& schema);
    void OnEnableAsset() override;

    Sprite spritesheet;
    std::string material = "Sprite";
    Vec2 dimensions{0, 0};
    float frameTime = 0;  ///< Seconds per frame.
    std::vector<Animation2DData> animations;
};

/// Animates a sheet on the card: it gives the sprite's own material values
/// the current clip's first and last frame, the frame time and the time
/// since the clip began, and the shader picks the frame. On top it squashes
/// and flashes the sprite when its unit is hit, runs the timed colour
/// effects, sorts the sprite by its height on screen and faces it the way
/// its unit goes (a negative x scale faces left).
class Animator2D final : public Component {
public:
    static void Describe(Schema<Animator2D>& schema);

    /// Its character died: squash, damage flash and colour effects stop.
    void StopEffectsOnDeath();

    void Setup();
    void SetCurrentAnimation(Vec2 animation, const std::string& animationName);
    void PlayAnimation(const std::string& name);
    void PlayAnimationAndHide(const std::string& name);
    void PlayOneAndThenPlay(const std::string& oneName, const std::string& thenName);
    void StopThenAnimations();
    float GetCurrentAnimationLength() const;
    bool HasDieAnimacion() const;
    void OnUnitDamaged(float life, float lifeDelta);
    void StartDeformation();
    void StartSuffering();
    void StartColor(Effect effect, Color color, float duration, float transitionSpeed);
    void StopColor(Effect effect);
    void StopColors();
    void SetBaseColor(Color color);
    void SetStateColor(Color color, float duration);
    void ResetStates();

    const std::string& CurrentAnimationName() const { return currentAnimationName; }
    SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer.Get(); }
    float TimeByFrame() const { return timeByFrame; }
    void SetTimeByFrame(float value);
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    void SetApplyDamageColor(bool value);
    SceneObject* Target() const { return target.Get(); }
    void SetTarget(SceneObject* value) { target = value; }
    State* AnimationState() { return animationState ? &*animationState : nullptr; }
    State* DeformationState() { return deformationState ? &*deformationState : nullptr; }
    State* DamageState() { return damageState ? &*damageState : nullptr; }
    ColorQueue* ColorState() { return colorState ? &*colorState : nullptr; }

    bool IsPlayer = false;
    Ref<Character> CharacterRef;
    Ref<SpriteRenderer> spriteRenderer;
    SOAnimator2DData* animationData = nullptr;
    bool mirrorable = true;
    Ref<Body2D> mirrorBody;
    bool mirrorParent = true;
    float playerMirrorXMin = 0.005f;
    float enemyMirrorXMin = 0.05f;
    bool setSpriteOrder = true;
    int sortingOrderOffset = 0;
    float scaleFactor = 1;
    bool applyDamageColor = true;
    Color damageColor{1, 0, 0, 1};
    float damageColorTime = 0.5f;  ///< Seconds.
    bool scaleAtStart = false;
    bool autoStart = true;
    /// Squash amount over the squash's normalised time, as (time, value) keys.
    std::vector<Vec2> deformation{{0, 0}, {0.3f, 1}, {1, 0}};
    float deformationDuration = 0.25f;
    float deformationAspect = 0.75f;

private:
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void SortByScreenHeight();
    void Face();
    Routine DoAfter(float duration, std::function<void()> action);
    float Deformation(float t) const;
    MaterialValues* Values() const;

    std::string currentAnimationName;
    float timeByFrame = 0;
    std::map<std::string, Vec2> animations;
    std::map<std::string, Sprite> animationsTextures;
    Vec2 currentAnimationStartEnd{0, 0};
    Vec3 scale{1, 1, 1};
    Ref<SceneObject> target;
    // Held in place, not on the heap: every enemy's step reads them all.
    std::optional<State> animationState;
    std::optional<State> deformationState;
    std::optional<State> damageState;
    std::optional<ColorQueue> colorState;
};

}  // namespace Drovenix::Gameplay
