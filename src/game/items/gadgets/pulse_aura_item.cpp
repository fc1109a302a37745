/*
 * Runs auras that alternate between an on phase and an off phase on the game clock. LateUpdate is
 * the state machine: it ends a pulse when its time is up and calls SwitchOn when the pause is
 * over, while trigger contacts arrive through Touch, which the subclasses fill in. Awake must take
 * the base sizes before any resize, since Resize and the transistor handler do nothing until woken
 * is set.
 */
#include "game/items/gadgets/pulse_aura_item.h"

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/items/item_hit.h"
#include "game/items/item_sounds.h"
#include "game/power_ups/gear_power_ups.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
// EnergyPulse and SystemError each have a static event of their own, so the same sound name is
// added once for each.
const bool sounds0 = ItemSounds::Add(EnergyPulse::OnEnergyPulse, "EnergyPulse");
const bool sounds1 = ItemSounds::Add(SystemError::OnEnergyPulse, "EnergyPulse");
const bool sounds2 = ItemSounds::Add(LostInTheWoods::OnLost, "LostInTheWoods");
const bool registered = RegisterClasses<EnergyPulse, SystemError, LostInTheWoods>();
const auto registeredTable = RegisterClass<SOEnergyPulseProgression>("SOEnergyPulseProgression");
}  // namespace

void PulseAura::Describe(Schema<PulseAura>& schema) {
    schema.Base<Item>()
        .Field("trigger", &PulseAura::trigger)
        .Field("effect", &PulseAura::effect)
        .Field("animator", &PulseAura::animator)
        .Field("enabledTime", &PulseAura::enabledTime)
        .Field("disabledTime", &PulseAura::disabledTime)
        .Field("SizeFactor", &PulseAura::SizeFactor);
}

void EnergyPulseRow::Describe(Schema<EnergyPulseRow>& schema) {
    schema.Field("Damage", &EnergyPulseRow::Damage)
        .Field("DisabledTime", &EnergyPulseRow::DisabledTime)
        .Field("SizeFactor", &EnergyPulseRow::SizeFactor);
}
void EnergyPulse::Describe(Schema<EnergyPulse>& schema) {
    schema.Base<PulseAura>().Field("progression", &EnergyPulse::progression).Field("damage", &EnergyPulse::damage);
}
void SystemError::Describe(Schema<SystemError>& schema) {
    schema.Base<PulseAura>()
        .Field("basicAndAlphaKillProb", &SystemError::basicAndAlphaKillProb)
        .Field("eliteAndBossesDamageProb", &SystemError::eliteAndBossesDamageProb)
        .Field("eliteDamagePercent", &SystemError::eliteDamagePercent)
        .Field("bossDamagePercent", &SystemError::bossDamagePercent);
}

void PulseAura::Awake() {
    // The sizes are taken here, before any factor is applied, so that later resizes start from the
    // template's size and do not compound.
    size.Take(animator.Get(), trigger.Get());
    woken = true;
    if (animator) animator->Setup();
    // A pulse stays where it rang out while the owner moves on.
    Object().SetParent(nullptr);
}

void EnergyPulse::Awake() {
    // The base Awake has to come first: it sets woken, without which the Resize below would return
    // at once.
    PulseAura::Awake();
    Resize();
    lastDisabledTime = -disabledTime;
}

void PulseAura::OnEnable() {
    // The subscription lasts while the aura is enabled; OnDisable drops it, so a disabled aura
    // hears no upgrades.
    transistorWatch = PowerUps::Transistor::OnTransistorUgraded.Subscribe(this, &PulseAura::OnTransistorUpgraded);
}
void PulseAura::OnDisable() { transistorWatch.Reset(); }

void PulseAura::Start() {
    const float before = TransistorScale;
    ReadTransistorScale();
    if (TransistorScale != before) Resize();
    // The animation's length replaces the enabledTime set in the template, which matters just for
    // an aura without an animator.
    if (animator) enabledTime = animator->GetCurrentAnimationLength();
}

void EnergyPulse::Start() {
    PulseAura::Start();
    if (effect) effect->SetActive(false);
}

void PulseAura::Resize() {
    if (!woken) return;
    // The factors multiply: a SizeFactor of 1.5 and a TransistorScale of 1.2 hand over 1.8.
    size.Give(animator.Get(), trigger.Get(), SizeFactor * TransistorScale);
}

