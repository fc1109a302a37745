/*
 * Two weapons share this code. The first clones four short-lived lasers per cooldown, each flying
 * straight on and damaging units as they enter. The second keeps a single beam that it switches on
 * and off: the item aims a point ahead of the player's last movement, grows a signal there, then
 * releases the beam, which steers after the aimed point and damages what lies under it. That item
 * and its beam share the signal position, which the item writes and the beam reads every update.
 * The beam needs its Setup before an activation can start its timers.
 */
#include "game/items/gadgets/laser_item.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/common/vectors.h"
#include "game/items/item_sounds.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Items {

namespace {
const bool sounds0 = ItemSounds::Add(LaserItem::OnLaserUsed);
const bool sounds1 = ItemSounds::Add(WorldDestructorItem::OnWorldDestructor);
const bool registered = RegisterClasses<Laser, LaserItem>();
const auto registeredTable = RegisterClass<SOLaserProgression>("SOLaserProgression");
const bool registered2 = RegisterClasses<WorldDestructor, WorldDestructorItem>();

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// `from` turned toward `to` by at most `step` radians, its length kept.
Vec2 TurnToward(Vec2 from, Vec2 to, float step) {
    // A zero vector has no angle, so a zero target keeps the old heading, and a zero heading takes
    // the target at once.
    if (to == Vec2{0, 0}) return from;
    if (from == Vec2{0, 0}) return to;
    const float length = glm::length(from);
    const float at = std::atan2(from.y, from.x);
    // The raw difference can exceed half a turn. From 3 to -3 radians it is -6, which the loops
    // bring to about 0.28, so the turn goes the short way round.
    float delta = std::atan2(to.y, to.x) - at;
    while (delta > eng::Pi) delta -= 2 * eng::Pi;
    while (delta < -eng::Pi) delta += 2 * eng::Pi;
    // The step must not be negative, or the clamp's bounds would be reversed. Turning from (1, 0)
    // toward (0, 1) with a step of 0.1 gives about (0.995, 0.1).
    const float turned = at + std::clamp(delta, -step, step);
    return Vec2{std::cos(turned), std::sin(turned)} * length;
}
}  // namespace

void Laser::Colors::Describe(Schema<Colors>& schema) {
    schema.Field("laser", &Colors::laser).Field("impact", &Colors::impact).Field("trail", &Colors::trail);
}

void Laser::Describe(Schema<Laser>& schema) {
    schema.Field("body", &Laser::body)
        .Field("speed", &Laser::speed)
        .Field("damage", &Laser::damage)
        .Field("duration", &Laser::duration)
        .Field("laser", &Laser::laser)
        .Field("impact", &Laser::impact)
        .Field("trail", &Laser::trail)
        .Field("minLevel", &Laser::minLevel)
        .Field("maxLevel", &Laser::maxLevel);
}

void Laser::Setup(Item& owner, Vec2 heading) {
    item.Set(&owner);
    direction = heading;
    // A zero heading gives no direction to face, so the rotation is left as it was.
    if (direction != Vec2{0, 0}) Object().SetRight(direction);
}

void Laser::SetColors(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (laser) laser->color = Mix(minLevel.laser, maxLevel.laser, t);
    if (impact) impact->color = Mix(minLevel.impact, maxLevel.impact, t);
    if (trail) {
        trail->startColor = Mix(minLevel.trail, maxLevel.trail, t);
        // The trail ends in its own start colour at zero alpha, so it fades out without a shift in
        // hue.
        trail->endColor = trail->startColor.WithAlpha(0);
    }
}

void Laser::Start() {
    Item* owner = item.item.Get();
    // The owner comes from Setup, which therefore has to run before Start. A duration of 2 with a
    // life factor of 1.5 lasts 3 seconds of game time; without an owner the factor is 1.
    const float life = duration * (owner ? owner->LifeTimeFactor : 1);
    Ref<Laser> self = this;
    // The beam and time are passed as parameters because a coroutine keeps copies of those, while
    // a lambda's captures would be gone once the temporary lambda is destroyed. The reference is
    // tested after the wait since the beam may have been removed by then.
    StartRoutine([](Ref<Laser> beam, float seconds) -> Routine {
        co_await Gameplay::WaitForGameTime(seconds);
        if (beam) Gameplay::CharacterRemover::DestroyObject(beam->Object());
    }(self, life));
}

void Laser::Update() {
    if (!body) return;
    // The velocity is set anew each frame from the game delta, so the beam stands still whenever
    // the game clock does.
    body->SetVelocity(direction * speed * Gameplay::GameDelta());
    body->movableTrigger = true;
}

