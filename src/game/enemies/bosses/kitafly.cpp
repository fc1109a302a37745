/*
 * Runs the flying boss's fight: `SetupStates` ties the drawn state values to state objects, and
 * `Update` ticks the machine, whose states move the body, play clips and show effects through the
 * boss. States end by calling `NextState` and tidy up in `OnExit`, as the same objects are entered
 * again later in the fight. The wind's push acts on the player's input, not on the boss, so it is
 * cleared as the wind ends, at death and on destruction.
 */
#include "game/enemies/bosses/kitafly.h"

#include <glm/geometric.hpp>

#include "engine/animation/rig_renderer.h"
#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/shown.h"
#include "game/common/vectors.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIBoss_Kitafly>();

using Boss = CIBoss_Kitafly;
using KitaflyState = Boss::KitaflyState;

constexpr const char* Flying = "IDLE-FLY";

// Does nothing without a player or an input, so the calls at death and destruction need no test of
// their own.
void PushPlayer(const Component& in, Vec2 force) {
    Player* player = BossTools::ThePlayer(in);
    if (CharacterInput* input = player ? player->Input() : nullptr) input->SetExternalForce(force);
}

using BossTools::After;

/// Aims with the mark showing, then dashes along the last aim until it
/// leaves the arena, then drifts after the player for the recovery.
class KitaflyState_Charge final : public IState {
public:
    explicit KitaflyState_Charge(Boss& boss) : boss(boss) {}
    void OnEnter() override {
        boss.PlayAnimation(Flying);
        boss.SetChargeMarkActive(true);
        startTime = GameNow();
    }
    // The two flags mark the phase: neither set is aiming, `charging` is the dash, `charged` is
    // the recovery. `startTime` serves both the aim and the recovery, and is set anew as the dash
    // ends.
    void Tick() override {
        if (!charging && !charged) {
            direction = BossTools::DirectionToPlayer(boss.Object());
            boss.Move(direction, boss.walkSpeed);
            // The aim was refreshed just above, so the dash keeps the direction of this last
            // aiming frame; the dash branch does not turn toward the player.
            if (!After(startTime, boss.preStateTime)) return;
            boss.SetChargeMarkActive(false);
            charging = true;
            boss.PlayAnimation("ATTACK");
            SetShown(boss.chargeDust.Get(), true);
        } else if (charging) {
            // A zero direction would leave the boss standing, with no way out of the arena and so
            // no end to the dash; it goes right instead. The test is on the squared length, so it
            // catches lengths below 0.00001.
            if (glm::dot(direction, direction) < 1e-10f) direction = {1, 0};
            boss.Move(direction, boss.runSpeed);
            BossZone* zone = BossZone::In(boss);
            if (!zone || zone->IsInsideZone(boss.Object(), 0)) return;
            boss.Stop();
            charging = false;
            charged = true;
            startTime = GameNow();
            boss.PlayAnimation(Flying);
            SetShown(boss.chargeDust.Get(), false);
        } else {
            direction = BossTools::DirectionToPlayer(boss.Object());
            boss.Move(direction, boss.walkSpeed);
            if (After(startTime, boss.postStateTime)) boss.NextState();
        }
    }
    void OnExit() override {
        boss.Stop();
        boss.SetChargeMarkActive(false);
        charging = charged = false;
        SetShown(boss.chargeDust.Get(), false);
    }

private:
    Boss& boss;
    Vec2 direction{0, 0};
    bool charging = false, charged = false;
    float startTime = 0;
};

