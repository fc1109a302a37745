/*
 * Fires bursts at the nearest units held in its aim, drawing on an energy store that refills once
 * it runs out. Update checks the cooldown and calls UseWeapon, which schedules one Fire per
 * projectile; Fire spends energy and starts Refill when none is left. `charging` links these
 * steps: it blocks new bursts and energy pickups until Refill clears it. Energy loot comes from
 * kills reported through an event and returns through OnLaserLootTake.
 */
#include <glm/geometric.hpp>

#include "game/weapons/laser_pistol.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/routine.h"
#include "game/characters/character.h"
#include "game/common/vectors.h"
#include "game/loot/loot_object.h"
#include "game/run/game_time.h"
#include "game/weapons/shots/outlaw_bullet.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<LaserPistol>();
const auto registeredTable = RegisterClass<SOLaserPistolProgression>("SOLaserPistolProgression");
}  // namespace

void LaserPistolRow::Describe(Schema<LaserPistolRow>& schema) {
    schema.Field("Damage", &LaserPistolRow::Damage)
        .Field("ShootTime", &LaserPistolRow::ShootTime)
        .Field("BulletSpeed", &LaserPistolRow::BulletSpeed)
        .Field("ProjectileCount", &LaserPistolRow::ProjectileCount)
        .Field("ShootAngle", &LaserPistolRow::ShootAngle)
        .Field("TotalEnergy", &LaserPistolRow::TotalEnergy)
        .Field("EnergyByShot", &LaserPistolRow::EnergyByShot)
        .Field("EnergyChargeTime", &LaserPistolRow::EnergyChargeTime)
        .Field("LootChance", &LaserPistolRow::LootChance);
}

void LaserPistol::Describe(Schema<LaserPistol>& schema) {
    schema.Base<AimedGun>()
        .Field("progression", &LaserPistol::progression)
        .Field("playerOriented", &LaserPistol::playerOriented)
        .Field("totalEnergy", &LaserPistol::totalEnergy)
        .Field("energyByShot", &LaserPistol::energyByShot)
        .Field("energyChargeTime", &LaserPistol::energyChargeTime)
        .Field("lootChance", &LaserPistol::lootChance)
        .Field("energyLoot", &LaserPistol::energyLoot)
        .Field("shotAudio", &LaserPistol::shotAudio);
}

void LaserPistol::SetLevel(int value) {
    const auto* stats = StoreLevel(progression, value, level);
    // Without a row, or on an inactive pistol, the present stats stay as they are.
    if (!stats || !Object().ActiveInHierarchy()) return;
    const auto& row = *stats;
    ApplyShotRow(row);
    projectileCount = row.ProjectileCount;
    // A larger cell takes effect at the next refill.
    totalEnergy = row.TotalEnergy;
    energyByShot = row.EnergyByShot;
    energyChargeTime = row.EnergyChargeTime;
    lootChance = row.LootChance;
}

void LaserPistol::Awake() {
    // The pistol starts with a full store. The prefab's size is recorded here as the base that
    // Fire scales from.
    currentEnergy = totalEnergy;
    if (projectile) TakeShotSize(*projectile, scaleBase, radioBase);
}

void LaserPistol::OnEnable() {
    AimedGun::OnEnable();
    subscriptions += Weapon::OnWeaponKillCharacter.Subscribe(this, &LaserPistol::OnKilledCharacter);
    subscriptions += Loot::LootLaserEnergy::OnLaserLootTake.Subscribe(this, &LaserPistol::OnLaserLootTake);
    // Disabling abandons a running recharge; without a fresh one the pistol
    // would never fire again.
    if (charging) Recharge();
}

void LaserPistol::OnDisable() {
    AimedGun::OnDisable();
    subscriptions.Clear();
    // Drops the running Refill but leaves `charging` set, which is how OnEnable knows to start the
    // wait again, at its full length.
    StopAllRoutines();
}

void LaserPistol::Start() {
    AimedGun::Start();
    disabledObjetives.clear();
    OnLaserEquiped(*this);
}

void LaserPistol::OnDestroy() { OnLaserUnequiped(*this); }

void LaserPistol::Update() {
    FollowOwnerMovement(playerDirection, distanceToPlayer, &ownerVector);
    Character* holder = Owner();
    // A pistol without a living holder neither shoots nor turns its pivot.
    if (!holder || holder->Life() <= 0) return;
    const float cooldown = shootTime * AttackTimeFactor;
    if (Gameplay::GameNow() > lastShootTime + cooldown) {
        const float factor = holder->IsEnemy() ? 1 : ItemsCooldownFactor(*this);
        TriggerShootEvent(cooldown * factor);
        UseWeapon(ProjectilesAdded + projectileCount);
    }
    if (weaponPivot) {
        // A holder with a negative x scale is mirrored, so the pivot's axis is reversed to match:
        // an aim of (-1, 0) is then set as (1, 0).
        const float side = holder->Object().LocalScale().x >= 0 ? 1.0f : -1.0f;
        const Vec2 aim = Unit(ownerVector);
        weaponPivot->SetRight(aim * side);
    }
}

