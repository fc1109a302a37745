/*
 * Runs abilities that answer to enemies, blows, life changes and clocks: they place damage areas,
 * move the static factors of GearPasiveController, heal, shield or revive the player, kill
 * enemies, and add or retune other abilities. Each reads its numbers from a values table; Start
 * sets up its clock or acts at once, Execute and Cancel switch the effect, and Update serves those
 * with a clock. The overloads that take a Character count enemies or check their kind first.
 * Clocks hold absolute game time, so a saved one is stored as time left. Abilities that move
 * shared factors remember what they applied, so that a repeat or a resumed run does not add it
 * twice.
 */
#include "game/pasives/first_generation_pasives.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/common/shown.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run.h"

namespace Brackenspire {

namespace {
// Runs during static initialisation, for the value tables; the abilities themselves have a second
// list further down. A new ability with its own table needs an entry in both.
const bool registered =
    RegisterClasses<SOAreaGenerationValues, SOAttackCustomizationValues, SOEnableOtherPasiveValues,
                    SOEnemyDeathByLifeValues, SOFoodBonusValues, SOFreeResurrectionsValues, SOGodShieldValues,
                    SOLifeRecoverValues, SOOneHitKillValues, SOUpdateDamageAreasValues, SOUpdateOtherPasiveValues>();
}  // namespace

void SOAreaGenerationValues::Describe(Schema<SOAreaGenerationValues>& schema) {
    using S = SOAreaGenerationValues;
    schema.Base<SOPasiveValues>()
        .Field("enemyCount", &S::enemyCount)
        .Field("creationType", &S::creationType)
        .Field("refreshTime", &S::refreshTime)
        .Field("cancelationTime", &S::cancelationTime)
        .Field("damageArea", &S::damageArea);
}

void SOAttackCustomizationValues::Describe(Schema<SOAttackCustomizationValues>& schema) {
    using S = SOAttackCustomizationValues;
    schema.Base<SOPasiveValues>()
        .Field("NeedToBeBoss", &S::NeedToBeBoss)
        .Field("NeedToBeElite", &S::NeedToBeElite)
        .Field("EnemyCount", &S::EnemyCount)
        .Field("EnabledTime", &S::EnabledTime)
        .Field("DisabledTime", &S::DisabledTime)
        .Field("attackSpeedBonus", &S::attackSpeedBonus)
        .Field("maxAttackSpeedBonus", &S::maxAttackSpeedBonus)
        .Field("criticProbBonus", &S::criticProbBonus)
        .Field("maxCriticProbBonus", &S::maxCriticProbBonus)
        .Field("criticDamageBonus", &S::criticDamageBonus)
        .Field("maxCriticDamageProbBonus", &S::maxCriticDamageProbBonus)
        .Field("projectilDodge", &S::projectilDodge)
        .Field("maxProjectilDodge", &S::maxProjectilDodge)
        .Field("resistence", &S::resistence)
        .Field("maxResistence", &S::maxResistence)
        .Field("noTimedRapture", &S::noTimedRapture)
        .Field("valueReset", &S::valueReset)
        .Field("maxDamageFactor", &S::maxDamageFactor);
    // Each group holds one value per enemy kind, and its own name keeps the two groups' fields
    // apart.
    ByEnemyKind::DescribeIn(schema, "FactorBonus", &S::factorBonus);
    ByEnemyKind::DescribeIn(schema, "DamageBonus", &S::damageBonus);
}

void SOEnableOtherPasiveValues::OtherPasive::Describe(Schema<OtherPasive>& schema) {
    schema.Field("Pasive", &OtherPasive::Pasive).Field("Values", &OtherPasive::Values);
}

void SOEnableOtherPasiveValues::Describe(Schema<SOEnableOtherPasiveValues>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("activationCount", &SOEnableOtherPasiveValues::activationCount)
        .Field("otherPasive", &SOEnableOtherPasiveValues::otherPasive);
}

void SOEnemyDeathByLifeValues::Describe(Schema<SOEnemyDeathByLifeValues>& schema) {
    schema.Base<SOPasiveValues>();
    ByEnemyKind::DescribeIn(schema, "LifePercent", &SOEnemyDeathByLifeValues::lifePercent);
}

void SOFoodBonusValues::Describe(Schema<SOFoodBonusValues>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("bonusFactor", &SOFoodBonusValues::bonusFactor)
        .Field("maxBonusFactor", &SOFoodBonusValues::maxBonusFactor);
}

void SOFreeResurrectionsValues::Describe(Schema<SOFreeResurrectionsValues>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("count", &SOFreeResurrectionsValues::count)
        .Field("extraLifeFactorOnResurrection", &SOFreeResurrectionsValues::extraLifeFactorOnResurrection);
}

void SOGodShieldValues::Describe(Schema<SOGodShieldValues>& schema) {
    using S = SOGodShieldValues;
    schema.Base<SOPasiveValues>()
        .Field("EnableEnemyCount", &S::EnableEnemyCount)
        .Field("DisableEnemyCount", &S::DisableEnemyCount)
        .Field("EnabledTime", &S::EnabledTime)
        .Field("DisabledTime", &S::DisabledTime)
        .Field("attackBonus", &S::attackBonus)
        .Field("cancelationTime", &S::cancelationTime);
}

void SOLifeRecoverValues::Describe(Schema<SOLifeRecoverValues>& schema) {
    using S = SOLifeRecoverValues;
    schema.Base<SOPasiveValues>()
        .Field("needsToBeBoss", &S::needsToBeBoss)
        .Field("needsToBeElite", &S::needsToBeElite)
        .Field("enemyCount", &S::enemyCount)
        .Field("value", &S::value)
        .Field("continuousTime", &S::continuousTime);
}

void SOOneHitKillValues::Describe(Schema<SOOneHitKillValues>& schema) {
    schema.Base<SOPasiveValues>();
    ByEnemyKind::DescribeIn(schema, "LifeProb", &SOOneHitKillValues::lifeProb);
}

void SOUpdateDamageAreasValues::Describe(Schema<SOUpdateDamageAreasValues>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("areaType", &SOUpdateDamageAreasValues::areaType)
        .Field("damage", &SOUpdateDamageAreasValues::damage)
        .Field("duration", &SOUpdateDamageAreasValues::duration);
}

void SOUpdateOtherPasiveValues::Describe(Schema<SOUpdateOtherPasiveValues>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("otherPasiveValues", &SOUpdateOtherPasiveValues::otherPasiveValues)
        .Field("newPasiveValues", &SOUpdateOtherPasiveValues::newPasiveValues);
}

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

namespace {
const bool registered2 =
    RegisterClasses<AreaGeneration, AttackCustomization, EnableOtherPasive, EnemyDeathByLife, FoodBonus,
                    FreeResurrectionsV1, GodShieldV1, LifeRecover, OneHitKill, UpdateDamageAreas, UpdateOtherPasive>();

using C = GearPasiveController;
using Drovenix::Gameplay::GameNow;

// Events for which an ability keeps its own clock in Update instead of waiting for a call to
// Execute.
bool Continuous(GearPasiveEventType event) {
    return event == GearPasiveEventType::Periodic || event == GearPasiveEventType::PeriodicWhileMoving;
}

// A unit already dying is left to that death: it dies once a life.
void KillOnce(Character& character) {
    if (!character.Killing()) character.Kill(true);
}

// Whether `passes` holds for the value of a kind the enemy is of: a boss
// is asked first, the common value last, each at most once.
template <class Pass>
bool AnyKindPasses(const Character& character, const ByEnemyKind& values, Pass passes) {
    // Every enemy reaches the common value unless an earlier one passed. With chances of 0.1 for a
    // boss and 0.2 in common, a unit that is only a boss passes with 1 - 0.9 * 0.8 = 0.28. The ||
    // stops at the first pass, so no further random number is drawn after it.
    return (character.IsBoss() && passes(values.boss)) || (character.IsSemiBoss() && passes(values.semiboss)) ||
           (character.IsElite() && passes(values.elite)) || passes(values.common);
}
}  // namespace

// ---- Area generation -----------------------------------------------------------

void AreaGeneration::Describe(Schema<AreaGeneration>& schema) { schema.Base<PasiveOf<SOAreaGenerationValues>>(); }

void AreaGeneration::Generate(Character* character) {
    // Without an area model nothing is placed. The creation type goes from the table's enum to the
    // one PlaceArea takes by way of int, so both enums must keep the same numbering.
    if (const Drovenix::Gameplay::DamageArea* model = values->Area())
        PlaceArea(*model, static_cast<SOGenerateArea::AreaCreationType>(static_cast<int>(values->creationType)),
                  character);
}

// A periodic event makes the clock due now, and Update places the first area once the time has
// moved past it. None places a single area at once, without a character. Other events leave the
// placing to Execute.
void AreaGeneration::Start() {
    const float now = GameNow();
    if (Continuous(values->ActivationEvent)) {
        continuous = true;
        nextGenerationTime = now;
        if (values->cancelationTime > 0) cancelationTime = now + values->cancelationTime;
    } else if (values->ActivationEvent == GearPasiveEventType::None) {
        Generate(nullptr);
    }
}

void AreaGeneration::Execute(Character& character) {
    // A set `active` means switched off here: Update raises it once the cancellation time has
    // passed.
    if (active) return;
    const float now = GameNow();
    // Without a required count the calls are only spaced out. With a refreshTime of 2, a call that
    // places an area at 10 makes calls up to and including 12 do nothing. With a count, the
    // counter alone decides and no spacing applies.
    if (values->enemyCount < 1) {
        if (!(nextGenerationTime < now)) return;
        Generate(&character);
        nextGenerationTime = now + values->refreshTime;
        return;
    }
    if (PassKillCount(enemyCount, values->enemyCount)) Generate(&character);
}

void AreaGeneration::Update() {
    const float now = GameNow();
    if (continuous && !active) {
        // The early return leaves the clock alone, so an area that came due while the player stood
        // still appears on the first frame they move.
        if (values->ActivationEvent == GearPasiveEventType::PeriodicWhileMoving && !PlayerMoves()) return;
        if (nextGenerationTime < now) {
            // The next time is measured from now, not from the moment that was due, so a long
            // frame yields one area and not several to catch up.
            nextGenerationTime = now + values->refreshTime;
            Generate(RunPlayer());
        }
    }
    // The member is a moment, not a duration, and 0 means no limit. It is not cleared once passed,
    // so each later frame that gets here raises `active` again and moves the next time ahead; with
    // a positive refreshTime the ability stays off.
    if (cancelationTime > 0 && cancelationTime < now) {
        active = true;
        nextGenerationTime = now + values->refreshTime;
    }
    if (active && nextGenerationTime < now) active = false;
}

// ---- Attack customization ------------------------------------------------------

void AttackCustomization::Describe(Schema<AttackCustomization>& schema) {
    schema.Base<LifeWindowPasiveOf<SOAttackCustomizationValues>>();
}

// A periodic ability is due at once, so that Update can switch it on. Another event gets the end
// of its active time instead, and None leaves the clock as it is.
void AttackCustomization::Start() {
    enemyCount = 0;
    const float now = GameNow();
    if (Continuous(values->ActivationEvent)) {
        continuous = true;
        nextUpdateTime = now;
    } else if (values->ActivationEvent != GearPasiveEventType::None) {
        nextUpdateTime = now + values->ActiveTime;
    }
    GearPasive::Start();
}

// The snapshot holds the factors; the life watch comes back.
void AttackCustomization::Resume() {
    // Only the watch is renewed. Calling Apply(true) here would add the bonuses to factors that
    // already contain them.
    if (applied && values->DependsOnLife()) WatchLife(true);
}

void AttackCustomization::IncreaseValues() {
    const auto& v = *values;
    // Attack speed moves against the others: its bonus is subtracted here and added back in
    // DecreaseValues. From 1, a bonus of 0.2 gives 0.8.
    C::AttackSpeedFactor = ClampPasive(C::AttackSpeedFactor - v.attackSpeedBonus, 0, v.maxAttackSpeedBonus);
    C::CriticProbFactor = ClampPasive(C::CriticProbFactor + v.criticProbBonus, 0, v.maxCriticProbBonus);
    C::PasiveProjectilDodge = ClampPasive(C::PasiveProjectilDodge + v.projectilDodge, 0, v.maxProjectilDodge);
    // The four enemy kinds have their own bonus but share one maximum. It bounds the whole factor
    // and not the gain: with a maximum of 1.5, 1.2 plus 0.5 ends at 1.5.
    C::DefaultDamageFactor = ClampPasive(C::DefaultDamageFactor + v.factorBonus.common, 0, v.maxDamageFactor);
    C::EliteDamageFactor = ClampPasive(C::EliteDamageFactor + v.factorBonus.elite, 0, v.maxDamageFactor);
    C::SemibossDamageFactor = ClampPasive(C::SemibossDamageFactor + v.factorBonus.semiboss, 0, v.maxDamageFactor);
    C::BossDamageFactor = ClampPasive(C::BossDamageFactor + v.factorBonus.boss, 0, v.maxDamageFactor);
    C::Resistence = ClampPasive(C::Resistence + v.resistence, 0, v.maxResistence);
}

// Mirrors IncreaseValues line by line with the signs turned round. A bonus added to one method
// needs its counterpart in the other, or it would stay on the shared factor after a cancellation.
void AttackCustomization::DecreaseValues() {
    const auto& v = *values;
    C::AttackSpeedFactor = ClampPasive(C::AttackSpeedFactor + v.attackSpeedBonus, 0, v.maxAttackSpeedBonus);
    C::CriticProbFactor = ClampPasive(C::CriticProbFactor - v.criticProbBonus, 0, v.maxCriticProbBonus);
    C::PasiveProjectilDodge = ClampPasive(C::PasiveProjectilDodge - v.projectilDodge, 0, v.maxProjectilDodge);
    C::DefaultDamageFactor = ClampPasive(C::DefaultDamageFactor - v.factorBonus.common, 0, v.maxDamageFactor);
    C::EliteDamageFactor = ClampPasive(C::EliteDamageFactor - v.factorBonus.elite, 0, v.maxDamageFactor);
    C::SemibossDamageFactor = ClampPasive(C::SemibossDamageFactor - v.factorBonus.semiboss, 0, v.maxDamageFactor);
    C::BossDamageFactor = ClampPasive(C::BossDamageFactor - v.factorBonus.boss, 0, v.maxDamageFactor);
    C::Resistence = ClampPasive(C::Resistence - v.resistence, 0, v.maxResistence);
}

void AttackCustomization::Execute() {
    if (values->ActivationEvent == GearPasiveEventType::OnDamageReceived) {
        // One increase per whole quarter of life lost, however it was lost.
        const Stat* life = PlayerLife();
        // A maximum of 0 would make the division below meaningless.
        if (!life || life->MaxValue() <= 0) return;
        // With a maximum of 100 and a life of 45, 55 is lost; 55 / 25 = 2.2, so two quarters
        // count. If one was applied before, the loop adds one more increase.
        const int quarters =
            static_cast<int>(std::floor((life->MaxValue() - life->Value()) / (life->MaxValue() * 0.25f)));
        for (int i = timesApplied; i < quarters; ++i) IncreaseValues();
        timesApplied = quarters;
        return;
    }
    // Keeps a repeated trigger from stacking the bonuses; only the branch for damage received adds
    // them several times.
    if (applied) return;
    if (values->DependsOnLife()) {
        // If the life condition does not hold, neither the bonuses nor the watch start, and a
        // later call has to try again.
        if (!IsLifeDependencyOK()) return;
        Apply(true);
        WatchLife(true);
        return;
    }
    Apply(true);
    if (GearPasiveController* owner = Controller()) {
        // The controller's settings are only written when the table asks for something special, so
        // a plain table leaves intact what another ability has set.
        if (values->noTimedRapture) owner->NoTimedRapture = true;
        if (values->valueReset != C::ValueResetType::Full) owner->ValueReset = values->valueReset;
    }
}

void AttackCustomization::Execute(Character& character) {
    // Without a required count only the wanted kinds trigger; a table that asks for neither boss
    // nor elite does nothing here. With a count, the kind is ignored.
    if (values->EnemyCount < 1) {
        if (values->NeedToBeBoss && character.IsBoss()) Execute();
        if (values->NeedToBeElite && character.IsElite()) Execute();
        return;
    }
    if (PassKillCount(enemyCount, values->EnemyCount)) Execute();
}

void AttackCustomization::Cancel() {
    // For events other than OnHeal the cancellation is final for the clock: `active` makes Update
    // return at once, even if the bonuses were off already.
    if (values->ActivationEvent != GearPasiveEventType::OnHeal) {
        active = true;
        if (!applied) return;
        Apply(false);
        WatchLife(false);
        return;
    }
    const GearPasiveController* owner = Controller();
    // On healing, the controller's setting decides how many of the stacked increases are undone;
    // without a controller all of them are.
    switch (owner ? owner->ValueReset : C::ValueResetType::Full) {
        case C::ValueResetType::Full:
            for (; timesApplied > 0; --timesApplied) DecreaseValues();
            break;
        case C::ValueResetType::Half: {
            // With four increases applied, two are taken off and two stay counted.
            const int half = timesApplied / 2;
            for (int i = 0; i < half; ++i) DecreaseValues();
            timesApplied /= 2;
            break;
        }
        case C::ValueResetType::None:
            break;
    }
}

void AttackCustomization::Cancel(Character&) {
    // A cancellation that comes with a character counts only once an ability has set
    // NoTimedRapture on the controller.
    if (const GearPasiveController* owner = Controller(); owner && owner->NoTimedRapture) Cancel();
}

void AttackCustomization::Apply(bool on) {
    // Switching through this method keeps `applied` in step with the base's own switch; Execute,
    // Cancel and Update all rely on the flag to avoid doubling or over-removing a bonus.
    applied = on;
    LifeWindowPasiveOf::Apply(on);
}

// Its clock switches the bonuses on and off in turn; once its active time
// is over, a bonus taken off stays off.
void AttackCustomization::Update() {
    if (active || !(nextUpdateTime < GameNow())) return;
    if (continuous) {
        // The life condition is needed only for switching on. While it fails and the bonuses are
        // off, neither branch runs and the next frame asks again.
        if (!applied && IsLifeDependencyOK())
            Apply(true);
        else if (applied)
            Apply(false);
    } else if (applied) {
        Apply(false);
    }
}

void AttackCustomization::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    // Game time may differ in the resumed run, so the time left is stored: a clock set to 130 is
    // saved at 125 as 5, and restored at 40 becomes 45. RestoreState reads the values in this
    // order.
    state.insert(state.end(), {applied ? 1.f : 0.f, nextUpdateTime - GameNow(), static_cast<float>(enemyCount),
                               static_cast<float>(timesApplied)});
}

