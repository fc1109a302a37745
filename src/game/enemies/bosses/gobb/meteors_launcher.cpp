/*
 * Times the volleys and places their shots. `Update` starts a volley once `shootTime` has run out,
 * `UseWeapon` plays the owner's clip and schedules one `Drop` for each shot, and each `Drop`
 * creates a shot, places it and sets it off.
 */
#include "game/enemies/bosses/gobb/meteors_launcher.h"

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/common/vectors.h"
#include "game/enemies/boss_zone.h"
#include "game/run/game_time.h"
#include "game/weapons/item_shots/straight_to_area_bullet.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MeteorsLauncher>();
}

void MeteorsLauncher::Describe(Schema<MeteorsLauncher>& schema) {
    schema.Base<ProjectileWeapon>()
        .Field("spawnAreaLimits", &MeteorsLauncher::spawnAreaLimits)
        .Field("height", &MeteorsLauncher::height)
        .Field("projectileDirection", &MeteorsLauncher::projectileDirection);
}

void MeteorsLauncher::Update() {
    if (Gameplay::GameNow() > lastShootTime + shootTime) UseWeapon(projectileCount);
}

void MeteorsLauncher::UseWeapon(int count) {
    Character* holder = Owner();
    Gameplay::CharacterController* controller = holder ? holder->Controller() : nullptr;
    if (Gameplay::Animator2D* figure = controller ? controller->GetAnimator() : nullptr)
        figure->PlayOneAndThenPlay("Attack", "Idle");
    // The first shot has no delay: with a count of 3 and a `burstTime` of 0.2 the delays are 0,
    // 0.2 and 0.4. The interval to the next volley runs from this call, not from the last drop, so
    // a long burst can overlap the next one.
    for (int i = 0; i < count; ++i) DelayedCall(this, burstTime * static_cast<float>(i), [this] { Drop(); });
    lastShootTime = Gameplay::GameNow();
}

// A shot that is not an area bullet is a mistake of the content: nothing falls.
void MeteorsLauncher::Drop() {
    // The class test is what makes the cast below valid.
    if (!projectile || !projectile->Is<StraightToAreaBullet>()) return;
    auto& meteor = static_cast<StraightToAreaBullet&>(Instantiate(*projectile, nullptr));
    Gameplay::BossZone* zone = Gameplay::BossZone::In(*this);
    const Vec3 centre = zone ? zone->Position() : Object().Position();
    const Vec3 at = centre + Vec3{Random::Range(-spawnAreaLimits.x, spawnAreaLimits.x),
                                  Random::Range(-spawnAreaLimits.y, spawnAreaLimits.y), 0};
    meteor.Object().SetPosition(at);
    meteor.SetupProjectile(this, Unit(projectileDirection), height);
}

}  // namespace Drovenix::Weapons
