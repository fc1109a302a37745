/*
 * Plays sprite-sheet clips and lays squash, hit flash and colour effects over them by writing a
 * SpriteRenderer's material values. Setup copies the asset's clips into maps keyed by name and
 * builds the states, which are empty until then and so are tested before use. The play methods go
 * through SetCurrentAnimation, and their follow-ups wait in DoAfter routines. Update sorts, faces,
 * then advances the states, whose callbacks write to the material. Flash and colour queue write
 * the same two colours, so starting a colour ends the flash, and no flash starts while an effect
 * is held.
 */
#include <glm/geometric.hpp>

#include "game/characters/animator_2d.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/movement/sprite_sort.h"
#include "game/common/key_curve.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOAnimator2DData>();
// After the collision passes, before ordinary components.
const auto registeredAnimator = RegisterClass<Animator2D>("Animator2D").SetExecutionOrder(-10);
}  // namespace

void SOAnimator2DData::Animation2DData::Describe(Schema<Animation2DData>& schema) {
    schema.Field("name", &Animation2DData::name)
        .Field("startEndFrame", &Animation2DData::startEndFrame)
        .Field("spritesheet", &Animation2DData::spritesheet);
}

void SOAnimator2DData::Describe(Schema<SOAnimator2DData>& schema) {
    schema.Field("spritesheet", &SOAnimator2DData::spritesheet)
        .Field("material", &SOAnimator2DData::material)
        .Field("dimensions", &SOAnimator2DData::dimensions)
        .Field("frameTime", &SOAnimator2DData::frameTime)
        .Field("animations", &SOAnimator2DData::animations);
}

// Fills in only what the asset leaves unset, so values given in the asset win over those of the
// sheet.
void SOAnimator2DData::OnEnableAsset() {
    if (!spritesheet) return;
    const SpriteFrame* frame = spritesheet.Frame();
    if (dimensions == Vec2{0, 0}) dimensions = Vec2{frame->cells.x, frame->cells.y};
    // A sheet at 10 fps gives 0.1 s per frame.
    if (frameTime <= 0 && frame->fps > 0) frameTime = 1 / frame->fps;
    if (animations.empty()) {
        for (const auto& [name, range] : frame->clips)
            animations.push_back({name, Vec2{range.x, range.y}, spritesheet});
        // Setup begins with the front entry, so this order makes the clip with the lowest start
        // frame the first one shown.
        std::sort(animations.begin(), animations.end(),
                  [](const auto& a, const auto& b) { return a.startEndFrame.x < b.startEndFrame.x; });
    }
    for (auto& animation : animations)
        if (!animation.spritesheet) animation.spritesheet = spritesheet;
}

void Animator2D::Describe(Schema<Animator2D>& schema) {
    schema.Field("IsPlayer", &Animator2D::IsPlayer)
        .Field("spriteRenderer", &Animator2D::spriteRenderer)
        .Field("animationData", &Animator2D::animationData)
        .Field("mirrorable", &Animator2D::mirrorable)
        .Field("mirrorBody", &Animator2D::mirrorBody)
        .Field("mirrorParent", &Animator2D::mirrorParent)
        .Field("enemyMirrorXMin", &Animator2D::enemyMirrorXMin)
        .Field("setSpriteOrder", &Animator2D::setSpriteOrder)
        .Field("sortingOrderOffset", &Animator2D::sortingOrderOffset)
        .Field("scaleFactor", &Animator2D::scaleFactor)
        .Field("applyDamageColor", &Animator2D::applyDamageColor)
        .Field("damageColor", &Animator2D::damageColor)
        .Field("damageColorTime", &Animator2D::damageColorTime)
        .Field("scaleAtStart", &Animator2D::scaleAtStart)
        .Field("autoStart", &Animator2D::autoStart)
        .Field("deformation", &Animator2D::deformation)
        .Field("deformationDuration", &Animator2D::deformationDuration)
        .Field("deformationAspect", &Animator2D::deformationAspect);
}

// Looked up on each call because the state callbacks run long after Setup, when the renderer may
// be gone.
MaterialValues* Animator2D::Values() const { return spriteRenderer ? &spriteRenderer->Values() : nullptr; }

void Animator2D::Start() { Setup(); }

// Ends the waits of DoAfter, so no follow-up clip or hiding arrives after the component is
// disabled.
void Animator2D::OnDisable() { StopAllRoutines(); }