void AttackCustomization::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    applied = state.Flag();
    nextUpdateTime = GameNow() + state.Number();
    enemyCount = state.Whole();
    timesApplied = state.Whole();
}

// ---- Enabling another ability -------------------------------------------------

void EnableOtherPasive::Describe(Schema<EnableOtherPasive>& schema) {
    schema.Base<PasiveOf<SOEnableOtherPasiveValues>>();
}

void EnableOtherPasive::Start() {
    // `count` is the number of additions still allowed; it goes down with each one and is saved
    // with the state.
    count = values->activationCount;
    if (values->ActivationEvent == GearPasiveEventType::None) AddOther();
}

void EnableOtherPasive::AddOther() {
    // Stops when the additions are used up or the table names no values to add.
    if (count <= 0 || !values->otherPasive.Values) return;
    --count;
    if (GearPasiveController* owner = Controller())
        owner->AddPasive({values->otherPasive.Pasive, values->otherPasive.Values});
}

// What it added is not on the run's list: a resumed run adds it again, and
// the controller gives it back its own state.
void EnableOtherPasive::Resume() {
    // A restored count below the table's full number is the sign that something was added before
    // the snapshot.
    if (count < values->activationCount && values->otherPasive.Values)
        if (GearPasiveController* owner = Controller())
            owner->AddPasive({values->otherPasive.Pasive, values->otherPasive.Values});
}

