/*
 * Fires volleys of projectiles on a cooldown, for a generic launcher and for the nut launcher.
 * Update moves the targeting area ahead of the owner, checks the cooldown, raises the shoot event
 * and calls UseWeapon, which queues one delayed call per shot, burstTime apart. The generic
 * launcher gives each shot its own objective and fires only when it has some; the nut launcher
 * aims a whole volley at one shared target and falls back to the last direction of movement. Both
 * drop spent objectives as they fire, and both take their numbers from level rows through
 * ApplyLauncherLevel.
 */
#include "game/weapons/projectile_weapon.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered =
    RegisterClasses<ProjectileWeapon, NutLauncher, SOProjectileWeaponProgression, SONutLauncherProgression>();

std::vector<Ref<Character>> NearestFirst(const RefSet<Character>& objetives) {
    // Sorts a copy, so the set of objectives itself is left alone.
    std::vector<Ref<Character>> ordered(objetives.begin(), objetives.end());
    SortNearestFirst(ordered);
    return ordered;
}

}  // namespace

void LauncherLevelStats::Describe(Schema<LauncherLevelStats>& schema) {
    schema.Field("Damage", &LauncherLevelStats::Damage)
        .Field("ShootTime", &LauncherLevelStats::ShootTime)
        .Field("BulletSpeed", &LauncherLevelStats::BulletSpeed)
        .Field("RegionRadius", &LauncherLevelStats::areaAndPush, &AreaAndPush::regionRadius)
        .Field("RegionPosition", &LauncherLevelStats::areaAndPush, &AreaAndPush::regionPosition)
        .Field("ProjectileCount", &LauncherLevelStats::ProjectileCount)
        .Field("PushPower", &LauncherLevelStats::areaAndPush, &AreaAndPush::pushPower)
        .Field("PushTime", &LauncherLevelStats::areaAndPush, &AreaAndPush::pushTime);
}

void SOProjectileWeaponProgression::Describe(Schema<SOProjectileWeaponProgression>& schema) {
    schema.Field("Stats", &SOProjectileWeaponProgression::Stats);
}

void SONutLauncherProgression::Describe(Schema<SONutLauncherProgression>& schema) {
    schema.Field("Stats", &SONutLauncherProgression::Stats);
}

int ApplyLauncherLevel(Weapon& weapon, const std::vector<LauncherLevelStats>* rows, int value, Projectile* shot,
                       float& shootTime, int& projectileCount) {
    // Has to come before the clamp: without rows the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (!rows || rows->empty()) return 0;
    // With five rows, 9 becomes 4 and -3 becomes 0.
    const int level = std::clamp(value, 0, static_cast<int>(rows->size()) - 1);
    // The level is still returned for an inactive weapon, so the caller remembers it although none
    // of the row's values were written.
    if (!weapon.Object().ActiveInHierarchy()) return level;
    const LauncherLevelStats& row = (*rows)[static_cast<std::size_t>(level)];
    // Damage and speed go into the template, so they reach shots created from now on, not those
    // already flying.
    if (shot) {
        shot->damage = row.Damage;
        shot->speed = row.BulletSpeed;
    }
    shootTime = row.ShootTime;
    projectileCount = row.ProjectileCount;
    row.areaAndPush.WriteTo(weapon);
    return level;
}

// What both launchers share.

void VolleyLauncher::Describe(Schema<VolleyLauncher>& schema) { schema.Base<ShotWeapon>(); }

void VolleyLauncher::Awake() {
    // Takes the template's own size once, as the base that later shots are scaled from. Without a
    // template the base stays at scale 1 and radius 0.
    if (!projectile) return;
    TakeShotSize(*projectile, scaleBase, radioBase);
}

void VolleyLauncher::ApplyLevel(const std::vector<LauncherLevelStats>* rows, int value) {
    // The template may be null here; the cooldown, the volley size and the area are then still
    // written.
    level = ApplyLauncherLevel(*this, rows, value, projectile.Get(), shootTime, projectileCount);
}

// The generic launcher.

void ProjectileWeapon::Describe(Schema<ProjectileWeapon>& schema) {
    schema.Base<VolleyLauncher>()
        .Field("playerOriented", &ProjectileWeapon::playerOriented)
        .Field("progression", &ProjectileWeapon::progression)
        .Field("hasVisuals", &ProjectileWeapon::hasVisuals)
        .Field("animator", &ProjectileWeapon::animator)
        .Field("weapon", &ProjectileWeapon::weapon)
        .Field("shotAudio", &ProjectileWeapon::shotAudio);
}

