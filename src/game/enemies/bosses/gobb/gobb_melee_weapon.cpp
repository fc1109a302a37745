/*
 * Delivers a melee blow on request. Attack starts the owner's clip and schedules the effect and
 * then Blow, which sends a shot towards the player and hurts the characters in `objetives`.
 * Separately, Update can swing the trigger area round to the side the owner is heading for.
 */
#include "game/enemies/bosses/gobb/gobb_melee_weapon.h"

#include <glm/geometric.hpp>

#include <vector>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<GobbMeleeWeapon>();
}  // namespace

void GobbMeleeWeapon::Describe(Schema<GobbMeleeWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("projectile", &GobbMeleeWeapon::projectile)
        .Field("damage", &GobbMeleeWeapon::damage)
        .Field("statType", &GobbMeleeWeapon::statType)
        .Field("attackDelay", &GobbMeleeWeapon::attackDelay)
        .Field("attackOffset", &GobbMeleeWeapon::attackOffset)
        .Field("playerOriented", &GobbMeleeWeapon::playerOriented)
        .Field("animator", &GobbMeleeWeapon::animator)
        .Field("animationDelay", &GobbMeleeWeapon::animationDelay)
        .Field("characterAttackAnimation", &GobbMeleeWeapon::characterAttackAnimation);
}

// The area keeps its distance from the owner, on the side it moves to.
void GobbMeleeWeapon::Update() {
    const Body2D* moving = owner ? owner->Body() : nullptr;
    Body2D* area = trigger.Get();
    if (!playerOriented || !moving || !area) return;
    const Vec2 velocity = moving->Velocity();
    // A nearly still owner has no usable heading, so the area stays where it last was. The limit
    // is on squared speed, about 0.00001 units a second.
    if (glm::dot(velocity, velocity) < 9.9999994e-11f) return;
    const Vec2 heading = Unit(velocity);
    // The present distance is reused as the radius: an area 2 units away with the owner moving
    // along (0, 3) ends up at an offset of (0, 2). Its z is kept.
    const float distance = glm::distance(area->Object().Position2D(), Object().Position2D());
    const Vec2 at = Object().Position2D() + heading * distance;
    area->Object().SetPosition(Vec3{at.x, at.y, area->Object().Position().z});
}

void GobbMeleeWeapon::Attack() {
    Gameplay::CharacterController* controller = owner ? owner->Controller() : nullptr;
    // The clip playing at the time of the call is the one returned to afterwards.
    if (Gameplay::Animator2D* body = controller ? controller->GetAnimator() : nullptr)
        body->PlayOneAndThenPlay(characterAttackAnimation, body->CurrentAnimationName());
    // Both delays count from the call, not from each other: with the defaults the effect starts at
    // 0.2 seconds and the blow lands at 0.5.
    DelayedCall(this, animationDelay, [this] {
        if (animator) animator->PlayOneAndThenPlay("Attack", "Idle");
    });
    DelayedCall(this, attackDelay, [this] { Blow(); });
}

// The shot flies whether or not anyone is in reach; only those inside when
// the blow lands are hurt.
void GobbMeleeWeapon::Blow() {
    const Vec3 from = attackOffset ? attackOffset->Position() : Object().Position();
    if (projectile)
        EnemyWeapons::Shoot(*projectile, from).SetupProjectile(nullptr, EnemyWeapons::DirectionToPlayer(from));
    // Any other stat type ends the blow here, with the shot already sent but nobody in the area
    // hurt.
    if (statType != Gameplay::Stat::StatType::life) return;
    // Hits are applied from a copy, since a hit may kill a character and so change `objetives`
    // during the loop. The check on each entry skips those already gone.
    std::vector<Ref<Character>> inside(objetives.begin(), objetives.end());
    for (const Ref<Character>& character : inside)
        if (character) Gameplay::ApplyHit(*character, Gameplay::Hit::Of(EnemyHitDamage(damage)));
}

}  // namespace Drovenix::Weapons