// The renderer draws one cell of the sheet at the cell's own size, so the
// scale factor is the size of that cell and needs no division by the cells.
void Animator2D::Setup() {
    // Without an asset or a renderer the states stay empty, and the effect methods pass over them.
    if (!animationData || !spriteRenderer) return;
    spriteRenderer->SetSprite(animationData->spritesheet);
    const Vec3 grown{scaleFactor, scaleFactor, 1};
    spriteRenderer->Object().SetLocalScale(grown);
    if (scaleAtStart) {
        spriteRenderer->Object().SetLocalScale(Vec3{0, 0, 0});
        ScaleTo(spriteRenderer->Object(), grown, 0.5f);
    }
    timeByFrame = animationData->frameTime;
    animations.clear();
    animationsTextures.clear();
    for (const auto& animation : animationData->animations) {
        // When two entries share a name, the later one wins in both maps.
        animations[animation.name] = animation.startEndFrame;
        animationsTextures[animation.name] = animation.spritesheet;
    }
    MaterialValues& values = spriteRenderer->Values();
    values.SetVector("_AtlasSize", Vec4{animationData->dimensions.x, animationData->dimensions.y, 0, 0});
    values.SetFloat("_FrameTime", timeByFrame);
    ResetStates();
    // In the first Setup animationState is still empty, so this sets the frames without starting
    // the clock; that is left to autoStart below. Later calls of SetCurrentAnimation start the
    // clock whatever autoStart says.
    if (!animationData->animations.empty()) {
        const auto& first = animationData->animations.front();
        SetCurrentAnimation(first.startEndFrame, first.name);
    }
    // The player may not exist yet; Face looks again whenever target is empty.
    if (!IsPlayer && mirrorable) {
        if (Player* player = RunContext::PlayerOf(*this)) target = &player->Object();
    }
    // The clocks below run every step for every unit: they write their
    // renderer's values in place rather than by name.
    animationState.emplace(State::Callback{}, [this](State& state) {
        if (MaterialValues* v = Values()) v->quad.elapsed = state.Elapsed;
    });
    // A duration of 0 never runs out, so the clip's clock counts until the clip is changed.
    if (autoStart) animationState->Start(0);
    // Delta goes from 0 to 1 over the duration and is looked up in the deformation keys: 0.1 s
    // into 0.4 s reads them at 0.25. The stop callback writes 0, or the sprite would keep its last
    // squashed shape.
    deformationState.emplace(
        State::Callback{},
        [this](State& state) {
            if (MaterialValues* v = Values()) v->quad.deformation = Deformation(state.Delta());
        },
        [this](State&) {
            if (MaterialValues* v = Values()) v->quad.deformation = 0;
        });
    // The base colour goes back to white before the damage colour is set, so the flash is not
    // mixed with what an earlier effect left there.
    damageState.emplace(
        [this](State&) {
            SetBaseColor(Color::White());
            SetStateColor(damageColor, damageColorTime);
        },
        [this](State& state) {
            if (MaterialValues* v = Values()) v->quad.stateTime = state.RunningTime;
        },
        [this](State&) { SetStateColor(Color::White(), 1); });
    // The queue applies its base colour while it is being built, so this line already writes white
    // to the material.
    colorState.emplace(Color::White(), [this](Color c) {
        SetBaseColor(c);
        SetStateColor(c, 1);
    });
}

float Animator2D::Deformation(float t) const { return EvaluateKeys(deformation, t); }

// Stopping and starting the clock around the change brings Elapsed back to 0, so asking for the
// clip that is already playing begins it again. The sprite is set only when the clip's sheet
// differs from the one shown. Waits begun for the clip before are not ended here;
// StopThenAnimations does that.
void Animator2D::SetCurrentAnimation(Vec2 animation, const std::string& animationName) {
    if (animationState) animationState->Stop();
    currentAnimationName = animationName;
    currentAnimationStartEnd = animation;
    if (spriteRenderer) {
        auto sheet = animationsTextures.find(animationName);
        if (sheet != animationsTextures.end() && sheet->second && !(sheet->second == spriteRenderer->GetSprite()))
            spriteRenderer->SetSprite(sheet->second);
        MaterialValues& values = spriteRenderer->Values();
        values.SetFloat("_Frame", animation.x);
        values.SetFloat("_EndFrame", animation.y);
        values.SetFloat("_ElapsedTime", 0);
    }
    if (animationState) animationState->Start(0);
}

