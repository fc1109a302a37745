/*
 * Runs companions that trail the player and fire missiles at points round the player. When an
 * attack falls due, Update begins a sweep: an angle starts straight up and turns with game time,
 * and every due burst aims near that angle. LateUpdate moves the companion itself through
 * CompanionFollow, toward a random spot that changes from time to time. The derived classes supply
 * the sweep: one turns clockwise, one counter-clockwise and one both ways at once.
 */
#include "game/items/gadgets/companions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/core/spring.h"
#include "game/characters/animator_2d.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<MrBuffon, MrGrumpy, BaronBaladron>();
const auto registeredTable = RegisterClass<SOMrProgression>("SOMrProgression");

using eng::Pi;
using eng::SmoothDamp;

const Gameplay::Player* ThePlayer(const Component& from) { return Gameplay::RunContext::PlayerOf(from); }

template <class Companion>
void DescribeCompanion(Schema<Companion>& schema) {
    schema.Field("projectile", &Companion::projectile)
        .Field("trigger", &Companion::trigger)
        .Field("visuals", &Companion::visuals)
        .Field("projectileCount", &Companion::projectileCount)
        .Field("shootTime", &Companion::shootTime)
        .Field("burstTime", &Companion::burstTime)
        .Field("zoneDistance", &Companion::zoneDistance)
        .Field("zoneSpeed", &Companion::zoneSpeed)
        .Field("dispersion", &Companion::dispersion)
        .Field("seekShootTime", &Companion::seekShootTime)
        .Field("follow", &Companion::follow);
}
}  // namespace

void CompanionFollow::Describe(Schema<CompanionFollow>& schema) {
    schema.Field("smoothTime", &CompanionFollow::smoothTime)
        .Field("positionRadius", &CompanionFollow::positionRadius)
        .Field("updatePositionRatio", &CompanionFollow::updatePositionRatio)
        .Field("playerMirrorXMin", &CompanionFollow::playerMirrorXMin);
}

void CompanionFollow::NewSpot() {
    angle = eng::Random::Range(0.f, 2 * Pi);
    // The spot lies on the circle of positionRadius round the player, not inside it.
    offset = Vec3{std::cos(angle), std::sin(angle), 0} * positionRadius;
}

// Puts the companion straight on its first spot instead of gliding there, and seeds lastPositionX
// so that the first Face call does not take the jump for movement.
void CompanionFollow::Begin(SceneObject& companion, Vec3 player) {
    NewSpot();
    companion.SetPosition(player + offset);
    lastPositionX = companion.Position().x;
}

void CompanionFollow::Face(SceneObject& companion, SpriteRenderer* visuals) {
    const float x = companion.Position().x;
    if (visuals) {
        Vec3 scale = visuals->Object().LocalScale();
        // With a threshold of 0.1, a move of 0.05 keeps the old facing, which stops the sprite
        // flickering as it settles. Taking the absolute value first keeps the scale's size and
        // makes repeated calls harmless.
        if (x > lastPositionX + playerMirrorXMin)
            scale.x = std::fabs(scale.x);
        else if (x < lastPositionX - playerMirrorXMin)
            scale.x = -std::fabs(scale.x);
        visuals->Object().SetLocalScale(scale);
    }
    // Updated on every call, even without visuals, so the threshold applies to the movement
    // between two calls and a slow drift never adds up to a turn.
    lastPositionX = x;
}

void CompanionFollow::Follow(SceneObject& companion, Vec3 player) {
    const float now = Gameplay::GameNow();
    // Spots change by game time, unlike the movement below, so the offset stays put while game
    // time stands still.
    if (now > lastUpdatePositionTime + updatePositionRatio) {
        lastUpdatePositionTime = now;
        NewSpot();
    }
    // Real time, so that it settles on its spot while the run stands still.
    const float dt = Runtime::DeltaTime();
    const Vec3 at = companion.Position();
    const Vec3 goal = player + offset;
    // SmoothDamp carries its speed between frames in `velocity`, so each axis needs its own
    // component. Height z is left alone.
    companion.SetPosition(Vec3{SmoothDamp(at.x, goal.x, velocity.x, smoothTime, dt),
                               SmoothDamp(at.y, goal.y, velocity.y, smoothTime, dt), at.z});
}

template <class Base>
void MissileCompanionOf<Base>::Awake() {
    // Read once from the template, so that Shoot scales every missile from the same base.
    if (projectile && projectile->Animator()) scaleFactorBase = projectile->Animator()->scaleFactor;
}

template <class Base>
void MissileCompanionOf<Base>::Start() {
    if (const Gameplay::Player* player = ThePlayer(*this)) follow.Begin(this->Object(), player->Object().Position());
    // Set back by one interval so that the first sweep need not wait for a full one.
    lastShootTime = -shootTime;
}

template <class Base>
void MissileCompanionOf<Base>::Update() {
    const Gameplay::Player* player = ThePlayer(*this);
    if (!player) return;
    follow.Face(this->Object(), visuals.Get());
    if (this->AttackDue(lastShootTime, shootTime)) {
        // An attack that falls due in mid-sweep puts the angle back to the top, and the rest of
        // the old turn is dropped.
        BeginSweep();
        shooting = true;
        lastShootTime = Gameplay::GameNow();
    }
    // The step is in radians, so at a zoneSpeed of 2 a full turn takes about 3.14 seconds of game
    // time. Sweep returns false once the turn is done.
    if (shooting) shooting = Sweep(zoneSpeed * Gameplay::GameDelta(), player->Object().Position());
}

