/*
 * Fits a boss's attacks into a pool of states and runs two effects, roots and spores, that outlast
 * the state which started them. A state's Act raises an effect's flag, InPool keeps that state out
 * of the draw while the flag is up, and Update lowers it when the drawn time is over. Routines
 * recheck the roots' flag after waiting, and LateUpdate carries out the hiding that was asked for.
 * The death event raises falling, which stops Update and further state changes. The small
 * components at the end play a root's clips, deal timed damage and slow characters.
 */
#include "game/enemies/bosses/saufluura/saufluura.h"

#include <algorithm>

#include "engine/animation/rig_renderer.h"
#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/characters/input/character_input.h"
#include "game/common/shown.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered =
    RegisterClasses<CIBoss_Saufluura, SaufluuraRootAnimationController, SaufluuraRootBodyDamage, SaufluuraSporesArea>();

using Boss = CIBoss_Saufluura;
using SaufluuraState = Boss::SaufluuraState;

/// Turns the roots a random quarter and puts them out after the wind-up.
class SaufluuraStateFourRootsAttack final : public PhasedStateOf<Boss> {
public:
    using PhasedStateOf::PhasedStateOf;
    void OnEnter() override {
        PhasedStateOf::OnEnter();
        // The turn is set on entry, before the wind-up ends, because RootsRutine later copies it
        // to the warning sign.
        boss.TurnRoots(Random::Range(0.0f, 90.0f));
    }

private:
    void Act() override { boss.EnableFourRoots(); }
};

/// Puts out the spores after the wind-up.
class SaufluuraStateSpores final : public PhasedStateOf<Boss> {
public:
    using PhasedStateOf::PhasedStateOf;

private:
    void Act() override { boss.EnableSpores(); }
};
}  // namespace

void CIBoss_Saufluura::Describe(Schema<CIBoss_Saufluura>& schema) {
    schema.Base<CharacterInput>()
        .Field("StatesData", &Boss::StatesData)
        .Field("weaponInventory", &Boss::weaponInventory)
        .Field("skeletonAnimation", &Boss::skeletonAnimation)
        .Field("CircularShoots", &Boss::CircularShoots)
        .Field("DamageAreasSpawnerWeapon", &Boss::DamageAreasSpawnerWeapon)
        .Field("CharacterSpawnerWeapon", &Boss::CharacterSpawnerWeapon)
        .Field("FourRoots", &Boss::FourRoots)
        .Field("FourRootsSignal", &Boss::FourRootsSignal)
        .Field("Spores", &Boss::Spores)
        .Field("TopLeftRootBodies", &Boss::TopLeftRootBodies)
        .Field("TopRightRootBodies", &Boss::TopRightRootBodies)
        .Field("BotLeftRootBodies", &Boss::BotLeftRootBodies)
        .Field("BotRightRootBodies", &Boss::BotRightRootBodies)
        .Field("FourRootsControllers", &Boss::FourRootsControllers)
        .Field("bodyEnableTime", &Boss::bodyEnableTime)
        .Field("fourRootsSignalTime", &Boss::fourRootsSignalTime)
        .Field("fourRooosEnabledTime", &Boss::fourRooosEnabledTime)
        .Field("fourRootsDisableTime", &Boss::fourRootsDisableTime)
        .Field("sporesEnabledTime", &Boss::sporesEnabledTime);
}

// The three weapon attacks share one state class and differ in the weapon member they are given;
// roots and spores have their own, since they call the boss instead of firing a weapon.
void CIBoss_Saufluura::SetupStates() {
    using Attack = WeaponAttackOf<Boss>;
    AddState(std::make_unique<StandStateOf<Boss>>(*this, "IDLE"), {SaufluuraState::Idle});
    AddState(std::make_unique<Attack>(*this, &Boss::DamageAreasSpawnerWeapon), {SaufluuraState::DamageAreaSpawner});
    AddState(std::make_unique<Attack>(*this, &Boss::CharacterSpawnerWeapon), {SaufluuraState::CharacterSpawn});
    AddState(std::make_unique<Attack>(*this, &Boss::CircularShoots), {SaufluuraState::CircularShoots});
    AddState(std::make_unique<SaufluuraStateFourRootsAttack>(*this), {SaufluuraState::FourRoots});
    AddState(std::make_unique<SaufluuraStateSpores>(*this), {SaufluuraState::Spores});
}

bool CIBoss_Saufluura::InPool(SaufluuraState state) const {
    if (state == SaufluuraState::FourRoots) return !fourRootsEnabled;
    if (state == SaufluuraState::Spores) return !sporesEnabled;
    return true;
}

bool CIBoss_Saufluura::MayChangeState() const { return !falling; }