// An unknown name or a hidden sprite leaves the current clip as it is.
void Animator2D::PlayAnimation(const std::string& name) {
    if (!spriteRenderer || !spriteRenderer->Object().ActiveInHierarchy()) return;
    auto found = animations.find(name);
    if (found == animations.end()) return;
    SetCurrentAnimation(found->second, name);
    // Death holds its last frame: for frames 8 to 12 at 0.1 s, the range becomes 12 to 12 after
    // 0.4 s. The component's own object is tested as well, because the routine runs on it and not
    // on the sprite's object.
    if (name == "Die" && Object().ActiveInHierarchy()) {
        const float last = found->second.y;
        StartRoutine(DoAfter(GetCurrentAnimationLength(), [this, last] {
            SetCurrentAnimation(Vec2{last, last}, "Die");
        }));
    }
}

void Animator2D::PlayAnimationAndHide(const std::string& name) {
    auto found = animations.find(name);
    if (found == animations.end()) return;
    SetCurrentAnimation(found->second, name);
    StartRoutine(DoAfter(GetCurrentAnimationLength(), [this] {
        // Once the sprite's object is inactive, PlayAnimation and PlayOneAndThenPlay return early
        // until something activates it again.
        if (spriteRenderer) spriteRenderer->Object().SetActive(false);
    }));
}

void Animator2D::PlayOneAndThenPlay(const std::string& oneName, const std::string& thenName) {
    if (!spriteRenderer || !spriteRenderer->Object().ActiveInHierarchy()) return;
    auto one = animations.find(oneName);
    // Both names are checked before anything changes, so an unknown second clip does not leave the
    // first one without a successor.
    if (one == animations.end() || !animations.contains(thenName)) return;
    SetCurrentAnimation(one->second, oneName);
    StartRoutine(DoAfter(GetCurrentAnimationLength(), [this, thenName] {
        // Looked up again after the wait, since Setup clears and refills the map.
        auto then = animations.find(thenName);
        if (then != animations.end()) SetCurrentAnimation(then->second, thenName);
    }));
}

// The clip on screen plays on. The hold at the end of "Die" and a pending hide are dropped too, as
// they wait in the same kind of routine.
void Animator2D::StopThenAnimations() { StopAllRoutines(); }

// Frames 4 to 9 at 0.1 s give 0.5 s. The absolute value keeps the length positive for a range that
// runs backwards.
float Animator2D::GetCurrentAnimationLength() const {
    return timeByFrame * std::abs(currentAnimationStartEnd.y - currentAnimationStartEnd.x);
}

bool Animator2D::HasDieAnimacion() const { return animations.contains("Die"); }

// Waits on the game clock, looking once per frame, so the action comes at the first frame end at
// or after the duration. A duration of 0 does not wait at all.
Routine Animator2D::DoAfter(float duration, std::function<void()> action) {
    const float start = GameNow();
    while (GameNow() - start < duration) co_await EndOfFrame{};
    action();
}

void Animator2D::OnUnitDamaged(float life, float lifeDelta) {
    // Damage comes as a negative lifeDelta. Healing starts no effect, and neither does the blow
    // that brings life to 0.
    if (life == 0 || lifeDelta > 0 || !Object().ActiveInHierarchy()) return;
    StartDeformation();
    StartSuffering();
}

void Animator2D::StartDeformation() {
    // A hit during a squash does not start it over; the flash below is prolonged instead.
    if (deformationState && !deformationState->IsRunning) deformationState->Start(deformationDuration);
}

void Animator2D::StartSuffering() {
    if (!applyDamageColor || !damageState || (colorState && colorState->IsRunning())) return;
    // Restart sets back only Elapsed and does not repeat the start callback: a 0.2 s flash hit
    // again at 0.15 s lasts until about 0.35 s.
    if (damageState->IsRunning)
        damageState->Restart();
    else
        damageState->Start(damageColorTime);
}

void Animator2D::StartColor(Effect effect, Color color, float duration, float transitionSpeed) {
    // The flash has to end first: its stop callback turns the state colour white, which would
    // otherwise wipe out the effect's colour midway.
    if (damageState && damageState->IsRunning) damageState->Stop();
    if (colorState) colorState->Add(effect, color, duration, transitionSpeed);
}

