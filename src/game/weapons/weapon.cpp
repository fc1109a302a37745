/*
 * Keeps a weapon's set of objectives up to date and supplies the aiming and ordering helpers that
 * concrete weapons build on. Trigger calls arrive from the targeting body, directly or through a
 * relay, and add or remove characters; a character's removal event can take them out as well once
 * TrackRemovals has subscribed. Adding through a trigger needs an owner with an inventory, because
 * the touched body is looked up there as a key. Firing is absent here, and several virtual methods
 * do nothing until a subclass overrides them.
 */
#include "game/weapons/weapon.h"

#include "game/weapons/machine_gun.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Weapon, WeaponOnTriggerReference>();
}  // namespace

void AreaAndPush::WriteTo(Weapon& weapon) const {
    if (Body2D* area = weapon.Trigger()) {
        area->Radius = regionRadius;
        // The place is local, so the area keeps following its parent; z is set to 0 whatever it
        // was.
        area->Object().SetLocalPosition(Vec3{regionPosition.x, regionPosition.y, 0});
    }
    // The push values are written even when the weapon has no targeting body.
    weapon.PushPower = pushPower;
    weapon.PushTime = pushTime;
}

float ItemsCooldownFactor(const Component& in) {
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(in);
    return stats ? stats->ItemsCooldownFactor : 1;
}

void Weapon::TriggerWeaponDamageEvent(WeaponType weapon, int value) {
    if (OnWeaponDamage.HasSubscribers()) OnWeaponDamage(weapon, value);
}

void Weapon::TriggerWeaponKilledCharacterEvent(WeaponType weapon, Character& character) {
    if (OnWeaponKillCharacter.HasSubscribers()) OnWeaponKillCharacter(weapon, character);
}

void Weapon::Describe(Schema<Weapon>& schema) {
    schema.Field("Name", &Weapon::Name)
        .Field("trigger", &Weapon::trigger)
        .Field("AttackTimeFactor", &Weapon::AttackTimeFactor)
        .Field("CanPush", &Weapon::CanPush)
        .Field("PushPower", &Weapon::PushPower)
        .Field("PushTime", &Weapon::PushTime)
        .Field("Progresion", &Weapon::progresion)
        .Field("level", &Weapon::level);
}

void Weapon::SetOwner(Character* value) { owner = value; }
void Weapon::IncreaseAttackDistance(float) {}

void Weapon::StretchTargetingArea(float factor) {
    if (!trigger) return;
    SceneObject& area = trigger->Object();
    Vec3 offset = area.LocalPosition();
    offset.x *= factor;
    area.SetLocalPosition(offset);
    trigger->Radius *= 2;
}
void Weapon::ApplyEffect(Character&) {}

void Weapon::AddObjective(Character& character) { objetives.Add(character); }

void Weapon::RemoveObjetive(Character& character) { objetives.Remove(character); }

// The subscription lives in removals, and resetting that member is what ends it.
void Weapon::TrackRemovals() { removals = Character::OnRemoveFromObjetives.Subscribe(this, &Weapon::RemoveObjetive); }

bool Weapon::OwnerIsEnemy() const { return Owner() && Owner()->IsEnemy(); }

void Weapon::TryAddObjective(Body2D& weaponTrigger, Character& character) {
    if (!character.Targeteable) return;
    Body2D* body = character.Body();
    // A character with its body missing or switched off is not gathered, even if the trigger call
    // still names it.
    if (!body || !body->Enabled()) return;
    Character* holder = Owner();
    if (!holder || !holder->WeaponsInventory) return;
    Weapon* keyed = holder->WeaponsInventory->WeaponUnder(weaponTrigger);
    if (!keyed || keyed->objetives.Contains(character)) return;
    AddObjective(character);
}

void Weapon::ExecuteEnterTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) {
    TryAddObjective(weaponTrigger, triggeredCharacter);
}

void Weapon::ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) {
    // A unit can change while it stays inside the area: one that stops being targetable is dropped
    // here, and one that was not targetable on entering is picked up by the call below once it is.
    if (!triggeredCharacter.Targeteable) {
        RemoveObjetive(triggeredCharacter);
        return;
    }
    TryAddObjective(weaponTrigger, triggeredCharacter);
}

// Leaving needs no checks of key or target state, so a unit that has since become untargetable or
// lost its body is removed too.
void Weapon::ExecuteExitTriggerAction(Body2D&, Character& triggeredCharacter) { RemoveObjetive(triggeredCharacter); }

void Weapon::TriggerShootEvent(float time) {
    if (OnMainWeaponShoot.HasSubscribers()) OnMainWeaponShoot(time);
}

void WeaponOnTriggerReference::Describe(Schema<WeaponOnTriggerReference>& schema) {
    // The relay's inherited target is described under the name weapon.
    schema.Field("weapon", &WeaponOnTriggerReference::target);
}

bool Weapon::FollowOwnerMovement(Vec3& direction, float reach, Vec2* velocity) {
    Character* holder = Owner();
    Body2D* body = holder ? holder->Body() : nullptr;
    if (!body) return false;
    const Vec2 v = body->Velocity();
    // The squared length is compared, which spares a root: a speed below 0.00001 counts as
    // standing. On this return, as on the one above, direction and velocity keep the caller's
    // earlier values.
    if (glm::dot(v, v) < 1e-10f) return false;
    if (velocity) *velocity = v;
    const Vec2 unit = Unit(v);
    direction = Vec3{unit.x, unit.y, 0};
    // With a velocity of (3, 4) the unit vector is (0.6, 0.8), so a reach of 2 puts the trigger at
    // (1.2, 1.6) from the weapon. The step is the same length at any walking speed.
    if (trigger) trigger->Object().SetPosition(Object().Position2D() + unit * reach);
    return true;
}

void Weapon::KeepInAimCone(Character& character, Vec2 aim, float halfAngle, Vec2& targetVector) {
    if (!character.Targeteable) {
        RemoveObjetive(character);
        return;
    }
    Body2D* body = character.Body();
    // Here the unit's membership and targetVector both stay as they were, so a caller must give
    // targetVector a usable value beforehand.
    if (!body || !body->Enabled()) return;
    const Vec2 difference = body->Object().Position2D() - Object().Position2D();
    targetVector = Unit(difference);
    // The edge belongs to the cone: with a halfAngle of 30, a unit 30 degrees off the aim is added
    // and one at 31 is removed.
    if (AngleBetween(aim, targetVector) <= halfAngle)
        AddObjective(character);
    else
        RemoveObjetive(character);
}

void SortNearestFirst(std::vector<Ref<Character>>& characters) {
    const auto distance = [](const Ref<Character>& character) {
        // Reads the distance stored on the body rather than measuring it, so the order is as fresh
        // as that value.
        const Body2D* body = character ? character->Body() : nullptr;
        return body ? body->distanceToPlayer : 0;
    };
    std::stable_sort(characters.begin(), characters.end(),
                     [&](const Ref<Character>& a, const Ref<Character>& b) { return distance(a) < distance(b); });
}

bool Spent(const Ref<Character>& character) {
    // The null test has to come first, since the other two reach through the Ref.
    return !character || !character->Object().ActiveInHierarchy() || character->Life() <= 0;
}

}  // namespace Drovenix::Weapons