void CIBoss_Saufluura::Start() {
    PoolBossOf::Start();
    // The event also reports other characters' deaths, so HandleDied compares the unit with its
    // own character.
    listening += Character::OnCharacterDied.Subscribe(this, &Boss::HandleDied);
}

void CIBoss_Saufluura::Update() {
    if (falling) return;
    // States tick before the expiry checks, so an effect that ends in this update cannot be drawn
    // again until a later one, after LateUpdate has hidden it.
    TickStates();
    FaceMovement();
    const float now = GameNow();
    // The time counts from the start of the sign. With a start at 10, a sign of 1.2 and a drawn
    // time of 6, the roots grow at about 11.2 and are pulled back once the clock passes 17.2.
    if (fourRootsEnabled && now > fourRootsStartTime + fourRootsSignalTime + fourRootsTime) DisableFourRoots();
    if (sporesEnabled && now > sporesStartTime + sporesTime) DisableSpores();
}

void CIBoss_Saufluura::LateUpdate() {
    DisableFrozenWeapons();
    if (disableRootBodies) {
        disableRootBodies = false;
        for (std::size_t i = 0; i < TopLeftRootBodies.size(); ++i) ShowRing(i, false);
    }
    if (disableSpores) {
        disableSpores = false;
        SetShown(Spores, false);
    }
}

// The i-th body along each of the four roots, counted from the boss.
void CIBoss_Saufluura::ShowRing(std::size_t index, bool shown) {
    // Callers count rings by TopLeftRootBodies. A shorter list is skipped past its end, but bodies
    // beyond that count in a longer one are never shown or hidden, so keep the four lists equally
    // long.
    for (auto* bodies : {&TopLeftRootBodies, &TopRightRootBodies, &BotLeftRootBodies, &BotRightRootBodies})
        if (index < bodies->size()) SetShown((*bodies)[index], shown);
}

void CIBoss_Saufluura::TurnRoots(float degrees) {
    if (FourRoots) FourRoots->SetRotation(degrees);
}

void CIBoss_Saufluura::EnableFourRoots() {
    // The flag must be up before the sign ends, because RootsRutine grows nothing without it.
    fourRootsEnabled = true;
    StartRoutine(RootsRutine());
}

Routine CIBoss_Saufluura::RootsRutine() {
    if (FourRootsSignal) {
        // The sign takes the roots' rotation, so it marks where they will really grow.
        if (FourRoots) FourRootsSignal->SetRotation(FourRoots->Rotation());
        FourRootsSignal->SetActive(true);
    }
    // Start and length are both set before the first wait, since Update compares them with the
    // clock as soon as the flag is up.
    fourRootsStartTime = GameNow();
    fourRootsTime = BossTools::Drawn(fourRooosEnabledTime);
    co_await WaitForGameTime(fourRootsSignalTime);
    // Hidden before the flag is checked, so the sign also goes when the roots were called off.
    SetShown(FourRootsSignal, false);
    // Retracted during the sign: nothing grows.
    if (!fourRootsEnabled) co_return;
    SetShown(FourRoots, true);
    StartRoutine(EnableBodiesRutine());
}

Routine CIBoss_Saufluura::EnableBodiesRutine() {
    // Rings appear outwards from the boss, one each bodyEnableTime: at 0.1, ring 5 comes about
    // half a second after ring 0. The flag is checked before each ring, so none appears after the
    // roots were pulled back.
    for (std::size_t i = 0; i < TopLeftRootBodies.size(); ++i) {
        if (!fourRootsEnabled) co_return;
        ShowRing(i, true);
        co_await WaitForGameTime(bodyEnableTime);
    }
}

// Lowering the flag puts the state back in the pool and stops the routines still growing roots.
// The bodies go at the next LateUpdate, while FourRoots stays shown for fourRootsDisableTime so
// the controllers' out clips can be seen.
void CIBoss_Saufluura::DisableFourRoots() {
    fourRootsEnabled = false;
    disableRootBodies = true;
    for (const auto& root : FourRootsControllers)
        if (root) root->Disable();
    StartRoutine(DisableRootsRutine());
}

Routine CIBoss_Saufluura::DisableRootsRutine() {
    co_await WaitForGameTime(fourRootsDisableTime);
    // Out again meanwhile: the new roots stay.
    if (!fourRootsEnabled) SetShown(FourRoots, false);
}

void CIBoss_Saufluura::EnableSpores() {
    sporesEnabled = true;
    sporesStartTime = GameNow();
    // With a start at 20 and a drawn 5.5, Update removes the cloud once the clock passes 25.5.
    // There is no sign first, unlike the roots.
    sporesTime = BossTools::Drawn(sporesEnabledTime);
    SetShown(Spores, true);
}

void CIBoss_Saufluura::DisableSpores() {
    disableSpores = true;
    sporesEnabled = false;
}

// The figure's hit tint is its states controller's; the death comes in `HandleDied`.
void CIBoss_Saufluura::HandleDamaged(float, float) {}