void Animator2D::StopColor(Effect effect) {
    if (colorState) colorState->Stop(effect);
}

void Animator2D::StopColors() {
    if (colorState) colorState->StopAll();
}

// The stop callbacks bring deformation to 0 and the state colour to white, and StopAll returns to
// the base colour without a blend, so nothing stays on the dying sprite.
void Animator2D::StopEffectsOnDeath() {
    if (deformationState) deformationState->Stop();
    if (damageState) damageState->Stop();
    if (colorState) colorState->StopAll();
}

void Animator2D::SetBaseColor(Color color) {
    if (spriteRenderer) spriteRenderer->Values().SetColor("_BaseColor", color);
}

void Animator2D::SetStateColor(Color color, float duration) {
    if (!spriteRenderer) return;
    MaterialValues& values = spriteRenderer->Values();
    values.SetColor("_StateColor", color);
    values.SetFloat("_StateDuration", duration);
    // The time goes back to 0 together with the new colour, so the duration counts from now.
    values.SetFloat("_StateTime", 0);
}

void Animator2D::ResetStates() {
    if (!spriteRenderer) return;
    spriteRenderer->Values().SetFloat("_DeformationAspect", deformationAspect);
    spriteRenderer->Values().SetFloat("_Deformation", 0);
    SetStateColor(Color::White(), 1);
}

// Changes the length of waits begun after this; a DoAfter already running keeps the duration it
// was given.
void Animator2D::SetTimeByFrame(float value) {
    timeByFrame = value;
    if (spriteRenderer) spriteRenderer->Values().SetFloat("_FrameTime", value);
}

void Animator2D::SetScaleFactor(float value) {
    // Kept in the field as well, so that a value set before Start is the one Setup applies.
    scaleFactor = value;
    if (spriteRenderer) spriteRenderer->Object().SetLocalScale(Vec3{value, value, 1});
}

void Animator2D::SetApplyDamageColor(bool value) {
    SetStateColor(Color::White(), 1);
    applyDamageColor = value;
}

void Animator2D::SortByScreenHeight() {
    Camera* camera = Camera::Main();
    // Without a main camera the sprite keeps its last order.
    if (!setSpriteOrder || !spriteRenderer || !camera) return;
    spriteRenderer->order = OrderByScreenHeight(camera->WorldToScreen(Object().Position2D()).y, sortingOrderOffset);
}

void Animator2D::Face() {
    if (!mirrorable) return;
    // Each handle is checked once: every enemy faces every step.
    Character* character = CharacterRef.Get();
    CharacterInput* input = character ? character->Input() : nullptr;
    if (!input) return;
    SceneObject& o = mirrorParent && Object().Parent() ? *Object().Parent() : Object();
    // Reading the present scale first means that a branch which sets no direction, such as a
    // velocity of 0, keeps the way the unit faces.
    scale = o.LocalScale();
    // The absolute value takes off the present flip but keeps the size: -1.5 gives 1.5 for right
    // and -1.5 for left.
    const float right = std::abs(scale.x);
    if (IsPlayer) {
        const float mx = input->MoveVector().x;
        if (mx > 0) scale.x = right;
        if (mx < 0) scale.x = -right;
    } else if (input->Stopped()) {
        return;
    } else if (Body2D* body = mirrorBody.Get()) {
        const float vx = body->Velocity().x;
        if (vx > 0) scale.x = right;
        if (vx < 0) scale.x = -right;
    } else {
        // Without a body to read a velocity from, the enemy turns toward the player by comparing x
        // positions. The handle found here is kept for later steps.
        SceneObject* goal = target.Get();
        if (!goal) {
            if (Player* player = RunContext::PlayerOf(*this)) target = goal = &player->Object();
        }
        if (!goal) return;
        const float px = Object().Position().x;
        const float tx = goal->Position().x;
        if (px < tx + enemyMirrorXMin)
            scale.x = right;
        else if (px > tx - enemyMirrorXMin)
            scale.x = -right;
    }
    o.SetLocalScale(scale);
}

void Animator2D::Update() {
    SortByScreenHeight();
    Face();
    if (animationState) animationState->Update();
    if (deformationState) deformationState->Update();
    if (damageState) damageState->Update();
    // With no effect held, the queue settles on white and stops writing, which leaves the state
    // colour to the hit flash.
    if (colorState) colorState->Update();
}

}  // namespace Drovenix::Gameplay