void EnableOtherPasive::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    state.push_back(static_cast<float>(count));
}

void EnableOtherPasive::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    count = state.Whole(values->activationCount);
}

// ---- Blow judges ---------------------------------------------------------------

template <class Values>
void BlowJudgeOf<Values>::Listen(bool on) {
    // Asking for the state it is already in changes nothing, so the judge never holds two
    // subscriptions. Assigning an empty Subscription gives up the current one.
    if (on == hook.Active()) return;
    hook = on ? Character::OnCharacterDamaged.Subscribe(this, &BlowJudgeOf::OnCharacterDamaged) : Subscription{};
}

// Listen is a template member defined in this source file, so both versions must be instantiated
// here for other files to link against them. A judge with another values table needs its own line.
template class BlowJudgeOf<SOEnemyDeathByLifeValues>;
template class BlowJudgeOf<SOOneHitKillValues>;

// ---- Death by life -------------------------------------------------------------

void EnemyDeathByLife::Describe(Schema<EnemyDeathByLife>& schema) {
    schema.Base<BlowJudgeOf<SOEnemyDeathByLifeValues>>();
}

void EnemyDeathByLife::OnCharacterDamaged(Character& character, float, int, WeaponType) {
    const Stat* life = character.GetStat(Stat::StatType::life);
    // Blows on units that are not enemies are ignored, and a maximum of 0 would spoil the ratio.
    if (!character.IsEnemy() || !life || life->MaxValue() <= 0) return;
    const float ratio = life->Value() / life->MaxValue();
    // The comparison is strict: 9 life of 100 is 0.09 and falls under a share of 0.1, while
    // exactly 10 does not. The common share holds for bosses too, so a boss share of 0.05 beside a
    // common one of 0.1 lets a boss die below 0.1.
    if (AnyKindPasses(character, values->lifePercent, [ratio](float share) { return ratio < share; }))
        KillOnce(character);
}

