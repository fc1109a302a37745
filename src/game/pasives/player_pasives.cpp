/*
 * Registers three value tables and the behaviours that read them. The damage ability raises the
 * `DamageBonus` of the run's player data in bounded steps and keeps the sum in `added`, so a
 * cancellation can take back its own share. Its steps come from the start rule, from events or
 * from the life window. The other two act directly, on the manager's resurrection count and on the
 * controller's registry.
 */
#include "game/pasives/player_pasives.h"

#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Brackenspire {

namespace {
const bool registered = RegisterClasses<SOPlayerDamageModification, SOFreeResurrections, SODisablePasive>();
}  // namespace

void SOPlayerDamageModification::Describe(Schema<SOPlayerDamageModification>& schema) {
    schema.Base<SOPasiveValues>().Field("killsToEnable", &SOPlayerDamageModification::killsToEnable);
    DamageGain::DescribeIn(schema);
}

void SOFreeResurrections::Describe(Schema<SOFreeResurrections>& schema) {
    schema.Base<SOPasiveValues>().Field("count", &SOFreeResurrections::count);
}

void SODisablePasive::Describe(Schema<SODisablePasive>& schema) {
    schema.Base<SOPasiveValues>().Field("pasive", &SODisablePasive::pasive);
}

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

namespace {
const bool registered2 = RegisterClasses<PlayerDamageModification, FreeResurrections, DisablePasive>();
}  // namespace

void PlayerDamageModification::Describe(Schema<PlayerDamageModification>& schema) {
    schema.Base<LifeWindowPasiveOf<SOPlayerDamageModification>>().Field("playerData",
                                                                        &PlayerDamageModification::playerData);
}

Data::Gameplay::SOPlayerData* PlayerDamageModification::PlayerData() const { return PlayerDataOr(playerData); }

void PlayerDamageModification::Start() {
    // The share is taken from the bonus as it stood before this ability's first step; a resumed
    // copy keeps the base it saved, since the current bonus may already hold its gains.
    if (const Data::Gameplay::SOPlayerData* data = PlayerData(); data && !Restored()) damageBase = data->DamageBonus;
    if (values->DependsOnLife()) {
        dependOnLife = true;
        WatchLife(true);
    }
    // Comes last because the start rule may call `Execute`, which needs `dependOnLife` and
    // `damageBase` already set.
    GearPasive::Start();
}

void PlayerDamageModification::Execute() {
    if (active || (dependOnLife && !IsLifeDependencyOK())) return;
    IncreaseValues();
}

void PlayerDamageModification::Execute(Character&) {
    // Under a life window the values apply once until taken back. Otherwise `active` is not
    // checked, so steps stack: with `killsToEnable` at 3, the third and sixth calls each add one.
    if (dependOnLife) {
        if (active || !IsLifeDependencyOK()) return;
    } else if (!PassKillGate(killsCount, values->killsToEnable)) {
        return;
    }
    IncreaseValues();
}

// Each step adds what it gained over the last: a share of the damage the
// run began with, and the flat bonus, both up to their bounds.
void PlayerDamageModification::IncreaseValues() {
    Data::Gameplay::SOPlayerData* data = PlayerData();
    if (!data) return;
    active = true;
    auto add = [&](float gain) {
        data->DamageBonus += gain;
        added += gain;
    };
    // With a base of 20, a factor of 0.1 and a maximum of 0.25, successive steps add 2, 2 and 1,
    // then nothing.
    if (const float grown = damageFactorAdded.Grow(values->damageFactor, values->maxDamageFactor))
        add(damageBase * grown);
    if (const float grown = damageBonusAdded.Grow(values->damageBonus, values->maxDamageBonus)) add(grown);
}

void PlayerDamageModification::DecreaseValues() {
    active = false;
    // Subtracting the recorded sum leaves what others added to the bonus in place. The kill count
    // is kept, so progress towards the next step survives a cancellation.
    if (Data::Gameplay::SOPlayerData* data = PlayerData()) data->DamageBonus -= added;
    added = 0;
    damageFactorAdded = {};
    damageBonusAdded = {};
}

void PlayerDamageModification::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    // `RestoreState` reads these by position, after the base's own numbers, so both lists must
    // change together.
    state.insert(state.end(),
                 {static_cast<float>(killsCount), damageFactorAdded.added, damageBonusAdded.added, damageBase, added});
}

void PlayerDamageModification::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    killsCount = state.Whole();
    damageFactorAdded.added = state.Number();
    damageBonusAdded.added = state.Number();
    damageBase = state.Number();
    added = state.Number();
}

void FreeResurrections::Describe(Schema<FreeResurrections>& schema) { schema.Base<PasiveOf<SOFreeResurrections>>(); }

void FreeResurrections::Execute() {
    if (Drovenix::Gameplay::GameManager* manager = Drovenix::Gameplay::RunContext::ManagerOf(*this))
        manager->freeResurrections += values->count;
}

void FreeResurrections::Cancel() {
    if (Drovenix::Gameplay::GameManager* manager = Drovenix::Gameplay::RunContext::ManagerOf(*this))
        manager->freeResurrections -= values->count;
}

void DisablePasive::Describe(Schema<DisablePasive>& schema) { schema.Base<PasiveOf<SODisablePasive>>(); }

void DisablePasive::Execute() {
    if (GearPasiveController* owner = Controller()) owner->RemovePasive(values->pasive);
}

}  // namespace Brackenspire::Pasives
