/*
 * Applies a repeated effect to the characters standing in an area. The enter and exit callbacks
 * keep the list of those inside in step with each character's `AreaCount` for this kind; `Update`
 * moves and ends the area and, when a tick is due, runs `ApplyTick` over the list. `ApplyTick`
 * uses the count to split damage or to hold back other effects, so the count must rise once per
 * entry and fall once per `Release`. The owning item has to be set before `Start`, which reads its
 * lifetime factor.
 */
#include <glm/geometric.hpp>

#include "game/enemies/damage_area.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/common/vectors.h"
#include "game/items/item.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_area_generator.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/infectator.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<DamageArea>();

using WeaponType = Brackenspire::WeaponType;

}  // namespace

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
    // `generator` is held as a base weapon and cast back here; the result is null while none is
    // set.
    return dynamic_cast<Weapons::DamageAreaGenerator*>(generator.Get());
}

void DamageArea::SetAnimator(Animator2D* value) { animator = value; }

void DamageArea::Setup(Items::Item& owner) { item = &owner; }

// The heading is taken once from the area's present position, so place the area before calling
// this. A target that moves later does not bend the path.
void DamageArea::Setup(Vec3 target) { direction = Unit(target - Object().Position()); }

void DamageArea::Setup(Vec3 target, Weapons::DamageAreaGenerator* source) {
    Setup(target);
    generator = source;
    if (destroyWithWeapon && source)
        generatorGone = source->OnAreaGeneratorDisabled.Subscribe(this, &DamageArea::HandleGeneratorDisabled);
}

void DamageArea::HandleGeneratorDisabled() {
    // Unsubscribing first keeps a second disabling of the generator from asking for the same
    // destruction again.
    generatorGone.Reset();
    CharacterRemover::DestroyObject(Object());
}

void DamageArea::Start() {
    const float now = GameNow();
    startTime = now;
    // Backdated by one interval so the first tick needs no wait: starting at 10 with 0.5 stores
    // 9.5, and a tick is due as soon as the clock passes 10.
    lastDamageTime = now - damageApplyTime;
    lastTransformScale = Object().LocalScale();
    if (OnDamageAreaCreated.HasSubscribers()) OnDamageAreaCreated(*this, audioName);
    lifeTimeFactor = item ? item->LifeTimeFactor : 1;
    if (scaleAtStartNoAnimator) {
        Object().SetLocalScale(0);
        ScaleTo(Object(), lastTransformScale, scaleAtStartTime);
    }
    // A squared length below 1e-10 means no pulse. Otherwise the starting scale is put back first,
    // because the block above may have set it to 0, and the scale then swings to `animationScale`
    // and back without end.
    if (glm::dot(animationScale, animationScale) >= 1e-10f) {
        Object().SetLocalScale(lastTransformScale);
        ScaleTo(Object(), animationScale, animationSpeed).SetLoops(-1, LoopType::Yoyo);
    }
    // A short infection area lasts as long as its explosion clip. This includes a duration of 0,
    // which would otherwise mean no end by time.
    if (Type == AreaType::Infectation && duration <= 0.5f && animator) {
        animator->PlayAnimation("Explosion");
        duration = animator->GetCurrentAnimationLength();
    }
}

void DamageArea::OnEnable() {
    listening += CharacterRemover::OnCharacterRemoved.Subscribe(this, &DamageArea::HandleCharacterPooled);
}

// The body system may still report the exit of those listed here; `Release`
// makes sure each leaving is counted once, and speed comes back either way.
void DamageArea::OnDisable() {
    listening.Clear();
    generatorGone.Reset();
    // `Release` removes entries from the set, so the loop walks a copy.
    std::vector<Ref<Character>> inside(triggeredCharacters.begin(), triggeredCharacters.end());
    for (const Ref<Character>& character : inside)
        if (character && Release(*character)) RestoreSpeed(*character);
    triggeredCharacters.Clear();
}

// A unit handed back to the pool comes back elsewhere as another enemy.
void DamageArea::HandleCharacterPooled(CharacterController& controller) {
    if (Character* character = controller.GetCharacter()) Release(*character);
}

void DamageArea::Update() {
    const float now = GameNow();
    // The item's factor stretches the life: 4 seconds at a factor of 1.5 end once 6 have passed.
    if (duration > 0 && now > startTime + duration * lifeTimeFactor) CharacterRemover::DestroyObject(Object());
    if (translationSpeed != 0) Object().SetPosition(Object().Position() + direction * translationSpeed * GameDelta());
    if (rotationSpeed != 0 && rotationVisuals)
        rotationVisuals->SetLocalRotation(rotationVisuals->LocalRotation() + rotationSpeed * GameDelta());
    // `lastDamageTime` stays put while nobody is inside, so someone who enters after an idle
    // interval is hit at the next `Update` instead of waiting a full interval.
    if (triggeredCharacters.Empty()) return;
    if (!(now > lastDamageTime + damageApplyTime)) return;
    // Taking the present time rather than adding the interval means missed ticks are not made up.
    // With 0.5, a last tick at 10 and a frame at 11.2, one tick runs and the next waits until
    // after 11.7.
    lastDamageTime = now;
    // A hit can kill a character and so change the set during the loop, hence the copy.
    std::vector<Ref<Character>> inside(triggeredCharacters.begin(), triggeredCharacters.end());
    for (const Ref<Character>& character : inside)
        if (character) ApplyTick(*character);
}

