#pragma once

#include <vector>

#include "game/characters/movement/body2d.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/ref_set.h"
#include "game/data/records/gear_types.h"
#include "game/weapons/so_weapon_progression.h"
#include "game/weapons/trigger_relay.h"

namespace Drovenix::Weapons {

using Brackenspire::WeaponType;
using Gameplay::Body2D;
using Gameplay::Character;

/// Base of every weapon of the player, the enemies and the bosses. It
/// belongs to one character, gathers the characters its targeting body
/// touches as its objectives, and carries the timing and push values that
/// its shots read. Firing is the subclass's business.
class Weapon : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<Weapon>& schema);

    /// Seconds of the cooldown that a volley starts; 0 when ready.
    Event<float> OnMainWeaponShoot;
    /// A blow of the weapon as it dealt it, before the critical hit,
    /// truncated towards zero; raised by `ApplyHit`.
    static inline Event<WeaponType, int> OnWeaponDamage;
    /// The blow that started a unit's death; raised by `ApplyHit`.
    static inline Event<WeaponType, Character&> OnWeaponKillCharacter;
    /// Each raises its event only when someone listens.
    static void TriggerWeaponDamageEvent(WeaponType weapon, int value);
    static void TriggerWeaponKilledCharacterEvent(WeaponType weapon, Character& character);

    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* value);
    Body2D* Trigger() const { return trigger.Get(); }
    void SetTrigger(Body2D* value) { trigger = value; }
    virtual SOWeaponProgression* Progresion() const { return progresion; }
    virtual void SetProgresion(SOWeaponProgression* value) { progresion = value; }
    float PasiveAttackTimeFactor() const { return pasiveAttackTimeFactor; }
    void SetPasiveAttackTimeFactor(float value) { pasiveAttackTimeFactor = value; }
    virtual int Level() const { return level; }
    virtual void SetLevel(int value) { level = value; }
    virtual void IncreaseAttackDistance(float factor);
    /// A contact weapon's hit on a unit its owner's body bumped into; others ignore it.
    virtual void ApplyEffect(Character& character);
    /// A contact weapon's bite on a stat that belongs to no unit (the
    /// beacon's life), at most once per its interval; true when it bit.
    /// Other weapons ignore it and return false.
    virtual bool ApplyToStat(Gameplay::Stat&) { return false; }

    void AddObjective(Character& character);
    void RemoveObjetive(Character& character);
    const RefSet<Character>& Objetives() const { return objetives; }

    void ExecuteEnterTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;
    /// Every weapon keeps this leaving rule.
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) final;

    void TriggerShootEvent(float time);

    WeaponType Name = WeaponType::NotNeeded;
    float AttackTimeFactor = 1;
    bool CanPush = false;
    float PushPower = 2;
    float PushTime = 0.5f;  ///< Seconds.

protected:
    /// A disabled weapon no longer hears of units taken off the field (see `TrackRemovals`).
    void OnDisable() override { StopTrackingRemovals(); }
    /// The entering rule: a targetable, enabled unit, under a key this
    /// weapon's owner holds a weapon for, not yet among its objectives.
    void TryAddObjective(Body2D& weaponTrigger, Character& character);
    /// The aiming rule of the guns that fire along the movement: a unit stays
    /// an objective while it lies within `halfAngle` degrees of `aim`. Leaves
    /// the unit's direction in `targetVector`.
    void KeepInAimCone(Character& character, Vec2 aim, float halfAngle, Vec2& targetVector);
    /// While the owner walks, turns `direction` to its heading, stores the
    /// walk's velocity in `velocity` when given, and holds the targeting
    /// trigger `reach` ahead of the weapon; false while the owner stands.
    bool FollowOwnerMovement(Vec3& direction, float reach, Vec2* velocity = nullptr);
    /// The reach rule of the guns whose targeting area sits ahead of them:
    /// the area's offset along x is multiplied by `factor` and its radius
    /// doubles on every call, whatever the factor.
    void StretchTargetingArea(float factor);
    /// A unit taken off the field (see `Character::OnRemoveFromObjetives`)
    /// leaves this weapon's objectives too, from here until `StopTrackingRemovals`
    /// or the weapon is disabled.
    void TrackRemovals();
    void StopTrackingRemovals() { removals.Reset(); }
    bool OwnerIsEnemy() const;

    Ref<Character> owner;
    Ref<Body2D> trigger;
    SOWeaponProgression* progresion = nullptr;
    float pasiveAttackTimeFactor = 1;
    RefSet<Character> objetives;
    RefSet<Character> newObjetives;
    int level = 0;
    Subscription removals;
};

/// The columns a level of the region melee weapons and of the launchers
/// shares: where the weapon's targeting area lies (`RegionRadius`,
/// `RegionPosition`) and how its blows shove (`PushPower`, `PushTime`).
struct AreaAndPush {
    float regionRadius = 1;
    Vec2 regionPosition{0, 0};
    float pushPower = 2;
    float pushTime = 0.5f;  ///< Seconds.

    /// Sets the radius and place of the weapon's targeting body, when it has
    /// one, and the weapon's push.
    void WriteTo(Weapon& weapon) const;
};

/// The factor on the cooldowns of the player's side of the run `in` plays
/// in; 1 outside a run.
float ItemsCooldownFactor(const Component& in);

/// Sits on a weapon's targeting body when that is another object than the weapon's.
class WeaponOnTriggerReference final : public Gameplay::TriggerRelayOf<Weapon> {
public:
    static void Describe(Schema<WeaponOnTriggerReference>& schema);
};

/// Orders units by their distance to the player, nearest first; equal distances
/// keep their order, and a unit gone or without a body counts as at the player.
void SortNearestFirst(std::vector<Ref<Character>>& characters);

/// A unit no longer worth a shot: gone, switched off or dead.
bool Spent(const Ref<Character>& character);

}  // namespace Drovenix::Weapons