void LaserPistol::UseWeapon(int count) {
    // Returns before lastShootTime moves, so if the cooldown has run out meanwhile, the next burst
    // leaves as soon as the refill is done.
    if (charging) return;
    const int held = static_cast<int>(objetives.Size());
    noTargetProjectiles = count - held;
    // Sorting works on a copy, which leaves the order of `objetives` itself untouched.
    orderedObjetives.assign(objetives.begin(), objetives.end());
    SortNearestFirst(orderedObjetives);
    const int targeted = std::min(count, held);
    for (int k = 0; k < targeted; ++k) {
        const Ref<Character>& target = orderedObjetives[static_cast<std::size_t>(k)];
        if (!target || !target->Object().ActiveInHierarchy()) {
            // An inactive unit uses up its place in the burst without a shot. It is only noted
            // here and removed from `objetives` after the loops.
            disabledObjetives.push_back(target);
            continue;
        }
        Ref<Body2D> body = target->Body();
        // The body is held as a reference and tested when the delay ends, so a target destroyed in
        // between costs its shot but no energy.
        DelayedCall(this, burstTime * k, [this, body] {
            if (body) Fire(body.Get());
        });
    }
    // Projectiles beyond the number of units go out untargeted and continue the same rhythm: with
    // a count of 5 and 3 units held, these are shots 3 and 4, delayed by 3 and 4 burst times.
    for (int i = held; i < count; ++i) DelayedCall(this, burstTime * i, [this] { Fire(nullptr); });
    for (const auto& gone : disabledObjetives) objetives.RemoveId(gone.Id());
    disabledObjetives.clear();
    // The cooldown counts from the start of the burst, not from its last delayed shot.
    lastShootTime = Gameplay::GameNow();
}

void LaserPistol::Fire(Body2D* target) {
    if (!projectile) return;
    SceneObject* spawn = bulletSpawnPoint.Get();
    const Vec3 at = spawn ? spawn->Position() : Object().Position();
    Projectile& shot = Instantiate(*projectile, nullptr);
    // A StraightBullet is sized from the recorded base values and an OutlawBullet scales itself;
    // other projectiles keep their own size.
    if (dynamic_cast<StraightBullet*>(&shot))
        SizeShot(shot, scaleBase, radioBase, ProjectileScale);
    else if (auto* bolt = dynamic_cast<OutlawBullet*>(&shot))
        bolt->SetScale(ProjectileScale);
    // Placed before setup, since a projectile may work out its path from where it stands.
    shot.Object().SetPosition(at);
    if (target)
        shot.SetupProjectile(this, *target);
    else
        shot.SetupProjectile(this, ownerVector);
    if (shotAudio) shotAudio->PlayOneShot(shotAudio->ClipName());
    currentEnergy -= energyByShot;
    OnLaserShoot(currentEnergy, totalEnergy);
    // With 10 energy and 4 per shot the store goes to 6, 2 and -2, and the third shot starts the
    // recharge. Shots of the burst still waiting go on firing, and the `charging` test keeps them
    // from starting a second one.
    if (currentEnergy <= 0 && !charging) {
        charging = true;
        OnLaserEmpty(energyChargeTime);
        Recharge();
    }
}

void LaserPistol::Recharge() { StartRoutine(Refill()); }

Routine LaserPistol::Refill() {
    co_await Gameplay::WaitForGameTime(energyChargeTime);
    charging = false;
    // Reads totalEnergy after the wait, so a level gained during the recharge already counts.
    currentEnergy = totalEnergy;
}

void LaserPistol::OnKilledCharacter(WeaponType weapon, Character& character) {
    // The event reports kills by weapon type, not by pistol, so other weapons' kills are filtered
    // out here.
    if (weapon != WeaponType::LaserPistol && weapon != WeaponType::Outlaw) return;
    // A lootChance of 0 never drops anything, and 0.2 drops in about one kill out of five.
    if (!(Random::Value() < lootChance) || !energyLoot) return;
    Instantiate(*energyLoot, character.Object().Position() + Vec3{0, -1, 0}, nullptr);
}

void LaserPistol::OnLaserLootTake(int amount) {
    // A pickup during a recharge adds nothing, as Refill will overwrite the store with the full
    // amount anyway.
    if (charging) return;
    // Capped at the full store: 8 held plus 5 taken gives 10 when totalEnergy is 10.
    currentEnergy = std::min(totalEnergy, currentEnergy + amount);
    OnLaserCharged(currentEnergy, totalEnergy);
}

void LaserPistol::ExecuteTriggerAction(Body2D&, Character& character) {
    KeepInAimCone(character, Vec2{playerDirection.x, playerDirection.y}, shootAngle, targetVector);
}

}  // namespace Drovenix::Weapons