/// Flies to the arena's centre and blows the player away from itself.
class KitaflyStateWind final : public IState {
public:
    explicit KitaflyStateWind(Boss& boss) : boss(boss) {}
    void OnEnter() override { boss.PlayAnimation(Flying); }
    void Tick() override {
        if (!onCenter) {
            BossZone* zone = BossZone::In(boss);
            const Vec3 centre = zone ? zone->Position() : boss.Object().Position();
            const Vec2 offset = Vec2{centre.x, centre.y} - boss.Object().Position2D();
            boss.Move(Unit(offset), boss.runSpeed);
            // Squared distance: arrival counts from about 0.71 units. An offset of (0.5, 0.4)
            // gives 0.41 and has arrived, (0.6, 0.5) gives 0.61 and flies on. Without a zone the
            // offset is zero and the boss has arrived at once.
            if (glm::dot(offset, offset) >= 0.5f) return;
            onCenter = true;
            boss.PlayAnimation("ATTACK_WIND");
            windStartTime = GameNow();
            boss.Stop();
            SetShown(boss.windDust.Get(), true);
            SetShown(boss.windFX.Get(), true);
            return;
        }
        const Vec2 away = BossTools::DirectionToPlayer(boss.Object());
        // With a `windForce` of 0.08 and the player along (0.6, 0.8) the push is (0.048, 0.064).
        // It is set anew each frame, so it turns as the player moves round the boss.
        PushPlayer(boss, away * boss.windForce);
        if (boss.windFX) boss.windFX->Object().SetRight(away);
        if (!After(windStartTime, boss.stateTime)) return;
        PushPlayer(boss, {0, 0});
        boss.NextState();
    }
    void OnExit() override {
        boss.Stop();
        onCenter = false;
        SetShown(boss.windDust.Get(), false);
        SetShown(boss.windFX.Get(), false);
    }

private:
    Boss& boss;
    bool onCenter = false;
    float windStartTime = 0;
};
}  // namespace

void CIBoss_Kitafly::Describe(Schema<CIBoss_Kitafly>& schema) {
    schema.Base<CharacterInput>()
        .Field("StatesData", &CIBoss_Kitafly::StatesData)
        .Field("weaponInventory", &CIBoss_Kitafly::weaponInventory)
        .Field("skeletonAnimation", &CIBoss_Kitafly::skeletonAnimation)
        .Field("chargeMark", &CIBoss_Kitafly::chargeMark)
        .Field("circuarProjectiles", &CIBoss_Kitafly::circuarProjectiles)
        .Field("poisonBulletLauncher", &CIBoss_Kitafly::poisonBulletLauncher)
        .Field("spawnerWeapon", &CIBoss_Kitafly::spawnerWeapon)
        .Field("chargeDust", &CIBoss_Kitafly::chargeDust)
        .Field("windDust", &CIBoss_Kitafly::windDust)
        .Field("windFX", &CIBoss_Kitafly::windFX)
        .Field("walkSpeed", &CIBoss_Kitafly::walkSpeed)
        .Field("runSpeed", &CIBoss_Kitafly::runSpeed)
        .Field("windForce", &CIBoss_Kitafly::windForce);
}

void CIBoss_Kitafly::SetupStates() {
    using Attack = WeaponAttackOf<Boss>;
    const Attack::Style hovering{.restClip = Flying, .attackClip = "SHOOT", .flying = true};
    // Must stay the first state added: the fight opens by entering the first one while recording
    // the state of value 0 as current, and both have to mean the chase.
    AddState(std::make_unique<ChaseStateOf<Boss>>(*this, Flying), {KitaflyState::Chase});
    AddState(std::make_unique<KitaflyState_Charge>(*this), {KitaflyState::Charge});
    AddState(std::make_unique<Attack>(*this, &Boss::poisonBulletLauncher, hovering), {KitaflyState::SlowProjectile});
    AddState(std::make_unique<Attack>(*this, &Boss::spawnerWeapon, hovering), {KitaflyState::Invocation});
    AddState(std::make_unique<Attack>(*this, &Boss::circuarProjectiles, hovering), {KitaflyState::CircularProjectiles});
    AddState(std::make_unique<KitaflyStateWind>(*this), {KitaflyState::Wind});
}

void CIBoss_Kitafly::Start() {
    PoolBossOf::Start();
    if (windDust) windDust->Setup();
}

// The boss's object goes at the end of the frame it dies in, so its figure
// falls on its own, where it was.
void CIBoss_Kitafly::HandleDamaged(float life, float) {
    if (!BossTools::HitOrFellRig(skeletonAnimation.Get(), falling, life)) return;
    Stop();
    PushPlayer(*this, {0, 0});
}

// A wind state ticked after the fatal hit can set the push again, so the call in `HandleDamaged`
// is not enough.
void CIBoss_Kitafly::OnDestroy() { PushPlayer(*this, {0, 0}); }

void CIBoss_Kitafly::SetChargeMarkActive(bool active) {
    if (chargeMark) chargeMark->SetActive(active);
}

// The states set the velocity that `FaceMovement` reads, so they tick first.
void CIBoss_Kitafly::Update() {
    TickStates();
    FaceMovement();
    if (chargeMark && chargeMark->ActiveSelf()) chargeMark->SetRight(BossTools::DirectionToPlayer(Object()));
}

}  // namespace Drovenix::Gameplay