// ---- Food bonus ----------------------------------------------------------------

void FoodBonus::Describe(Schema<FoodBonus>& schema) { schema.Base<PasiveOf<SOFoodBonusValues>>(); }

void FoodBonus::Start() {
    // The factor is set outright here, not added to. On a restored ability that would overwrite
    // the value already in place.
    if (values->ActivationEvent == GearPasiveEventType::None && !Restored()) BonusFactor = values->bonusFactor;
}

void FoodBonus::Execute() {
    // The maximum counts from the neutral factor 1. With steps of 0.2 and a maxBonusFactor of 0.5,
    // the factor goes from 1 to 1.2, 1.4 and then 1.5.
    BonusFactor = ClampPasive(BonusFactor + values->bonusFactor, 1, values->maxBonusFactor + 1);
}

void FoodBonus::Cancel() {
    BonusFactor = ClampPasive(BonusFactor - values->bonusFactor, 1, values->maxBonusFactor + 1);
}

// ---- Free resurrections, first generation --------------------------------------

void FreeResurrectionsV1::Describe(Schema<FreeResurrectionsV1>& schema) {
    schema.Base<PasiveOf<SOFreeResurrectionsValues>>();
}

void FreeResurrectionsV1::Execute() {
    // Counts executions minus cancellations, so that Resume can work out the extra life a new
    // player object lacks. Manager and player are checked separately, since either may be absent.
    ++applied;
    if (Drovenix::Gameplay::GameManager* manager = Drovenix::Gameplay::Run::Manager())
        manager->freeResurrections += values->count;
    if (Player* player = RunPlayer()) player->ExtraLifeFactorOnResurrection += values->extraLifeFactorOnResurrection;
}