void ProjectileWeapon::SetLevel(int value) { ApplyLevel(progression ? &progression->Stats : nullptr, value); }

void ProjectileWeapon::Start() {
    if (OwnerIsEnemy()) StopTrackingRemovals();
    // Measured once and used for every later move of the area, so the trigger's starting place in
    // the scene decides how far ahead it runs.
    if (trigger) distanceToPlayer = glm::distance(trigger->Object().Position(), Object().Position());
    disabledObjetives.Clear();
}

void ProjectileWeapon::Update() {
    Character* holder = Owner();
    Body2D* body = holder ? holder->Body() : nullptr;
    if (playerOriented && body) {
        const Vec2 v = body->Velocity();
        if (glm::dot(v, v) >= 1e-10f) {
            const Vec2 unit = Unit(v);
            playerDirection = Vec3{unit.x, unit.y, 0};
            if (trigger) trigger->Object().SetPosition(Object().Position2D() + unit * distanceToPlayer);
        }
    }
    const float now = Gameplay::GameNow();
    if (!objetives.Empty() && holder && holder->Life() > 0) {
        const float factor = OwnerIsEnemy() ? 1 : ItemsCooldownFactor(*this);
        // With shootTime 1, AttackTimeFactor 0.9 and an item factor of 0.5, a volley is due every
        // 0.45 game seconds. An enemy owner skips the item factor.
        const float cooldown = shootTime * AttackTimeFactor * factor;
        if (now > lastShootTime + cooldown) {
            TriggerShootEvent(cooldown);
            UseWeapon(ProjectilesAdded + projectileCount);
        }
    } else if (hasVisuals && weapon && now > lastShootTime + shootTime) {
        // With nothing to shoot at, or no living owner, the weapon keeps its last aim until a
        // plain shootTime has passed since the last volley, then turns back to 0.
        weapon->SetLocalRotation(0);
    }
}

void ProjectileWeapon::OrderObjetives() { orderedObjetives = NearestFirst(objetives); }

void ProjectileWeapon::UseWeapon(int count) {
    // An objective gets at most one shot per volley: a count of 5 with 2 objectives gives 2 shots.
    // Returning below 1 leaves lastShootTime alone, so no cooldown starts.
    const int shots = std::min(count, static_cast<int>(objetives.Size()));
    if (shots < 1) return;
    OrderObjetives();
    for (int i = 0; i < shots; ++i) {
        const Ref<Character>& aimed = orderedObjetives[static_cast<std::size_t>(i)];
        // A spent objective uses up its place in the volley: if the second of three is spent, two
        // shots are fired, still at delays 0 and 2 * burstTime. The code after this check follows
        // aimed without testing it again.
        if (Spent(aimed)) {
            if (aimed) disabledObjetives.Add(*aimed);
            continue;
        }
        // Held as a Ref because the body may vanish before its turn in the burst comes; that shot
        // is then never created.
        Ref<Body2D> body = aimed->Body();
        DelayedCall(this, burstTime * i, [this, body] {
            if (!body) return;
            if (Projectile* shot = CreateShot()) shot->SetupProjectile(this, *body);
        });
        if (hasVisuals) {
            if (animator) animator->PlayOneAndThenPlay("shoot", "idle");
            if (weapon) {
                // An owner with negative x scale is mirrored, so the direction is negated to
                // match.
                const float side = Owner() && Owner()->Object().LocalScale().x < 0 ? -1.0f : 1.0f;
                weapon->SetRight(Unit(aimed->Object().Position2D() - weapon->Position2D()) * side);
            }
        }
    }
    // Removal waits until the volley is queued; disabledObjetives collects the spent ones until
    // then.
    for (const Ref<Character>& gone : disabledObjetives) objetives.RemoveId(gone.Id());
    disabledObjetives.Clear();
    // The cooldown runs from the moment the volley is queued, not from its last shot.
    lastShootTime = Gameplay::GameNow();
}

Projectile* ProjectileWeapon::CreateShot() {
    if (!projectile) return nullptr;
    Projectile& shot = Instantiate(*projectile, nullptr);
    // Enemy shots keep the template's size; ProjectileScale acts on the player's side only.
    if (!OwnerIsEnemy()) {
        SizeShot(shot, scaleBase, radioBase, ProjectileScale);
    }
    shot.Object().SetPosition(Object().Position());
    if (shotAudio) shotAudio->PlayOneShot(shotAudio->ClipName());
    return &shot;
}

// The nut launcher.