void Laser::ExecuteEnterTriggerAction(Body2D&, Character& character) { ApplyItemHit(character, damage, item); }

void LaserRow::Describe(Schema<LaserRow>& schema) { schema.Base<SpawnRow>().Field("Duration", &LaserRow::Duration); }
void LaserItem::Describe(Schema<LaserItem>& schema) {
    schema.Base<Item>()
        .Field("progression", &LaserItem::progression)
        .Field("laser", &LaserItem::laser)
        .Field("spawnRatio", &LaserItem::spawnRatio);
}

void LaserItem::ApplyRow(const Row& row) {
    row.WriteInto(laser.Get());
    // This changes the template, so the new duration reaches beams fired from now on.
    if (laser) laser->duration = row.Duration;
    spawnRatio = row.SpawnRatio;
}

void LaserItem::Update() {
    if (!AttackDue(lastSpawnTime, spawnRatio)) return;
    lastSpawnTime = Gameplay::GameNow();
    SpawnCrossLasers();
}

void LaserItem::SpawnCrossLasers() {
    OnLaserUsed(std::string(NameOf(Name)));
    // The upper pair leans wider than the lower one.
    for (Vec2 heading : {Vec2{-1.5f, 1}, Vec2{1.5f, 1}, Vec2{-1, -1}, Vec2{1, -1}}) SpawnLaser(Unit(heading));
}

void LaserItem::SpawnLaser(Vec2 heading) {
    if (!laser) return;
    Laser& beam = Instantiate(*laser, nullptr);
    beam.Object().SetPosition(Object().Position());
    beam.Setup(*this, heading);
    const std::size_t rows = progression ? progression->Stats.size() : 0;
    // The colour runs from the first row to the last: with five rows, level 2 gives 2 / 4 = 0.5.
    // With one row or none the share is 0, which avoids a division by zero.
    beam.SetColors(rows > 1 ? static_cast<float>(Level()) / static_cast<float>(rows - 1) : 0);
}

void WorldDestructor::Describe(Schema<WorldDestructor>& schema) {
    schema.Field("body", &WorldDestructor::body)
        .Field("damage", &WorldDestructor::damage)
        .Field("damageApplyTime", &WorldDestructor::damageApplyTime)
        .Field("duration", &WorldDestructor::duration)
        .Field("radius", &WorldDestructor::radius)
        .Field("speed", &WorldDestructor::speed)
        .Field("rotationSpeed", &WorldDestructor::rotationSpeed);
}

void WorldDestructor::Setup(WorldDestructorItem& owner) {
    item = &owner;
    source.Set(&owner);
    objetives.Clear();
}

void WorldDestructor::OnEnable() {
    objetives.Watch();
    WorldDestructorItem* owner = item.Get();
    // An activation that comes before Setup has no owner, and so starts neither the aim nor the
    // hide timer.
    if (!owner) return;
    direction = Unit(Vec2(owner->SignalPosition()) - Object().Position2D());
    const float now = Gameplay::GameNow();
    // The first damage tick is due as soon as the game clock advances past this moment.
    lastDamageTime = now - damageApplyTime;
    StartRoutine(HideAfter(duration * owner->LifeTimeFactor));
}

void WorldDestructor::OnDisable() { objetives.Unwatch(); }

Routine WorldDestructor::HideAfter(float seconds) {
    co_await Gameplay::WaitForGameTime(seconds);
    // The routine just raises a flag; LateUpdate switches the object off, after the frame's Update
    // has run.
    disable = true;
}

void WorldDestructor::LateUpdate() {
    if (!disable) return;
    // The flag is cleared before the object goes off, as the same beam is used again and would
    // otherwise be hidden right after its next activation.
    disable = false;
    Object().SetActive(false);
}

void WorldDestructor::Update() {
    const float dt = Gameplay::GameDelta();
    const WorldDestructorItem* owner = item.Get();
    if (owner && body) {
        const Vec2 targetVector = Vec2(owner->SignalPosition()) - Object().Position2D();
        // The squared distance is compared, so the beam stops within one unit of the signal: an
        // offset of (0.6, 0.6) gives 0.72 and halts it. Its heading is kept for when the signal
        // moves away again.
        if (glm::dot(targetVector, targetVector) > 1) {
            direction = TurnToward(direction, Unit(targetVector), rotationSpeed * dt);
            body->SetVelocity(direction * speed * dt);
        } else {
            body->SetVelocity({0, 0});
        }
    }
    if (objetives.Empty()) return;
    const float now = Gameplay::GameNow();
    if (!(now > lastDamageTime + damageApplyTime)) return;
    lastDamageTime = now;
    // A hit may kill and so change the list: walk a copy.
    const std::vector<Ref<Character>> under(objetives.begin(), objetives.end());
    for (const Ref<Character>& unit : under)
        if (unit) Hit(*unit);
}