// However the boss is killed, a lethal hit or a direct kill, its death comes
// here once: what life it has left comes off, and its figure falls.
void CIBoss_Saufluura::HandleDied(Character& unit) {
    if (&unit != character.Get() || falling) return;
    // Raised before the life is settled, so a further death report for this character in the
    // meantime is turned away by the check above.
    falling = true;
    BossTools::SettleLife(unit);
    Fall();
}

// The boss's object goes at the end of the frame it dies in, so its figure
// and the effects it has out wither on their own, where they were.
void CIBoss_Saufluura::Fall() {
    Stop();
    // Also lowers the flag, so a RootsRutine still waiting on its sign ends without growing
    // anything. The spores are hidden directly below instead of through LateUpdate.
    if (fourRootsEnabled) DisableFourRoots();
    SetShown(FourRootsSignal, false);
    SetShown(Spores, false);
    sporesEnabled = false;
    if (!skeletonAnimation) return;
    BossTools::FellRig(*skeletonAnimation);
}

void SaufluuraRootAnimationController::Describe(Schema<SaufluuraRootAnimationController>& schema) {
    schema.Field("AutoDisable", &SaufluuraRootAnimationController::AutoDisable)
        .Field("spline", &SaufluuraRootAnimationController::spline)
        .Field("inAnimationName", &SaufluuraRootAnimationController::inAnimationName)
        .Field("idleAnimationName", &SaufluuraRootAnimationController::idleAnimationName)
        .Field("outAnimationName", &SaufluuraRootAnimationController::outAnimationName)
        .Field("inDuration", &SaufluuraRootAnimationController::inDuration)
        .Field("idleDuration", &SaufluuraRootAnimationController::idleDuration)
        .Field("outDuration", &SaufluuraRootAnimationController::outDuration);
}

void SaufluuraRootAnimationController::OnEnable() {
    if (!spline) return;
    spline->SetAnimation(inAnimationName, false);
    Ref<eng::RigRenderer> figure = spline;
    // The delayed calls hold copies of the figure and the names rather than this component, and
    // check the figure again when they run. With all durations at 1, idle starts at 1 second and,
    // with AutoDisable, out at 2.
    const std::string idleName = idleAnimationName, outName = outAnimationName;
    idle = DelayedCall(this, inDuration, [figure, idleName] {
        if (figure) figure->SetAnimation(idleName, true);
    });
    if (AutoDisable)
        out = DelayedCall(this, inDuration + idleDuration, [figure, outName] {
            if (figure) figure->SetAnimation(outName, false);
        });
}

// Pending clips are dropped, so a root hidden early and shown again does not get a clip left from
// its last showing.
void SaufluuraRootAnimationController::OnDisable() {
    idle.Kill();
    out.Kill();
}

void SaufluuraRootAnimationController::Disable() {
    // Both calls are killed first; otherwise a root pulled in during its growth would have its out
    // clip replaced by idle.
    idle.Kill();
    out.Kill();
    if (spline) spline->SetAnimation(outAnimationName, false);
}

void SaufluuraRootBodyDamage::Describe(Schema<SaufluuraRootBodyDamage>& schema) {
    schema.Field("damageTime", &SaufluuraRootBodyDamage::damageTime).Field("damage", &SaufluuraRootBodyDamage::damage);
}

// Puts the last hit one interval in the past, so the first contact at any time above 0 hurts at
// once instead of after damageTime.
void SaufluuraRootBodyDamage::Awake() { lastDamageTime = -damageTime; }

void SaufluuraRootBodyDamage::ExecuteTriggerAction(Body2D&, Character& character) {
    const float now = GameNow();
    // After a hit at 10 with an interval of 0.5, nobody on this stretch is hurt until the clock
    // passes 10.5. Each stretch keeps its own time, so standing on two can bring a hit from both.
    if (!(now > lastDamageTime + damageTime)) return;
    lastDamageTime = now;
    ApplyHit(character, Hit::Of(Weapons::EnemyHitDamage(damage)));
}

void SaufluuraSporesArea::Describe(Schema<SaufluuraSporesArea>& schema) {
    schema.Field("speedFactor", &SaufluuraSporesArea::speedFactor);
}

void SaufluuraSporesArea::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // The factor is set, not multiplied, so entering again does not slow further. Characters
    // without an input are left alone.
    if (CharacterInput* input = character.Input()) input->SpeedFactor = speedFactor;
}

void SaufluuraSporesArea::ExecuteExitTriggerAction(Body2D&, Character& character) {
    // Goes back to 1, not to the value before entry, so a factor set by something else is
    // overwritten on leaving.
    if (CharacterInput* input = character.Input()) input->SpeedFactor = 1;
}

}  // namespace Drovenix::Gameplay
