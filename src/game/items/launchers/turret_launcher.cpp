/*
 * Throws capsules that open into turrets, and runs those turrets until their time or health ends.
 * A launcher's Update throws when its interval has passed, and the capsule's opening callback
 * places the turret and passes it a row through one of the Setup overloads. From then on the
 * turret keeps its own copy of the numbers, but reads the attack time factor live from its
 * launcher. Trigger entries and exits maintain the list of units that Shoot picks from, body
 * collisions take health, and LateUpdate starts the ending once. All the timing uses the game
 * clock.
 */
#include "game/items/launchers/turret_launcher.h"

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<TurretLauncher, ArmoredTurretLauncher, Turret>();
const auto registeredTable = RegisterClass<SOTurretProgression>("SOTurretProgression");

/// The chasing behaviour of a unit, when it is exactly that.
Gameplay::CIFollowTargetAI* ChaserOf(Character& character) {
    // A null input also casts to null, so callers need to test just the result.
    return dynamic_cast<Gameplay::CIFollowTargetAI*>(character.Input());
}

/// A turret made from its template where a capsule opened, set up by `setup`.
template <class Setup>
void Stand(const Turret& model, Vec3 position, Setup&& setup) {
    Turret& deployed = Instantiate(model, nullptr);
    deployed.Object().SetPosition(position);
    deployed.Object().SetRotation(0);
    setup(deployed);
}
}  // namespace

void TurretRow::Describe(Schema<TurretRow>& schema) {
    schema.Field("CapsuleFrequency", &TurretRow::CapsuleFrequency)
        .Field("CapsuleDistance", &TurretRow::CapsuleDistance)
        .Field("TurretHealth", &TurretRow::TurretHealth)
        .Field("TurretLiveTime", &TurretRow::TurretLiveTime)
        .Field("TurretRadius", &TurretRow::TurretRadius)
        .Field("MissileFrequency", &TurretRow::MissileFrequency)
        .Field("MissileDamage", &TurretRow::MissileDamage);
}
// The launchers.

void TurretLauncherBase::Describe(Schema<TurretLauncherBase>& schema) {
    schema.Base<Item>()
        .Field("progression", &TurretLauncherBase::progression)
        .Field("capsule", &TurretLauncherBase::capsule)
        .Field("turret", &TurretLauncherBase::turret);
}
void TurretLauncher::Describe(Schema<TurretLauncher>& schema) { schema.Base<TurretLauncherBase>(); }
void ArmoredTurretLauncher::Describe(Schema<ArmoredTurretLauncher>& schema) { schema.Base<TurretLauncherBase>(); }

float TurretLauncherBase::RealCapsuleFrequency() const {
    // Despite the name this is an interval in seconds, so a smaller factor means faster throws: 8
    // seconds with factors 0.5 and 1 gives 4.
    return CapsuleFrequency() * AttackTimeFactor * Weapons::ItemsCooldownFactor(*this);
}

bool TurretLauncherBase::CanThrow() const { return Gameplay::GameNow() > lastCapsuleTime + RealCapsuleFrequency(); }

void TurretLauncherBase::OnEnable() {
    // Placing the last throw one base interval before time zero cancels the wait: with 8 seconds
    // and factors of 1, -8 + 8 = 0, so the first throw is due as soon as the clock passes 0.
    // Factors above 1 still delay it: at 1.5 in total, -8 + 12 puts it after 4 seconds.
    lastCapsuleTime = -stats.CapsuleFrequency;
    primed = true;
}

void TurretLauncherBase::ApplyRow(const Row& row) {
    stats = row;
    // Equipping enables the copy before it is given its level: the first
    // throw is timed by the row of that level.
    if (primed) lastCapsuleTime = -row.CapsuleFrequency;
}

void TurretLauncherBase::Update() {
    if (CanThrow()) Throw();
}

void TurretLauncherBase::Throw() {
    // The time is stamped before the capsule check, so a launcher with no capsule template waits a
    // full interval again instead of retrying each frame.
    lastCapsuleTime = Gameplay::GameNow();
    primed = false;
    if (!capsule) return;
    const float angle = eng::Random::Range(0.f, 2 * eng::Pi);
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    Weapons::Capsule& thrown = Instantiate(*capsule, nullptr);
    thrown.Object().SetPosition(Object().Position());
    thrown.Setup(direction, CapsuleDistance(), owner ? owner->Object().Position() : Object().Position());
    // A recipe may consume this launcher while the capsule flies: then the
    // turret still opens, with the row and type of the throw and no launcher.
    Ref<TurretLauncherBase> self(this);
    Ref<Turret> model = turret;
    // The row and type are copied by value because the callback may run after this launcher is
    // gone, when its members can no longer be read.
    const TurretRow thrownRow = stats;
    const ItemType kind = Name;
    thrown.OnOpened.Add(&thrown, [self, model, thrownRow, kind](Vec3 position, int sortingOrder) {
        if (TurretLauncherBase* launcher = self.Get()) {
            // A launcher that still exists deploys with the row it holds now, so a level gained
            // during the flight counts for this turret.
            launcher->CreateTurret(position, sortingOrder);
            return;
        }
        if (const Turret* orphanModel = model.Get())
            Stand(*orphanModel, position, [&](Turret& deployed) { deployed.Setup(thrownRow, kind, sortingOrder - 1); });
    });
}

