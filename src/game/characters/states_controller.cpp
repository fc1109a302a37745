/*
 * Shows damage flashes and timed colour effects by writing colours and times into a renderer's
 * material values. The free functions pick who shows an effect on a unit: its animator if it has
 * one, otherwise a StatesController among its children. Within the controller, damage events drive
 * damageState and StartColor feeds colorState, and both write the same state colour, so an effect
 * takes precedence over a flash. Setup creates the two states and Start calls it; until then the
 * handlers find them empty and do nothing.
 */
#include "game/characters/states_controller.h"

#include "engine/animation/rig_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"

namespace Drovenix::Gameplay {
MaterialValues* OwnMaterialValues(eng::Drawable* renderer) {
    // A null renderer passes through both casts as null, so callers need not test it first.
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) return &sprite->Values();
    if (auto* rig = dynamic_cast<eng::RigRenderer*>(renderer)) return &rig->Values();
    return nullptr;
}

namespace {
Animator2D* AnimatorOf(const Character& unit) {
    CharacterController* controller = unit.Controller();
    return controller ? controller->GetAnimator() : nullptr;
}
}  // namespace

void StartUnitColor(Character& unit, Effect effect, Color color, float duration, float transitionSpeed) {
    // The animator is reached through the unit's controller, so a unit without a controller also
    // falls to the child search. With neither found, the call does nothing.
    if (Animator2D* look = AnimatorOf(unit))
        look->StartColor(effect, color, duration, transitionSpeed);
    else if (StatesController* states = unit.Object().GetInChildren<StatesController>())
        states->StartColor(effect, color, duration, transitionSpeed);
}

void StopUnitColor(Character& unit, Effect effect) {
    if (Animator2D* look = AnimatorOf(unit))
        look->StopColor(effect);
    else if (StatesController* states = unit.Object().GetInChildren<StatesController>())
        states->StopColor(effect);
}
}  // namespace Drovenix::Gameplay

namespace Brackenspire::Gameplay::Animation {

namespace {
const bool registered = RegisterClasses<StatesController>();
}

void StatesController::Describe(Schema<StatesController>& schema) {
    schema.Field("materialRenderer", &StatesController::materialRenderer)
        .Field("character", &StatesController::character)
        .Field("damageColor", &StatesController::damageColor)
        .Field("damageColorTime", &StatesController::damageColorTime);
}

MaterialValues* StatesController::Values() const {
    return Drovenix::Gameplay::OwnMaterialValues(materialRenderer.Get());
}

void StatesController::Start() { Setup(); }

void StatesController::Setup() {
    SetStateColor(Color::White(), 1);
    // The flash sets the base colour to white before laying damageColor over it, copies its
    // running time into the material as it goes, and puts the state colour back to white at the
    // end.
    damageState.emplace(
        [this](State&) {
            SetBaseColor(Color::White());
            SetStateColor(damageColor, damageColorTime);
        },
        [this](State& state) {
            if (MaterialValues* values = Values()) values->quad.stateTime = state.RunningTime;
        },
        [this](State&) { SetStateColor(Color::White(), 1); });
    // An effect's colour goes to both the base and the state colour, whereas the flash tints only
    // the state colour.
    colorState.emplace(Color::White(), [this](Color c) {
        SetBaseColor(c);
        SetStateColor(c, 1);
    });
}

void StatesController::OnEnable() {
    // This event is raised for any character's death, which is why OnCharacterDie compares the
    // unit; the damage event belongs to one character.
    following += Drovenix::Gameplay::Character::OnCharacterDied.Subscribe(this, &StatesController::OnCharacterDie);
    // The unit must be set by now: one assigned later has its damage followed only from the next
    // enable.
    if (character)
        following += character->OnThisCharacterDamaged.Subscribe(this, &StatesController::OnCharacterDamaged);
}

void StatesController::OnDisable() { following.Clear(); }

void StatesController::Update() {
    if (damageState) damageState->Update();
    if (colorState) colorState->Update();
}

void StatesController::SetStateColor(Color color, float duration) {
    MaterialValues* values = Values();
    if (!values) return;
    values->SetColor("_StateColor", color);
    values->SetFloat("_StateDuration", duration);
    // The time goes back to zero with each new colour, so that its duration counts from the start.
    values->SetFloat("_StateTime", 0);
}

void StatesController::SetBaseColor(Color color) {
    if (MaterialValues* values = Values()) values->SetColor("_BaseColor", color);
}

void StatesController::StartColor(Effect effect, Color color, float duration, float transitionSpeed) {
    // The flash is stopped before the effect is queued, since both would otherwise write the state
    // colour.
    if (damageState && damageState->IsRunning) damageState->Stop();
    if (colorState) colorState->Add(effect, color, duration, transitionSpeed);
}

void StatesController::StopColor(Effect effect) {
    if (colorState) colorState->Stop(effect);
}

void StatesController::StopColors() {
    if (colorState) colorState->StopAll();
}

// A second blow within the flash lengthens it from now; the flash's own
// clock keeps counting from the first.
void StatesController::OnCharacterDamaged(float life, float lifeDelta) {
    // The delta is negative for a loss: life 30 with -5 can flash, life 35 with 5 cannot. A delta
    // of 0 is let through.
    if (life == 0 || lifeDelta > 0 || !Object().ActiveInHierarchy() || !damageState) return;
    // A blow during an effect is not kept for later; it simply shows no flash.
    if (colorState && colorState->IsRunning()) return;
    if (damageState->IsRunning)
        damageState->Restart();
    else
        damageState->Start(damageColorTime);
}

void StatesController::OnCharacterDie(Drovenix::Gameplay::Character& died) {
    if (&died != character.Get()) return;
    // Both states end here, so neither a flash nor an effect runs on after the unit's death.
    if (damageState) damageState->Stop();
    if (colorState) colorState->StopAll();
}

}  // namespace Brackenspire::Gameplay::Animation