void DamageArea::ApplyTick(Character& character) {
    const auto found = character.AreaCount.find(Type);
    const int overlaps = found == character.AreaCount.end() ? 1 : found->second;
    // A count can be 0 when this is called for a character already released; the floor of 1 keeps
    // the divisions below defined.
    const float sharedBy = static_cast<float>(std::max(overlaps, 1));
    const Weapons::RunTerms terms = Weapons::RunTerms::Of(*this);
    const float punch = PowerUps::Punchout::DamageBonusPercent;
    const float d = damage;
    // An item destroyed by a death before this tick no longer reports or pushes.
    Items::Item* owner = item.Get();
    if (statType == Stat::StatType::life) {
        if (Type == AreaType::Healing) {
            const Stat* life = character.GetStat(Stat::StatType::life);
            // As a percentage, `damage` is a fraction of maximum life: 0.1 on a maximum of 200
            // heals 20. Healing is not divided among overlapping areas.
            ApplyHit(character, Hit::Of(isPercentage && life ? d * life->MaxValue() : d).On(statType));
            if (OnHealedByArea.HasSubscribers()) OnHealedByArea(d);
            return;
        }
        if (!character.IsEnemy()) {
            const float divisor = Type == AreaType::Infectation ? 1 : sharedBy;
            ApplyHit(character,
                     Hit::Of(Weapons::EnemyHitDamage(Weapons::RunTerms::Of(*this), d) / divisor).On(statType));
            return;
        }
        // Negative values take life away. With damage 10, a damage bonus of 1, a player bonus of
        // 0.2 and both factors at 1 the value is -12; two overlapping areas of the same strength
        // deal -6 each, as much together as one alone. Infection areas skip this sharing.
        float value = (-d * terms.damageBonus - d * terms.playerBonus) * terms.playerFactor * punch;
        if (Type != AreaType::Infectation) value /= sharedBy;
        Hit hit = owner ? Hit::FromItem(owner->Name, value) : Hit::Of(value);
        const bool pushes = Type == AreaType::Infectation && owner && owner->CanPush;
        ApplyHit(character,
                 hit.On(statType).Pushing(pushes, owner ? owner->PushTime : 0, owner ? owner->PushPower : 0));
        return;
    }
    if (overlaps != 1) return;
    if (Type != AreaType::SlowArea) {
        ApplyHit(character, Hit::Of(-d).On(statType));
        return;
    }
    // The factor is assigned, not multiplied, so repeated ticks with 0.6 leave it at 0.6 instead
    // of compounding. Bosses keep their speed.
    if (CharacterInput* input = character.Input(); input && !character.IsBoss()) input->SpeedFactor = d;
}

void DamageArea::ExecuteEnterTriggerAction(Body2D&, Character& triggeredCharacter) {
    // The count rises only for a newcomer, which pairs it with the single decrement in `Release`.
    if (triggeredCharacters.Add(triggeredCharacter)) ++triggeredCharacter.AreaCount[Type];
    // An infection area passes its weapon's poison to those not yet infected.
    if (Type != AreaType::Infectation || !infectationEffect) return;
    // An unset weapon, or one that does not infect, fails the cast and passes nothing on.
    auto* infecting = dynamic_cast<Weapons::Infectator*>(weapon.Get());
    if (!infecting) return;
    const Weapons::RunTerms terms = Weapons::RunTerms::Of(*this);
    const float amount =
        (terms.playerBonus + damage * terms.damageBonus) * terms.playerFactor * PowerUps::Punchout::DamageBonusPercent;
    Weapons::Infect(*infectationEffect, infecting, triggeredCharacter, amount, infecting->InfectationTime(), false);
}

// Staying inside needs no work here, since `Update` ticks the listed characters on its own
// interval.
void DamageArea::ExecuteTriggerAction(Body2D&, Character&) {}

void DamageArea::ExecuteExitTriggerAction(Body2D&, Character& triggeredCharacter) {
    if (Release(triggeredCharacter)) RestoreSpeed(triggeredCharacter);
}

bool DamageArea::Release(Character& character) {
    // A character no longer listed was already counted out, for instance by `OnDisable` before a
    // late exit report. The false result also stops the callers from restoring its speed twice.
    if (!triggeredCharacters.Remove(character)) return false;
    const auto found = character.AreaCount.find(Type);
    if (found != character.AreaCount.end() && found->second > 0) --found->second;
    return true;
}

void DamageArea::RestoreSpeed(Character& character) const {
    if (statType != Stat::StatType::speed) return;
    const auto found = character.AreaCount.find(Type);
    // Reads the count after `Release` has lowered it, so the order of the two calls matters. On
    // leaving one of two overlapping areas the count is 1 and the speed stays changed; on leaving
    // the second it is 0 and the speed comes back.
    if (found != character.AreaCount.end() && found->second > 0) return;
    const Stat* speed = character.GetStat(Stat::StatType::speed);
    if (!speed) return;
    if (CharacterInput* input = character.Input(); input && !character.IsBoss()) input->SpeedFactor = 1;
    ApplyHit(character, Hit::Speed(speed->MaxValue()));
}

}  // namespace Drovenix::Gameplay