void FreeResurrectionsV1::Cancel() {
    --applied;
    if (Drovenix::Gameplay::GameManager* manager = Drovenix::Gameplay::Run::Manager())
        manager->freeResurrections -= values->count;
    if (Player* player = RunPlayer()) player->ExtraLifeFactorOnResurrection -= values->extraLifeFactorOnResurrection;
}

// The snapshot holds the revives; the new survivor needs its extra life back.
void FreeResurrectionsV1::Resume() {
    // Two executions at 0.25 each give back 0.5 in one step. The revives are left alone, as adding
    // them again would double them.
    if (Player* player = RunPlayer())
        player->ExtraLifeFactorOnResurrection += static_cast<float>(applied) * values->extraLifeFactorOnResurrection;
}

void FreeResurrectionsV1::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    state.push_back(static_cast<float>(applied));
}

void FreeResurrectionsV1::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    applied = state.Whole();
}

// ---- God shield, first generation ----------------------------------------------

void GodShieldV1::Describe(Schema<GodShieldV1>& schema) {
    schema.Base<PasiveOf<SOGodShieldValues>>().Field("visuals", &GodShieldV1::visuals);
}

void GodShieldV1::Start() {
    Drovenix::SetShown(visuals, false);
    // This flag is not part of the saved state, so it has to be set before the branch for a
    // restored ability returns.
    continuous = Continuous(values->ActivationEvent);
    // A restored shield must not go through Execute, which would start its time afresh.
    if (Restored()) {
        Resume();
        return;
    }
    if (values->ActivationEvent == GearPasiveEventType::None) {
        Execute();
        // Has to follow Execute, which sets the clock from EnabledTime; a positive cancelationTime
        // replaces that end.
        if (values->cancelationTime > 0) nextUpdateTime = GameNow() + values->cancelationTime;
    }
}