void WorldDestructor::Hit(Character& character) { ApplyItemHit(character, damage, source); }

void WorldDestructor::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    objetives.Add(character);
    // Entry hits at once and does not reset the tick timer, so a tick may follow soon after.
    Hit(character);
}
// Continued contact lists the unit without hitting it; the damage comes from the tick in Update.
void WorldDestructor::ExecuteTriggerAction(Body2D&, Character& character) { objetives.Add(character); }
void WorldDestructor::ExecuteExitTriggerAction(Body2D&, Character& character) { objetives.Remove(character); }

void WorldDestructorItem::Describe(Schema<WorldDestructorItem>& schema) {
    schema.Base<Item>()
        .Field("worldDestructor", &WorldDestructorItem::worldDestructor)
        .Field("signal", &WorldDestructorItem::signal)
        .Field("spawnRatio", &WorldDestructorItem::spawnRatio)
        .Field("signalDistance", &WorldDestructorItem::signalDistance)
        .Field("signalTime", &WorldDestructorItem::signalTime)
        .Field("signalPositionUpdateTime", &WorldDestructorItem::signalPositionUpdateTime);
}

// From (2, 3), with a distance of 4 and a direction of (0, -5), the point is (2, -1): how far the
// stick was pushed does not matter.
void WorldDestructorItem::Aim() { signalPosition = Object().Position() + signalDistance * Unit(direction); }

void WorldDestructorItem::Start() {
    // Signal and beam are detached so that they do not move with the item, which is why OnDestroy
    // has to destroy them itself.
    if (signal) signal->SetParent(nullptr);
    if (worldDestructor) worldDestructor->Object().SetParent(nullptr);
    Aim();
    if (worldDestructor) worldDestructor->Setup(*this);
}

void WorldDestructorItem::OnDestroy() {
    if (signal) eng::Destroy(*signal);
    if (worldDestructor) eng::Destroy(worldDestructor->Object());
}

void WorldDestructorItem::Update() {
    const float now = Gameplay::GameNow();
    const bool beamOut = worldDestructor && worldDestructor->Object().ActiveSelf();
    if (!beamOut) {
        Aim();
    } else if (now > lastSignalPositionUpdateTime + signalPositionUpdateTime) {
        Aim();
        lastSignalPositionUpdateTime = now;
    }
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    if (const Gameplay::CharacterInput* input = player ? player->Input() : nullptr) {
        const Vec2 joystick = input->MoveVector();
        // A stick at rest keeps the last direction, so there is still somewhere to aim when the
        // player stands still. The new direction counts from the next Aim.
        if (glm::dot(joystick, joystick) >= 1e-10f) direction = Vec3{joystick.x, joystick.y, 0};
    }
    if (AttackDue(lastSpawnTime, spawnRatio)) {
        lastSpawnTime = now;
        StartRoutine(SpawnSignal());
    }
}

Routine WorldDestructorItem::SpawnSignal() {
    if (signal) {
        signal->SetPosition(signalPosition);
        signal->SetActive(true);
    }
    signalStartTime = Gameplay::GameNow();
    // The spot is fixed here because signalPosition keeps moving while the signal grows, and the
    // beam must appear where the signal was shown.
    laserPosition = signalPosition;
    while (Gameplay::GameNow() < signalStartTime + signalTime) {
        // With a signal time of 2, the scale is 0.25 after half a second. A signal time of zero
        // skips the loop, so the division is not reached.
        const float grown = std::clamp((Gameplay::GameNow() - signalStartTime) / signalTime, 0.0f, 1.0f);
        if (signal) signal->SetLocalScale(grown);
        co_await NextFrame{};
    }
    SpawnLaser();
    if (signal) signal->SetActive(false);
}

void WorldDestructorItem::SpawnLaser() {
    // The event is raised even when no beam is set.
    OnWorldDestructor(std::string(NameOf(Name)));
    if (!worldDestructor) return;
    worldDestructor->Object().SetActive(true);
    worldDestructor->Object().SetPosition(laserPosition);
}

}  // namespace Drovenix::Items