template <class Base>
void MissileCompanionOf<Base>::LateUpdate() {
    if (const Gameplay::Player* player = ThePlayer(*this)) follow.Follow(this->Object(), player->Object().Position());
}

template <class Base>
float MissileCompanionOf<Base>::Distance() const {
    return eng::Random::Range(zoneDistance.x, zoneDistance.y);
}

// Turns an angle and a distance into a point and fires at once; the Sweep methods have already
// tested burstTime.
template <class Base>
void MissileCompanionOf<Base>::BurstWhenDue(Vec3 player, float r, float angle) {
    Shoot(player + Vec3{std::cos(angle), std::sin(angle), 0} * r);
}

template <class Base>
void MissileCompanionOf<Base>::Shoot(Vec3 position) {
    if (!projectile) return;
    for (int i = 0; i < projectileCount + this->ProjectilesAdded(); ++i) {
        // Every missile draws its own scatter: a dispersion of 0.5 shifts its point by up to 0.5
        // on each axis.
        const float dx = eng::Random::Range(-dispersion, dispersion);
        const float dy = eng::Random::Range(-dispersion, dispersion);
        randomPosition = position + Vec3{dx, dy, 0};
        Weapons::SeekMissile& missile = Instantiate(*projectile, nullptr);
        // The missile starts at the companion; the scattered point is only passed on to
        // SetupProjectile.
        missile.Object().SetPosition(this->Object().Position());
        if (Gameplay::Animator2D* look = missile.Animator())
            look->scaleFactor = scaleFactorBase * this->TransistorScale;
        missile.SetupProjectile(*this, randomPosition);
    }
}

template class MissileCompanionOf<ItemOf<SOMrProgression>>;
template class MissileCompanionOf<Item>;

void MrRow::Describe(Schema<MrRow>& schema) {
    schema.Field("Damage", &MrRow::Damage)
        .Field("ShootTime", &MrRow::ShootTime)
        .Field("BurstTime", &MrRow::BurstTime)
        .Field("ShootCount", &MrRow::ShootCount);
}
namespace {
template <class Mr>
void ApplyMrRow(Mr& companion, const MrRow& row) {
    // Damage goes to the missile template, the other values to the companion, whose next Update
    // already uses them.
    if (companion.projectile) companion.projectile->damage = row.Damage;
    companion.shootTime = row.ShootTime;
    companion.burstTime = row.BurstTime;
    companion.projectileCount = row.ShootCount;
}
}  // namespace

void MrBuffon::Describe(Schema<MrBuffon>& schema) {
    schema.Base<Item>().Field("progression", &MrBuffon::progression);
    DescribeCompanion(schema);
}
void MrBuffon::ApplyRow(const Row& row) { ApplyMrRow(*this, row); }
void MrBuffon::BeginSweep() { zoneAngle = Pi / 2; }
// Runs clockwise from Pi / 2 down to -3 * Pi / 2, one full turn. The step that passes the end
// returns false without a burst.
bool MrBuffon::Sweep(float step, Vec3 player) {
    zoneAngle -= step;
    if (zoneAngle < -3 * Pi / 2) return false;
    const float now = Gameplay::GameNow();
    // At most one burst is fired per call, however long the frame was. The burst timer carries
    // over from the last sweep, so a new sweep can fire on its first step.
    if (now > lastBurstTime + burstTime) {
        lastBurstTime = now;
        BurstWhenDue(player, Distance(), zoneAngle);
    }
    return true;
}

void MrGrumpy::Describe(Schema<MrGrumpy>& schema) {
    schema.Base<Item>().Field("progression", &MrGrumpy::progression);
    DescribeCompanion(schema);
}
void MrGrumpy::ApplyRow(const Row& row) { ApplyMrRow(*this, row); }
void MrGrumpy::BeginSweep() { zoneAngle = Pi / 2; }
// Runs counter-clockwise, from Pi / 2 up to 5 * Pi / 2, and also ends without a burst.
bool MrGrumpy::Sweep(float step, Vec3 player) {
    zoneAngle += step;
    if (zoneAngle > 5 * Pi / 2) return false;
    const float now = Gameplay::GameNow();
    if (now > lastBurstTime + burstTime) {
        lastBurstTime = now;
        BurstWhenDue(player, Distance(), zoneAngle);
    }
    return true;
}

void BaronBaladron::Describe(Schema<BaronBaladron>& schema) {
    schema.Base<Item>();
    DescribeCompanion(schema);
}
void BaronBaladron::BeginSweep() { zoneAngleRight = zoneAngleLeft = Pi / 2; }
bool BaronBaladron::Sweep(float step, Vec3 player) {
    zoneAngleRight += step;
    zoneAngleLeft -= step;
    // Both angles start together and move by equal steps, so testing one ends both: when the right
    // one reaches 5 * Pi / 2, the left one is at -3 * Pi / 2.
    if (zoneAngleRight > 5 * Pi / 2) return false;
    const float now = Gameplay::GameNow();
    if (now > lastBurstTime + burstTime) {
        lastBurstTime = now;
        // One distance serves both bursts, so before scatter their points mirror each other across
        // the vertical through the player. After 0.5 radians the angles are about 2.07 and 1.07,
        // at equal height.
        const float r = Distance();
        BurstWhenDue(player, r, zoneAngleRight);
        BurstWhenDue(player, r, zoneAngleLeft);
    }
    return true;
}

}  // namespace Drovenix::Items