void GodShieldV1::Resume() {
    Drovenix::SetShown(visuals, on);
    // Only the god state is given again. Whether this ability gave it is not saved; GiveGod works
    // that out anew from the current player.
    if (on) GiveGod(true);
}

void GodShieldV1::GiveGod(bool give) {
    Player* player = RunPlayer();
    if (!player) return;
    // The ability takes the god state away only if it was the one to give it. A player who already
    // had it from elsewhere keeps it when the shield goes down.
    if (give && !player->God()) {
        player->SetGod(true);
        godGiven = true;
    } else if (!give && godGiven) {
        player->SetGod(false);
        godGiven = false;
    }
}

void GodShieldV1::AddBonus(bool add) {
    // `bonusAdded` makes repeated calls harmless: the same amount goes onto all four factors once
    // and comes off once, without a clamp that could make the two differ.
    if (add == bonusAdded) return;
    bonusAdded = add;
    const float change = add ? values->attackBonus : -values->attackBonus;
    C::DefaultDamageFactor += change;
    C::EliteDamageFactor += change;
    C::SemibossDamageFactor += change;
    C::BossDamageFactor += change;
}

void GodShieldV1::Enable() {
    on = true;
    Drovenix::SetShown(visuals, true);
    GiveGod(true);
}

void GodShieldV1::Disable() {
    on = false;
    Drovenix::SetShown(visuals, false);
    GiveGod(false);
}