void PulseAura::OnTransistorUpgraded(float scale) {
    // LostInTheWoods has an empty Awake, so its woken stays false and upgrades never change its
    // size.
    if (!woken) return;
    size.Give(animator.Get(), trigger.Get(), SizeFactor * scale);
}

void PulseAura::LateUpdate() {
    const float now = Gameplay::GameNow();
    // An enabledTime of 1 with a LifeTimeFactor of 1.5 ends a pulse begun at 10 on the first frame
    // past 11.5. Because active starts true and lastEnabledTime starts at 0, the first change an
    // aura makes is to switch off. The else below keeps both changes out of one frame, so even a
    // disabledTime of 0 leaves a gap.
    if (active && now > lastEnabledTime + enabledTime * LifeTimeFactor) {
        active = false;
        if (trigger) Gameplay::CharacterRemover::DisableBody(*trigger);
        if (effect) effect->SetActive(false);
        lastDisabledTime = now;
    } else if (!active && AttackDue(lastDisabledTime, disabledTime)) {
        SwitchOn(now);
    }
}

void PulseAura::SwitchOn(float now) {
    active = true;
    // The ring moves before its trigger is enabled, so it does not come on at the spot of the
    // previous pulse. Without an owner it rings where it is.
    if (Character* source = Owner()) Object().SetPosition(source->Object().Position());
    lastEnabledTime = now;
    if (trigger) trigger->SetEnabled(true);
    if (effect) effect->SetActive(true);
    if (animator) animator->PlayAnimation("Default");
    // A unit rolled during the last pulse may be rolled again in this one. SystemError fills this
    // set; EnergyPulse never consults it.
    damageBlockedUnits.Clear();
    RaisePulseEvent();
}

void LostInTheWoods::Describe(Schema<LostInTheWoods>& schema) { schema.Base<PulseAura>(); }

// It stays where it is, and its effect shows with its resting animation.
void LostInTheWoods::SwitchOn(float now) {
    // The blocked units need no clearing here, because this class's Touch is empty and adds none.
    active = true;
    if (OnLost.HasSubscribers()) OnLost();
    lastEnabledTime = now;
    if (trigger) trigger->SetEnabled(true);
    if (effect) effect->SetActive(true);
    if (animator) animator->PlayAnimation("Idle");
}

void PulseAura::ExecuteEnterTriggerAction(Body2D&, Character& character) { Touch(character); }

void PulseAura::PushIfAble(Character& character) {
    if (CanPush) character.PushCharacter(PushTime, PushPower);
}

void EnergyPulse::ApplyRow(const Row& row) {
    damage = row.Damage;
    disabledTime = row.DisabledTime;
    SizeFactor = row.SizeFactor;
    Resize();
}

void EnergyPulse::Touch(Character& character) {
    ItemSource source;
    source.Set(this);
    ApplyItemHit(character, damage, source);
}

void SystemError::Touch(Character& character) {
    // Add fails for a unit already in the set, so leaving and re-entering the ring within one
    // pulse gives no second roll.
    if (!damageBlockedUnits.Add(character)) return;
    // This reference goes empty if the hit below destroys the character, which is how the push at
    // the end knows to leave it out.
    Ref<Character> alive = character;
    const float roll = Random::Value();
    const Gameplay::Stat* life = character.GetStat(Gameplay::Stat::StatType::life);
    // A character without a life stat gets a maximum of 0, so no hit is applied, though it can
    // still be pushed.
    const float maximum = life ? life->MaxValue() : 0;
    float totalDamage = 0;
    // Bosses are tested before elites, so a unit that is both takes the boss share. At a maximum
    // life of 200, the default shares take 20 from a boss or semi-boss and 100 from an elite.
    if (character.IsBoss() || character.IsSemiBoss()) {
        if (roll < eliteAndBossesDamageProb) totalDamage = maximum * bossDamagePercent;
    } else if (character.IsElite()) {
        if (roll < eliteAndBossesDamageProb) totalDamage = maximum * eliteDamagePercent;
    } else if (roll < basicAndAlphaKillProb) {
        totalDamage = maximum;
    }
    if (totalDamage > 0) {
        Gameplay::ApplyHit(character, Gameplay::Hit::FromItem(Name, -totalDamage));
    }
    if (alive) PushIfAble(character);
}

}  // namespace Drovenix::Items