void NutLauncher::Describe(Schema<NutLauncher>& schema) {
    schema.Base<VolleyLauncher>()
        .Field("progression", &NutLauncher::progression)
        .Field("bulletSpawnPoint", &NutLauncher::bulletSpawnPoint)
        .Field("weaponPivot", &NutLauncher::weaponPivot)
        .Field("shotAudio", &NutLauncher::shotAudio);
}

void NutLauncher::SetLevel(int value) { ApplyLevel(progression ? &progression->Stats : nullptr, value); }

void NutLauncher::Start() {
    if (OwnerIsEnemy()) StopTrackingRemovals();
    if (trigger) distanceToPlayer = glm::distance(trigger->Object().Position2D(), Object().Position2D());
    disabledObjetives.Clear();
}

float NutLauncher::Cooldown() const {
    return shootTime * AttackTimeFactor * pasiveAttackTimeFactor * ItemsCooldownFactor(*this);
}

void NutLauncher::Update() {
    Character* holder = Owner();
    if (Body2D* body = holder ? holder->Body() : nullptr) {
        const Vec2 v = body->Velocity();
        if (glm::dot(v, v) >= 1e-10f) {
            // Kept while the owner stands still, so a volley without a target follows the last
            // movement.
            playerDirection = Unit(v);
            if (trigger) {
                const Vec2 at = Object().Position2D() + playerDirection * distanceToPlayer;
                trigger->Object().SetPosition(Vec3{at.x, at.y, 0});
            }
        }
    }
    // Objectives are not asked for here, only a living owner, so nuts fly even with nobody near.
    if (!holder || holder->Life() <= 0) return;
    const float cooldown = Cooldown();
    if (Gameplay::GameNow() > lastShootTime + cooldown) {
        TriggerShootEvent(cooldown);
        UseWeapon(ProjectilesAdded + projectileCount);
    }
}

void NutLauncher::UseWeapon(int count) {
    const std::vector<Ref<Character>> ordered = NearestFirst(objetives);
    const auto nearest = std::find_if(ordered.begin(), ordered.end(), [](const auto& c) { return !Spent(c); });
    // One target for the whole volley, kept in a member that Fire reads when each nut's turn
    // comes. If the body is gone by then, the remaining nuts take the direction of movement.
    target = nearest == ordered.end() ? nullptr : (*nearest)->Body();
    for (int i = 0; i < count; ++i) {
        // Only the first count objectives are checked for being spent, and unlike in the generic
        // launcher a spent one costs no shot: a nut is queued for every i.
        if (i < static_cast<int>(ordered.size()) && Spent(ordered[static_cast<std::size_t>(i)]))
            if (const Ref<Character>& gone = ordered[static_cast<std::size_t>(i)]) disabledObjetives.Add(*gone);
        DelayedCall(this, burstTime * i, [this] { Fire(); });
    }
    for (const Ref<Character>& gone : disabledObjetives) objetives.RemoveId(gone.Id());
    disabledObjetives.Clear();
    lastShootTime = Gameplay::GameNow();
}

void NutLauncher::Fire() {
    // Tested at firing time, since the call was queued up to a whole burst earlier.
    if (!projectile) return;
    Projectile& nut = Instantiate(*projectile, nullptr);
    SizeShot(nut, scaleBase, radioBase, ProjectileScale);
    SceneObject* spawn = bulletSpawnPoint.Get();
    nut.Object().SetPosition(spawn ? spawn->Position() : Object().Position());
    Vec2 heading = playerDirection;
    if (Body2D* aimed = target.Get()) {
        nut.SetupProjectile(this, *aimed);
        // Reads the direction back from the nut, so this must come after SetupProjectile for the
        // pivot to point the way the nut was turned.
        heading = nut.Object().Right();
    } else {
        nut.SetupProjectile(this, playerDirection);
    }
    if (weaponPivot) {
        const float side = Owner() && Owner()->Object().LocalScale().x < 0 ? -1.0f : 1.0f;
        weaponPivot->SetRight(heading * side);
    }
    if (shotAudio) shotAudio->PlayOneShot(shotAudio->ClipName());
}

void NutLauncher::IncreaseAttackDistance(float factor) {
    if (!trigger) return;
    trigger->Radius *= factor;
    // Radius and distance grow together, so the area keeps its shape relative to the owner: radius
    // 5 at distance 4 with a factor of 1.2 becomes 6 at 4.8. Update uses the new distance at the
    // next move, and repeated calls multiply.
    distanceToPlayer *= factor;
}

}  // namespace Drovenix::Weapons