void GodShieldV1::Execute() {
    if (!IsLifeDependencyOK()) return;
    // Must come before Enable, which sets `on`. A call while the shield is up only renews its time
    // and leaves the bonus as it is.
    if (!on) AddBonus(true);
    Enable();
    nextUpdateTime = GameNow() + values->EnabledTime;
}

void GodShieldV1::Execute(Character&) {
    if (PassKillCount(enableEnemyCount, values->EnableEnemyCount)) Enable();
}

// The damage bonus comes off only if the clock or a dispatch put it on: a
// shield raised by kills added none.
void GodShieldV1::Cancel() {
    AddBonus(false);
    Disable();
    nextUpdateTime = GameNow() + values->DisabledTime;
}

void GodShieldV1::Cancel(Character&) {
    if (PassKillCount(disableEnemyCount, values->DisableEnemyCount)) Disable();
}

void GodShieldV1::Update() {
    // Comes before the clock check, so the shield object follows the player on every frame and not
    // just when something switches.
    if (Player* player = RunPlayer()) Object().SetPosition(player->Object().Position());
    const float now = GameNow();
    if (!(nextUpdateTime < now)) return;
    // A shield without a periodic event goes down once its time is over; nothing in this branch
    // raises it again.
    if (!continuous) {
        if (on) Cancel();
        return;
    }
    // With an EnabledTime of 3 and a DisabledTime of 7 the shield is up for about 3 out of every
    // 10. If the life condition fails when it is due, the clock stays expired and the shield rises
    // on the first frame the condition holds.
    if (!on && IsLifeDependencyOK()) {
        nextUpdateTime = now + values->EnabledTime;
        AddBonus(true);
        Enable();
    } else if (on) {
        nextUpdateTime = now + values->DisabledTime;
        AddBonus(false);
        Disable();
    }
}

void GodShieldV1::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    // Five values after the base's own, read back in the same order; the clock is stored as time
    // left.
    state.insert(state.end(), {nextUpdateTime - GameNow(), static_cast<float>(enableEnemyCount),
                               static_cast<float>(disableEnemyCount), on ? 1.f : 0.f, bonusAdded ? 1.f : 0.f});
}

void GodShieldV1::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    nextUpdateTime = GameNow() + state.Number();
    enableEnemyCount = state.Whole();
    disableEnemyCount = state.Whole();
    on = state.Flag();
    bonusAdded = state.Flag();
}

// ---- Life recovery -------------------------------------------------------------

void LifeRecover::Describe(Schema<LifeRecover>& schema) { schema.Base<PasiveOf<SOLifeRecoverValues>>(); }

