/*
 * Bursts from a magazine go to the nearest targets first, and spare bullets fly along the owner's
 * movement. Update refreshes the direction and, when CanShot agrees, calls Shot, which schedules
 * one delayed Fire per bullet and a closing call that reloads an empty magazine. The magazine
 * count ties these together: it caps the burst, Fire lowers it bullet by bullet, and the refill in
 * Reload lets CanShot pass again.
 */
#include <glm/geometric.hpp>

#include "game/weapons/machine_gun.h"

#include <algorithm>
#include <cmath>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MachineGun>();
const auto registeredTable = RegisterClass<SOMachineGunProgression>("SOMachineGunProgression");
}  // namespace

void MachineGunRow::Describe(Schema<MachineGunRow>& schema) {
    schema.Field("Damage", &MachineGunRow::Damage)
        .Field("BulletSpeed", &MachineGunRow::BulletSpeed)
        .Field("ReloadTime", &MachineGunRow::ReloadTime)
        .Field("ShootTime", &MachineGunRow::ShootTime)
        .Field("ShootAngle", &MachineGunRow::ShootAngle)
        .Field("ProjectileCount", &MachineGunRow::ProjectileCount)
        .Field("MagazineCapacity", &MachineGunRow::MagazineCapacity)
        .Field("MagazineScale", &MachineGunRow::MagazineScale)
        .Field("BulletStart", &MachineGunRow::BulletStart)
        .Field("BulletSpace", &MachineGunRow::BulletSpace);
}

void MachineGun::Describe(Schema<MachineGun>& schema) {
    schema.Base<AimedGun>()
        .Field("progression", &MachineGun::progression)
        .Field("reloadTime", &MachineGun::reloadTime)
        .Field("magazineCapacity", &MachineGun::magazineCapacity)
        .Field("playerOriented", &MachineGun::playerOriented)
        .Field("muzzleFlash", &MachineGun::muzzleFlash);
}

float AngleBetween(Vec2 from, Vec2 to) {
    const float root = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // A zero vector has no direction, and dividing by its length would fail.
    if (root < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. For (1,
    // 0) and (0, 2) it is 0 / 2, so 90 degrees.
    return std::acos(std::clamp(glm::dot(from, to) / root, -1.0f, 1.0f)) * 57.29578f;
}

void MachineGun::SetLevel(int value) {
    const auto* stats = StoreLevel(progression, value, level);
    if (!stats) return;
    const auto& row = *stats;
    ApplyShotRow(row);
    reloadTime = row.ReloadTime;
    projectileCount = row.ProjectileCount;
    // Rounds already loaded stay as they are; a new capacity counts from the next refill.
    magazineCapacity = row.MagazineCapacity;
    magazineScale = row.MagazineScale;
    bulletStart = row.BulletStart;
    bulletSpace = row.BulletSpace;
}

void MachineGun::Awake() {
    if (projectile) TakeShotSize(*projectile, scaleBase, radioBase);
    magazine = magazineCapacity;
    OnMachineGunMagazineUpdated(magazine);
}

void MachineGun::Start() {
    AimedGun::Start();
    // Awake has already sent this count; sending it again reaches listeners that subscribed in
    // between.
    OnMachineGunMagazineUpdated(magazine);
    TriggerShootEvent(0);
}

void MachineGun::Update() {
    FollowOwnerMovement(playerDirection, distanceToPlayer, &ownerVector);
    Character* holder = Owner();
    if (!holder || holder->Life() <= 0) return;
    // The burst is capped by what is loaded: with 3 rounds left, 1 added and 4 configured
    // projectiles it fires 3.
    if (CanShot()) Shot(std::min(magazine, ProjectilesAdded + projectileCount));
    if (weaponPivot) {
        const float side = holder->Object().LocalScale().x >= 0 ? 1.0f : -1.0f;
        weaponPivot->SetRight(Vec2{playerDirection.x, playerDirection.y} * side);
    }
}

bool MachineGun::CanShot() const {
    // The magazine test also holds fire during a reload, since the count stays below 1 until the
    // refill.
    return magazine >= 1 && Gameplay::GameNow() > lastShootTime + shootTime * AttackTimeFactor * pasiveAttackTimeFactor;
}

void MachineGun::PlayFlash(const char* name) {
    if (muzzleFlash) muzzleFlash->PlayAnimation(name);
}

void MachineGun::Shot(int count) {
    PlayFlash("Shot");
    // Gone or inactive targets are gathered here and removed after the loop, so that `objetives`
    // does not change while it is being walked.
    std::vector<Ref<Character>> dropped;
    orderedObjetives.clear();
    for (const auto& target : objetives) {
        if (target && target->Object().ActiveInHierarchy())
            orderedObjetives.push_back(target);
        else
            dropped.push_back(target);
    }
    SortNearestFirst(orderedObjetives);
    // With a count of 5 and 3 targets, bullets 0 to 2 are aimed and 2 go straight, leaving at 3
    // and 4 times burstTime.
    noTargetProjectiles = std::max(0, count - static_cast<int>(orderedObjetives.size()));
    const int targeted = std::min(count, static_cast<int>(orderedObjetives.size()));
    for (int k = 0; k < targeted; ++k) {
        // The reference is resolved only when the bullet leaves; if it is empty by then, Fire
        // sends the bullet along the movement.
        Ref<Body2D> body = orderedObjetives[static_cast<std::size_t>(k)]->Body();
        DelayedCall(this, burstTime * k, [this, body] { Fire(body.Get()); });
    }
    for (int j = 0; j < noTargetProjectiles; ++j)
        DelayedCall(this, burstTime * (targeted + j), [this] { Fire(nullptr); });
    for (const auto& gone : dropped) objetives.RemoveId(gone.Id());
    // The cooldown runs from the start of the burst, not from its last bullet.
    lastShootTime = Gameplay::GameNow();
    // One slot past the last bullet plus a frame, so the magazine has been lowered before it is
    // tested: three bullets 0.1 apart leave at 0, 0.1 and 0.2, and this comes after 0.3.
    const double end = Runtime::DeltaTime() + burstTime * (targeted + noTargetProjectiles);
    DelayedCall(this, end, [this] {
        PlayFlash("Idle");
        if (magazine < 1) {
            magazine = 0;
            Reload();
        }
    });
}

void MachineGun::Fire(Body2D* target) {
    if (!projectile) return;
    SceneObject* spawn = bulletSpawnPoint.Get();
    const Vec3 at = spawn ? spawn->Position() : Object().Position();
    Projectile& bullet = Instantiate(*projectile, nullptr);
    SizeShot(bullet, scaleBase, radioBase, ProjectileScale);
    bullet.Object().SetPosition(at);
    // A bullet without a target takes the movement as it is now, so a turn during the burst bends
    // the later shots.
    if (target)
        bullet.SetupProjectile(this, *target);
    else
        bullet.SetupProjectile(this, ownerVector);
    --magazine;
    TriggerShootEvent(0);
    OnMachineGunMagazineUpdated(magazine);
}

void MachineGun::Reload() {
    TriggerShootEvent(reloadTime * ItemsCooldownFactor(*this));
    DelayedCall(this, reloadTime, [this] {
        magazine = magazineCapacity;
        OnMachineGunMagazineUpdated(magazine);
    });
}

void MachineGun::IncreaseAttackDistance(float factor) { StretchTargetingArea(factor); }

void MachineGun::ExecuteTriggerAction(Body2D&, Character& character) {
    KeepInAimCone(character, Vec2{playerDirection.x, playerDirection.y}, shootAngle, targetVector);
}

}  // namespace Drovenix::Weapons
