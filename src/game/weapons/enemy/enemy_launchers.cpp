/*
 * Provides three launchers that clone a projectile template, place the clone at the weapon and set
 * it up. The two throwing launchers go through ShotOf, which insists on a particular kind of shot,
 * and act at once. The triple launcher accepts any projectile and splits the work: UseWeapon
 * starts the animation and a delay, and Fire then picks targets and makes the fan. Each UseWeapon
 * stamps lastShootTime itself.
 */
#include "game/weapons/enemy/enemy_launchers.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/item_shots/arcing_shots.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MultipleBounceToAreaLauncher, ParableProjectileWeapon, TripleBulletLauncher>();

// Positive degrees turn counter-clockwise and the length is kept: (1, 0) turned by 90 becomes (0,
// 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

template <class Shot>
Shot* ShotOf(const Ref<Projectile>& model, const SceneObject& launcher) {
    const Vec3 at = launcher.Position();
    if (!model) return nullptr;
    Projectile& made = Instantiate(*model, nullptr);
    made.Object().SetPosition(at);
    // The kind is tested on the clone, so a mismatch has to destroy it or a shot that was never
    // set up would stay in the scene. A null model returns null without logging.
    auto* shot = dynamic_cast<Shot*>(&made);
    if (!shot) {
        LogError("The shot of " + launcher.Path() + " is not of the kind its launcher throws");
        eng::Destroy(made.Object());
    }
    return shot;
}
}  // namespace

void MultipleBounceToAreaLauncher::Describe(Schema<MultipleBounceToAreaLauncher>& schema) {
    schema.Base<ProjectileWeapon>().Field("bounceCount", &MultipleBounceToAreaLauncher::bounceCount);
}

void MultipleBounceToAreaLauncher::UseWeapon(int count) {
    // This stops on a negative count or an empty reach, where the size less one is -1. The cast to
    // int matters, since an unsigned 0 - 1 would wrap to a huge number. Leaving here does not
    // restart the cooldown.
    if (std::min(count, static_cast<int>(objetives.Size()) - 1) < 0) return;
    const Vec3 at = Object().Position();
    if (auto* shot = ShotOf<MultipleBounceToArea>(projectile, Object())) {
        const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
        // The offset supplies both direction and distance: from (1, 1) to a player at (4, 5) it is
        // (3, 4), so the direction is (0.6, 0.8) and the distance 5. Without a player the distance
        // is 0.
        const Vec2 to = player ? player->Object().Position2D() - Vec2{at.x, at.y} : Vec2{0, 0};
        const Vec3 from = owner ? owner->Object().Position() : at;
        shot->SetupProjectile(Unit(to), glm::length(to), from, bounceCount);
    }
    // The cooldown restarts even when no shot could be made, so a wrong template is not retried
    // every frame.
    lastShootTime = Gameplay::GameNow();
}

void ParableProjectileWeapon::Describe(Schema<ParableProjectileWeapon>& schema) {
    schema.Base<ProjectileWeapon>().Field("projectileDistances", &ParableProjectileWeapon::projectileDistances);
}

void ParableProjectileWeapon::UseWeapon(int count) {
    // The objectives only decide whether to throw; the direction below is random and ignores where
    // they are.
    if (std::min(count, static_cast<int>(objetives.Size()) - 1) < 0) return;
    const Vec3 at = Object().Position();
    if (auto* shot = ShotOf<ParableWithTimedArea>(projectile, Object())) {
        const Vec2 direction = Unit(Vec2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)});
        // The x of projectileDistances is the near end of the range and y the far end.
        const float distance = Random::Range(projectileDistances.x, projectileDistances.y);
        shot->SetupProjectile(nullptr, direction, distance, at);
    }
    lastShootTime = Gameplay::GameNow();
}

void TripleBulletLauncher::Describe(Schema<TripleBulletLauncher>& schema) {
    schema.Base<ProjectileWeapon>()
        .Field("shootDelay", &TripleBulletLauncher::shootDelay)
        .Field("singleShoot", &TripleBulletLauncher::singleShoot)
        .Field("angle", &TripleBulletLauncher::angle)
        .Field("slashAnimator", &TripleBulletLauncher::slashAnimator);
}

void TripleBulletLauncher::Awake() {
    VolleyLauncher::Awake();
    if (slashAnimator) slashAnimator->Setup();
}

void TripleBulletLauncher::Start() {
    ProjectileWeapon::Start();
    // An animator that is already set wins over the controller's. It may still be null afterwards,
    // and UseWeapon then skips the animation but fires all the same.
    if (animator) return;
    const Gameplay::CharacterController* controller = owner ? owner->Controller() : nullptr;
    if (controller) animator = controller->GetAnimator();
}

void TripleBulletLauncher::UseWeapon(int count) {
    if (animator) animator->PlayOneAndThenPlay("Attack", "Walk");
    // Only count is fixed now; Fire reads the objectives when the delay ends, so it aims at
    // whoever is in reach then. The cooldown runs from this call, not from the shot.
    DelayedCall(this, shootDelay, [this, count] { Fire(count); });
    lastShootTime = Gameplay::GameNow();
}

// The owners are enemies, whose reach reports the player alone: one fan.
// Of several objectives, `count` less the one in hand are served, all of
// them when that leaves none.
void TripleBulletLauncher::Fire(int count) {
    if (objetives.Empty()) return;
    // With a count of 2 and five objectives, two are served. With a single objective the minimum
    // is 0, so the fallback serves that one.
    const int served = std::min(count, static_cast<int>(objetives.Size()) - 1);
    int left = served > 0 ? served : static_cast<int>(objetives.Size());
    const Vec3 at = Object().Position();
    // Walking a copy keeps the loop valid if the set changes while shots are being made.
    const std::vector<Ref<Character>> aimed(objetives.begin(), objetives.end());
    for (const Ref<Character>& objective : aimed) {
        // The slot is used up before the null check, so a vanished objective still counts as
        // served.
        if (left-- <= 0) break;
        if (!objective || !projectile) continue;
        const Vec3 to = objective->Object().Position() - at;
        const Vec2 heading = Unit(Vec2{to.x, to.y});
        // The straight shot has to come first, because singleShoot takes only entry 0. An angle of
        // 15 gives turns of 0, -15 and 15 degrees.
        const float turns[3] = {0, -angle, angle};
        for (int i = 0; i < (singleShoot ? 1 : 3); ++i) {
            Projectile& shot = Instantiate(*projectile, nullptr);
            shot.Object().SetPosition(at);
            shot.SetupProjectile(this, Turned(heading, turns[i]));
        }
    }
    // The slash plays once per volley, however many objectives were served.
    if (hasVisuals && slashAnimator) slashAnimator->PlayOneAndThenPlay("Shoot", "Idle");
}

}  // namespace Drovenix::Weapons
