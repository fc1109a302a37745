/*
 * Spawns seekers in a fan round the owner's last heading at a fixed interval of game time. The
 * shared template does the timing, aiming and spawning; the two launchers differ in their numbers,
 * one taking damage, interval and count from a progression row, the other using its described
 * fields. Awake has to read the projectile's radius and scale factor before Release runs, because
 * Release multiplies those base sizes by the transistor scale.
 */
#include "game/items/launchers/seekers_launcher.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<SeekersLauncher, TormentorLauncher>();
const auto registeredTable = RegisterClass<SOSeekersProgression>("SOSeekersProgression");

Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

template <class Launcher>
void DescribeFan(Schema<Launcher>& schema) {
    schema.Field("launchTime", &Launcher::launchTime)
        .Field("spacingAngle", &Launcher::spacingAngle)
        .Field("projectile", &Launcher::projectile);
}
}  // namespace

template <class Base>
void SeekerFanOf<Base>::Awake() {
    if (!projectile) return;
    if (Body2D* body = projectile->Trigger()) radioBase = body->Radius;
    if (Gameplay::Animator2D* animator = projectile->Animator()) scaleFactorBase = animator->scaleFactor;
}

template <class Base>
void SeekerFanOf<Base>::Start() {
    // Counting from now makes the first fan wait a full `launchTime` instead of leaving at once.
    lastShootTime = Gameplay::GameNow();
    this->ReadTransistorScale();
}

template <class Base>
void SeekerFanOf<Base>::Update() {
    if (const Character* owner = this->Owner(); owner && owner->Body()) {
        const Vec2 velocity = owner->Body()->Velocity();
        // A standing owner has no direction to normalise, so the previous heading is kept; before
        // any movement it is +x.
        if (glm::dot(velocity, velocity) >= 1e-10f) ownerVector = Unit(velocity);
    }
    const float now = Gameplay::GameNow();
    if (!(now > lastShootTime + launchTime)) return;
    lastShootTime = now;
    Release();
}

template <class Base>
void SeekerFanOf<Base>::Release() {
    if (!projectile || count + this->ProjectilesAdded() < 1) return;
    for (int i = 0; i < count + this->ProjectilesAdded(); ++i) {
        // Half the total spread is taken off, so the fan is symmetrical: 3 seekers at 20 degrees
        // start at -20 and fly at -20, 0 and 20, while 4 start at -30.
        startAngle = -spacingAngle * static_cast<float>(count + this->ProjectilesAdded() - 1) * 0.5f;
        Weapons::Seeker& seeker = Instantiate(*projectile, nullptr);
        seeker.Object().SetPosition(this->Object().Position());
        seeker.Setup(*this, Turned(ownerVector, startAngle + spacingAngle * static_cast<float>(i)));
        if (Gameplay::Animator2D* animator = seeker.Animator())
            animator->scaleFactor = scaleFactorBase * this->TransistorScale;
        if (Body2D* body = seeker.Trigger()) body->Radius = radioBase * this->TransistorScale;
    }
}

// The template's bodies live in this source file, so both bases it is used with must be
// instantiated here or their launchers would not link.
template class SeekerFanOf<ItemOf<SOSeekersProgression>>;
template class SeekerFanOf<Item>;

void SeekersRow::Describe(Schema<SeekersRow>& schema) {
    schema.Field("Damage", &SeekersRow::Damage)
        .Field("LaunchTime", &SeekersRow::LaunchTime)
        .Field("Count", &SeekersRow::Count);
}
void SeekersLauncher::Describe(Schema<SeekersLauncher>& schema) {
    schema.Base<Item>().Field("Count", &SeekersLauncher::count).Field("progression", &SeekersLauncher::progression);
    DescribeFan(schema);
}

void SeekersLauncher::ApplyRow(const Row& row) {
    // The damage is written to the projectile that Release copies, so it has to be set before the
    // seekers are spawned.
    if (projectile) projectile->damage = row.Damage;
    launchTime = row.LaunchTime;
    count = row.Count;
}

void TormentorLauncher::Describe(Schema<TormentorLauncher>& schema) {
    schema.Base<Item>().Field("count", &TormentorLauncher::count);
    DescribeFan(schema);
}

}  // namespace Drovenix::Items