void TurretLauncherBase::CreateTurret(Vec3 position, int sortingOrder) {
    if (!turret) return;
    // One step below the capsule's order draws the turret behind it: a capsule at 10 gives a
    // turret at 9.
    Stand(*turret, position, [&](Turret& deployed) { Deploy(deployed, sortingOrder - 1); });
}

// The body matches the armoured version's, but `*this` has a different type in each, which selects
// the Setup overload that stores the matching launcher reference. Moving it to the base class
// would lose that choice.
void TurretLauncher::Deploy(Turret& deployed, int sortingOrder) { deployed.Setup(*this, sortingOrder); }
void ArmoredTurretLauncher::Deploy(Turret& deployed, int sortingOrder) { deployed.Setup(*this, sortingOrder); }

// The turret.

void Turret::Describe(Schema<Turret>& schema) {
    schema.Field("visuals", &Turret::visuals)
        .Field("explosionAnimator", &Turret::explosionAnimator)
        .Field("liveTime", &Turret::liveTime)
        .Field("missile", &Turret::missile)
        .Field("missileFrequency", &Turret::missileFrequency)
        .Field("missileDamage", &Turret::missileDamage)
        .Field("requiredHeight", &Turret::requiredHeight)
        .Field("trigger", &Turret::trigger)
        .Field("body", &Turret::body)
        .Field("exitPoints", &Turret::exitPoints)
        .Field("isEnemyTarget", &Turret::isEnemyTarget);
}

void Turret::Awake() {
    // The authored local position is saved here because Update puts the body back to it after
    // collisions have pushed it.
    if (body) bodyPlace = body->Object().LocalPosition();
}

void Turret::OnEnable() {
    if (body) body->OnCollision.Add(this, &Turret::OnBodyHit);
    objectives.Watch();
    // A later turret replaces an earlier one here, so the run refers to the turret enabled last.
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) run->Turret = this;
}

Turret* Turret::In(const Component& from) { return Gameplay::RunContext::PieceOf(from, &Gameplay::RunContext::Turret); }

void Turret::OnDisable() {
    if (body) body->OnCollision.RemoveAll(this);
    objectives.Unwatch();
}

void Turret::Setup(TurretLauncher& launcher, int sortingOrder) {
    Launcher = &launcher;
    kind = launcher.Name;
    launched = true;
    Apply(launcher.Stats(), sortingOrder);
}

void Turret::Setup(ArmoredTurretLauncher& launcher, int sortingOrder) {
    ArmoredLauncher = &launcher;
    kind = launcher.Name;
    launched = true;
    Apply(launcher.Stats(), sortingOrder);
}

// Neither launcher reference is set here, so AttackTimeFactor falls back to 1; the general item
// cooldown factor still applies.
void Turret::Setup(const TurretRow& row, ItemType type, int sortingOrder) {
    kind = type;
    launched = true;
    Apply(row, sortingOrder);
}

void Turret::Apply(const TurretRow& row, int sortingOrder) {
    life.SetMaxValue(row.TurretHealth);
    // A row with 0 health leaves the maximum at 0, which CanBeDestroyed reads as indestructible,
    // not as dead.
    life.SetValue(row.TurretHealth);
    liveTime = row.TurretLiveTime;
    missileFrequency = row.MissileFrequency;
    missileDamage = row.MissileDamage;
    // Both clocks start at deployment, so the first volley comes one missile interval after the
    // turret opens, and the lifetime does not include the capsule's flight.
    startTime = lastShootTime = Gameplay::GameNow();
    if (trigger) trigger->Radius = row.TurretRadius;
    if (visuals) visuals->order = sortingOrder;
}

bool Turret::ShoulBeDestroyed() const {
    // The time limit also ends an indestructible turret: started at 20 with a `liveTime` of 8, it
    // ends once the clock passes 28.
    return (CanBeDestroyed() && life.Value() <= 0) || Gameplay::GameNow() > startTime + liveTime;
}

float Turret::AttackTimeFactor() const {
    if (Launcher) return Launcher->AttackTimeFactor;
    if (ArmoredLauncher) return ArmoredLauncher->AttackTimeFactor;
    return 1;
}

float Turret::RealMissileFrequency() const {
    return missileFrequency * AttackTimeFactor() * Weapons::ItemsCooldownFactor(*this);
}

bool Turret::CanShoot() const { return Gameplay::GameNow() > lastShootTime + RealMissileFrequency(); }

