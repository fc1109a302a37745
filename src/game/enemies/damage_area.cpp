#include <glm/geometric.hpp>

#include "game/enemies/damage_area.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/items/item.h"
#include "game/weapons/damage_area_generator.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<DamageArea>("DamageArea");
}

void DamageArea::Describe(Schema<DamageArea>& schema) {
    schema.Field("Type", &DamageArea::Type)
        .Field("duration", &DamageArea::duration)
        .Field("statType", &DamageArea::statType)
        .Field("isPercentage", &DamageArea::isPercentage)
        .Field("damage", &DamageArea::damage)
        .Field("damageApplyTime", &DamageArea::damageApplyTime)
        .Field("trigger", &DamageArea::trigger)
        .Field("audioName", &DamageArea::audioName)
        .Field("scaleAtStartNoAnimator", &DamageArea::scaleAtStartNoAnimator)
        .Field("scaleAtStartTime", &DamageArea::scaleAtStartTime)
        .Field("destroyWithWeapon", &DamageArea::destroyWithWeapon)
        .Field("animator", &DamageArea::animator)
        .Field("translationSpeed", &DamageArea::translationSpeed)
        .Field("animationScale", &DamageArea::animationScale)
        .Field("animationSpeed", &DamageArea::animationSpeed)
        .Field("rotationVisuals", &DamageArea::rotationVisuals)
        .Field("rotationSpeed", &DamageArea::rotationSpeed)
        .Field("infectationEffect", &DamageArea::infectationEffect);
}

Weapons::DamageAreaGenerator* DamageArea::Generator() const {
    return dynamic_cast<Weapons::DamageAreaGenerator*>(generator.Get());
}

void DamageArea::SetAnimator(Animator2D* value) { animator = value; }

void DamageArea::Setup(Vec3 target, Weapons::DamageAreaGenerator* source) {
    generator = source;
    const Vec3 difference = target - Object().Position();
    const float length = glm::length(difference);
    direction = length > 1e-5f ? difference / length : Vec3{0, 0, 0};
    if (destroyWithWeapon && source) source->OnAreaGeneratorDisabled.Add(this, &DamageArea::HandleGeneratorDisabled);
}

void DamageArea::HandleGeneratorDisabled() {
    if (auto* source = Generator()) source->OnAreaGeneratorDisabled.Remove(this, &DamageArea::HandleGeneratorDisabled);
    CharacterRemover::DestroyObject(Object());
}

// The ticks, lifetime and kind rules come with the areas themselves; the
// base keeps who is inside.
void DamageArea::ExecuteEnterTriggerAction(Body2D&, Character& triggeredCharacter) {
    if (triggeredCharacters.Add(triggeredCharacter)) ++triggeredCharacter.AreaCount[Type];
}

void DamageArea::ExecuteTriggerAction(Body2D&, Character&) {}

void DamageArea::ExecuteExitTriggerAction(Body2D&, Character& triggeredCharacter) {
    if (triggeredCharacters.Remove(triggeredCharacter)) --triggeredCharacter.AreaCount[Type];
}

}  // namespace Drovenix::Gameplay
