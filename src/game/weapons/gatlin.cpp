/*
 * Fires a bullet along ownerVector each time burstTime has passed, for as long as its holder
 * lives. Awake notes the template's size, Start the distance to keep, and Update follows the owner
 * before it shoots and turns the pivot.
 */
#include <glm/geometric.hpp>

#include "game/weapons/gatlin.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Gatlin>();
}

void Gatlin::Describe(Schema<Gatlin>& schema) {
    schema.Base<Weapon>()
        .Field("projectile", &Gatlin::projectile)
        .Field("bulletSpawnPoint", &Gatlin::bulletSpawnPoint)
        .Field("weaponPivot", &Gatlin::weaponPivot)
        .Field("burstTime", &Gatlin::burstTime)
        .Field("muzzleFlash", &Gatlin::muzzleFlash)
        .Field("shotAudio", &Gatlin::shotAudio);
}

void Gatlin::Awake() {
    if (!projectile) return;
    TakeShotSize(*projectile, scaleBase, radioBase);
}

void Gatlin::Start() {
    // Measured once; Update passes this same distance to FollowOwnerMovement.
    if (trigger) distanceToPlayer = glm::distance(trigger->Object().Position2D(), Object().Position2D());
    if (muzzleFlash) muzzleFlash->PlayAnimation("Shot");
}

void Gatlin::Update() {
    FollowOwnerMovement(playerDirection, distanceToPlayer, &ownerVector);
    Character* holder = Owner();
    if (!holder || holder->Life() <= 0) return;
    if (Gameplay::GameNow() > lastShootTime + burstTime) Shot();
    if (weaponPivot) {
        // A holder mirrored by a negative x scale mirrors the pivot too, so the direction is
        // negated: (-1, 0) becomes (1, 0).
        const float side = holder->Object().LocalScale().x >= 0 ? 1.0f : -1.0f;
        weaponPivot->SetRight(Vec2{playerDirection.x, playerDirection.y} * side);
    }
}

void Gatlin::Shot() {
    const float now = Gameplay::GameNow();
    TriggerShootEvent(now);
    if (projectile) {
        SceneObject* spawn = bulletSpawnPoint.Get();
        const Vec3 at = spawn ? spawn->Position() : Object().Position();
        Projectile& bullet = Instantiate(*projectile, nullptr);
        // Sized from the template's measures taken in Awake, not from an earlier bullet, so
        // ProjectileScale does not build up from shot to shot.
        SizeShot(bullet, scaleBase, radioBase, ProjectileScale);
        bullet.Object().SetPosition(at);
        bullet.SetupProjectile(this, ownerVector);
        if (shotAudio) shotAudio->PlayOneShot(shotAudio->ClipName());
    }
    // Set even without a projectile, so the cooldown runs on regardless.
    lastShootTime = now;
}

void Gatlin::IncreaseAttackDistance(float factor) { StretchTargetingArea(factor); }

}  // namespace Drovenix::Weapons
