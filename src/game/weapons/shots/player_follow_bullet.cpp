/*
 * Chases the run's player until its time is up or a contact spends it. SetupProjectile starts the
 * clock and notes the weapon's type, Update re-aims each frame, and the contact handler picks the
 * damage rule by whether the unit is an enemy.
 */
#include "game/weapons/shots/player_follow_bullet.h"

#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<PlayerFollowBullet>();
}

void PlayerFollowBullet::Describe(Schema<PlayerFollowBullet>& schema) {
    schema.Base<Projectile>()
        .Field("maxTime", &PlayerFollowBullet::maxTime)
        .Field("destroyOnCollison", &PlayerFollowBullet::destroyOnCollison);
}

void PlayerFollowBullet::SetupProjectile(Weapon* firing, Vec2) {
    startTime = Gameplay::GameNow();
    weapon = firing;
    // Stored now so that later hits on non-enemies can carry the type without asking the weapon
    // again.
    weaponType = firing ? firing->Name : Brackenspire::WeaponType::NotNeeded;
}

// Without a player it keeps the step it last took, and still ends on time.
void PlayerFollowBullet::Update() {
    // Started at 10 with maxTime 4, the shot ends on the first frame after 14.
    if (Gameplay::GameNow() > startTime + maxTime) {
        forDestroy = true;
        return;
    }
    const float dt = Gameplay::GameDelta();
    if (const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this)) {
        const Vec3 to = player->Object().Position() - Object().Position();
        direction = Unit(Vec2{to.x, to.y});
        if (Body2D* body = trigger.Get()) {
            body->SetVelocity(direction * speed * dt);
            body->movableTrigger = true;
        }
    }
    if (rotationSpeed > 0 && visuals) {
        SceneObject& look = visuals->Object();
        // Only the picture spins, so the chase direction is unaffected. A rotationSpeed of 2 with
        // dt 0.02 adds 4 per frame.
        look.SetLocalRotation(look.LocalRotation() + rotationSpeed * dt * 100);
    }
}

void PlayerFollowBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (character.IsEnemy())
        finalDamage = HitEnemy(character, false);
    else
        Gameplay::ApplyHit(character,
                           Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage), weaponType).On(statType));
    // The impact is announced on each contact, even when destroyOnCollison is off and the shot
    // flies on.
    TriggerProjectileImpact(projectileName);
    forDestroy = destroyOnCollison;
}

}  // namespace Drovenix::Weapons