void LifeRecover::Start() {
    const GearPasiveEventType event = values->ActivationEvent;
    // Unlike in the other abilities here, None also counts as continuous, so a table without an
    // event heals on its own clock.
    continuous = event == GearPasiveEventType::None || Continuous(event);
    nextRecoverTime = GameNow();
    enemyCount = 0;
}

// The heals are spaced by the values' time, whether the controller's
// periodic call or its own clock asks.
void LifeRecover::Execute() {
    const float now = GameNow();
    // The clock moves on only when a heal takes place. While the life condition fails it stays
    // due, so healing begins as soon as the condition holds.
    if (active || !(nextRecoverTime < now) || !IsLifeDependencyOK()) return;
    nextRecoverTime = now + values->continuousTime;
    Heal();
}

void LifeRecover::Execute(Character& character) {
    // A required count takes precedence over the kind flags. Without a count, a table that asks
    // for both kinds heals twice for an enemy that is both, and one that asks for neither heals on
    // each call. The clock's spacing does not apply here.
    if (values->enemyCount >= 1) {
        if (PassKillCount(enemyCount, values->enemyCount)) Heal();
        return;
    }
    if (values->needsToBeBoss && character.IsBoss()) Heal();
    if (values->needsToBeElite && character.IsElite()) Heal();
    if (!values->needsToBeBoss && !values->needsToBeElite) Heal();
}

void LifeRecover::Heal() {
    // `value` is a share of the maximum, not of the life left: 0.05 with a maximum of 200 gives
    // 10.
    if (Stat* life = PlayerLife()) life->SetValue(life->Value() + values->value * life->MaxValue());
}

void LifeRecover::Update() {
    if (continuous && !active) Execute();
}

// ---- One-hit kill --------------------------------------------------------------

void OneHitKill::Describe(Schema<OneHitKill>& schema) { schema.Base<BlowJudgeOf<SOOneHitKillValues>>(); }

void OneHitKill::OnCharacterDamaged(Character& character, float, int, WeaponType) {
    // A unit already dying is dropped before any random number is drawn.
    if (active || !character.IsEnemy() || character.Killing()) return;
    // Each blow rolls anew, so small chances add up: at 0.01 per blow, a hundred blows kill with a
    // probability of about 0.63.
    if (AnyKindPasses(character, values->lifeProb, [](float chance) { return Random::Value() < chance; }))
        KillOnce(character);
}

// ---- Areas of one kind ---------------------------------------------------------

void UpdateDamageAreas::Describe(Schema<UpdateDamageAreas>& schema) {
    schema.Base<PasiveOf<SOUpdateDamageAreasValues>>();
}

void UpdateDamageAreas::Start() {
    if (values->ActivationEvent == GearPasiveEventType::None) Subscribe(true);
}

void UpdateDamageAreas::Subscribe(bool on) {
    // Compares with the live subscription, so a repeated call neither subscribes twice nor drops a
    // hook that is not there.
    if (on == hook.Active()) return;
    using Drovenix::Gameplay::DamageArea;
    hook = on ? DamageArea::OnDamageAreaCreated.Subscribe(this, &UpdateDamageAreas::OnAreaCreated) : Subscription{};
}

void UpdateDamageAreas::OnAreaCreated(Drovenix::Gameplay::DamageArea& area, const std::string&) {
    // Only areas created while subscribed come through here. For the matching type, damage and
    // duration are replaced by the table's values, not scaled.
    if (area.Type != values->areaType) return;
    area.SetDamage(values->damage);
    area.SetDuration(values->duration);
}

// ---- Other ability's values ----------------------------------------------------

void UpdateOtherPasive::Describe(Schema<UpdateOtherPasive>& schema) {
    schema.Base<PasiveOf<SOUpdateOtherPasiveValues>>();
}

void UpdateOtherPasive::Execute() {
    GearPasiveController* owner = Controller();
    // The target is looked up by the values table it was given, not by its class. If the
    // controller has no such ability at this moment nothing changes, so the target must have been
    // added before this runs.
    GearPasive* other = owner && values->otherPasiveValues ? owner->Find(values->otherPasiveValues) : nullptr;
    if (other && values->newPasiveValues) other->SetData(*values->newPasiveValues);
}

}  // namespace Brackenspire::Pasives