void Turret::Update() {
    // The turret stands where it opened however hard the crowd presses.
    if (body) body->Object().SetLocalPosition(bodyPlace);
    if (CanShoot()) Shoot();
}

// Matches exit points to units greedily: in list order, each exit takes the nearest unit that no
// earlier exit has taken. With 4 exits and 2 units in range, the first two valid exits get a
// target and the others fire with a null one, passing just the aim point.
void Turret::Shoot() {
    objectives.DropAbsent();
    std::vector<Character*> candidates;
    for (const Ref<Character>& unit : objectives)
        if (unit) candidates.push_back(unit.Get());
    // Runs parallel to `candidates`, so the two must keep the same indices for the whole volley.
    std::vector<bool> used(candidates.size(), false);
    for (const Ref<SceneObject>& exit : exitPoints) {
        if (!exit) continue;
        const Vec3 from = exit->Position();
        // Distances are measured from a point `requiredHeight` above the exit, not from the
        // muzzle, so the choice favours units near that raised point.
        const Vec3 aim = from + Vec3{0, requiredHeight, 0};
        int picked = -1;
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (used[i]) continue;
            const Vec3 d = candidates[i]->Object().Position() - aim;
            // Squared distances order the units the same way as real ones, so no square root is
            // needed; on a tie the unit listed first wins.
            const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
            if (squared < nearest) {
                nearest = squared;
                picked = static_cast<int>(i);
            }
        }
        SceneObject* aimed = nullptr;
        if (picked >= 0) {
            used[static_cast<std::size_t>(picked)] = true;
            aimed = &candidates[static_cast<std::size_t>(picked)]->Object();
        }
        if (missile) {
            Weapons::TurretMissile& shot = Instantiate(*missile, nullptr);
            shot.Object().SetPosition(from);
            shot.Object().SetRotation(0);
            shot.Setup(*this, aimed, aim);
        }
        lastShootTime = Gameplay::GameNow();
    }
}

void Turret::OnBodyHit(Body2D& other) {
    if (!CanBeDestroyed() || other.Object().Layer() == Object().Layer()) return;
    // A turret already worn out or out of time takes no more hits, so its health stays as it was
    // for End to choose the animation.
    if (life.Value() <= 0 || Gameplay::GameNow() > startTime + liveTime) return;
    // An enemy in this set has hit within the last second, so repeated contacts from it cost
    // nothing until Forgive removes it.
    if (attackingEnemies.Contains(other)) return;
    life.SetValue(life.Value() - 1);
    attackingEnemies.Add(other);
    StartRoutine(Forgive(Ref<Body2D>(&other)));
}

Routine Turret::Forgive(Ref<Body2D> other) {
    // The id is taken before the wait because the body may be destroyed during that second, and
    // its entry must still be found.
    const ObjectId id = other.Id();
    co_await Gameplay::WaitForGameTime(1);
    attackingEnemies.RemoveId(id);
}

void Turret::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    objectives.Add(character);
    if (!isEnemyTarget) return;
    if (Gameplay::CIFollowTargetAI* chaser = ChaserOf(character)) chaser->SetTarget(&Object());
}

void Turret::ExecuteExitTriggerAction(Body2D&, Character& character) {
    objectives.Remove(character);
    if (!isEnemyTarget) return;
    Gameplay::CIFollowTargetAI* chaser = ChaserOf(character);
    if (!chaser) return;
    Gameplay::BeaconZone* beacon = Gameplay::BeaconZone::Instance();
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(*this);
    // A unit leaving range goes back to the beacon if one is active and ready, unless it is set to
    // follow just the player. In the other cases it gets the player, or no target when there is
    // none.
    if (run && run->BeaconActive && beacon && beacon->Ready() && !chaser->JustFollowPlayer) {
        chaser->SetTarget(&beacon->Object());
        return;
    }
    Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    chaser->SetTarget(player ? &player->Object() : nullptr);
}

void Turret::LateUpdate() {
    if (destroying || !ShoulBeDestroyed()) return;
    // Set before the routine starts, so later frames cannot start a second ending while the
    // animation plays.
    destroying = true;
    if (visuals) visuals->Object().SetActive(false);
    if (explosionAnimator && !explosionAnimator->Object().ActiveSelf()) {
        explosionAnimator->Object().SetActive(true);
        explosionAnimator->Setup();
    }
    StartRoutine(End());
}

Routine Turret::End() {
    co_await NextFrame{};
    float length = 0;
    if (explosionAnimator) {
        // Health left over means the time ran out, which shows smoke; at 0 it explodes. An
        // indestructible turret holds 0 from the start, so it takes the explosion too.
        explosionAnimator->PlayAnimation(life.Value() > 0 ? "Smoke" : "Explosion");
        length = explosionAnimator->GetCurrentAnimationLength();
    }
    co_await Gameplay::WaitForGameTime(length);
    Gameplay::CharacterRemover::DestroyObject(Object());
}

}  // namespace Drovenix::Items
