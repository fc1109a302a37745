/*
 * Turns game events into calls on the passives of a run. The controller builds one passive for
 * each usable entry of the player's list once the player has spawned, keyed by the address of its
 * values, and files it in one list for the event that activates it and one for the event that
 * cancels it. Each handler translates a subscribed event into a dispatch, which walks those two
 * lists. The behaviours are found in a library by type and by the values they can read. A resumed
 * run feeds saved states back before a passive starts, and SavedStates writes them out again.
 */
#include "game/pasives/gear_pasive_controller.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/damage_area.h"
#include "game/loot/loot_object.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_resume_gameplay_data.h"

namespace Brackenspire::Pasives {

namespace {
// Nothing reads the constant: its initialiser does the registering while the program's static
// objects are set up.
const bool registered = RegisterClasses<GearPasiveController, SOGearPasive, SOGearPasives>();
using Drovenix::Gameplay::GameManager;
}  // namespace

void GearPasive::Describe(Schema<GearPasive>& schema) {
    schema.Field("active", &GearPasive::active).Field("dependOnLife", &GearPasive::dependOnLife);
}

// ReadValues comes last because the controller and the values must already be in place when it
// runs.
void GearPasive::Setup(GearPasiveController& owner, SOPasiveValues& values) {
    controller = &owner;
    data = &values;
    ReadValues();
}

// A restored passive takes Resume instead of the start rule, so Restore has to be called before
// Start for the saved state to count.
void GearPasive::Start() {
    if (restored)
        Resume();
    else
        RunStartRule();
}

// With no activation event there is no list to call the passive from, so it executes once here.
void GearPasive::RunStartRule() {
    if (data && data->ActivationEvent == GearPasiveEventType::None) Execute();
}

// The base state is one number, so a live passive saved through here never has an empty state,
// which AddPasive takes to mean removed. RestoreState must read the values in the order they are
// pushed.
void GearPasive::SaveState(std::vector<float>& state) const { state.push_back(active ? 1.f : 0.f); }

void GearPasive::RestoreState(SavedState& state) { active = state.Flag(); }

void GearPasive::Restore(const std::vector<float>& state) {
    restored = true;
    SavedState reader(state);
    RestoreState(reader);
}

// The passive's own data wins, then the controller's; the result is null when there is neither.
Data::Gameplay::SOPlayerData* GearPasive::PlayerDataOr(Data::Gameplay::SOPlayerData* own) const {
    if (own) return own;
    const GearPasiveController* owner = Controller();
    return owner ? owner->playerData : nullptr;
}

// Both bounds are exclusive. With limits 0.25 and 0.5, a life of 30 out of 100 passes, while 25
// and 50 fail. Without a player, a life stat or values the answer is false.
bool GearPasive::IsLifeDependencyOK() const {
    const Player* player = Drovenix::Gameplay::RunContext::PlayerOf(*this);
    const Stat* life = player ? player->GetStat(Stat::StatType::life) : nullptr;
    if (!life || !data) return false;
    const float ratio = life->Value() / life->MaxValue();
    return data->MinPlayerLife < ratio && ratio < data->MaxPlayerLife;
}

void SOGearPasive::Describe(Schema<SOGearPasive>& schema) {
    schema.Field("Id", &SOGearPasive::Id).Field("Pasive", &SOGearPasive::Pasive).Field("Icon", &SOGearPasive::Icon);
}

void SOGearPasives::Describe(Schema<SOGearPasives>& schema) { schema.Field("Pasives", &SOGearPasives::Pasives); }

// The index is built on the first lookup and kept, so entries put into the list afterwards are not
// found. A list in the table is created only to receive an entry, so a non-null result has at
// least one and callers may take its front.
const std::vector<SOGearPasive*>* SOGearPasives::EntriesOf(PasiveType id) {
    if (!tableBuilt) {
        for (SOGearPasive* entry : Pasives)
            if (entry) table[entry->Id].push_back(entry);
        tableBuilt = true;
    }
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

SOGearPasive* SOGearPasives::GetPasive(PasiveType id) {
    const auto* entries = EntriesOf(id);
    return entries ? entries->front() : nullptr;
}

// Several entries can share a type; the first whose behaviour can read these values is chosen. If
// none can, the first entry of the type is returned.
SOGearPasive* SOGearPasives::GetPasive(PasiveType id, const SOPasiveValues& values) {
    const auto* entries = EntriesOf(id);
    if (!entries) return nullptr;
    for (SOGearPasive* entry : *entries)
        if (entry->Pasive && entry->Pasive->Reads(values)) return entry;
    return entries->front();
}

void GearPasiveController::Describe(Schema<GearPasiveController>& schema) {
    schema.Field("library", &GearPasiveController::library)
        .Field("playerData", &GearPasiveController::playerData)
        .Field("container", &GearPasiveController::container)
        .Field("NoTimedRapture", &GearPasiveController::NoTimedRapture)
        .Field("ValueReset", &GearPasiveController::ValueReset);
}

// Covers the run values registered in the passives group, such as the food bonus factor. Awake
// calls it before any passive is built, so it does not wipe a bonus just applied.
void GearPasiveController::ResetFactors() {
    Drovenix::Gameplay::RunValueBase::ResetAll(Drovenix::Gameplay::RunValueGroup::Pasives);
}

// The run's passive list is filled when the run starts, and the player does
// not exist before that either: the passives are built on the first word
// that the player has spawned, not when the controller wakes.
void GearPasiveController::Awake() {
    ResetFactors();
    if (Drovenix::Gameplay::RunContext* run = Drovenix::Gameplay::RunContext::Of(*this)) run->Pasives = this;
}

// Returns an empty list when the run has no controller. Each values asset is saved once, by its
// path; values without a path are left out, as nothing could match them on resuming.
std::vector<SavedPasive> GearPasiveController::SavedStates(const Component& in) {
    std::vector<SavedPasive> saved;
    const GearPasiveController* controller =
        Drovenix::Gameplay::RunContext::PieceOf(in, &Drovenix::Gameplay::RunContext::Pasives);
    if (!controller) return saved;
    // In the order of the run's list, so that one snapshot always reads alike.
    const auto save = [&saved](const SOPasiveValues& values, const GearPasive* pasive) {
        const std::string& path = values.AssetPath();
        if (path.empty() || std::ranges::any_of(saved, [&](const SavedPasive& each) { return each.Values == path; }))
            return;
        SavedPasive& each = saved.emplace_back();
        each.Values = path;
        // A switched-off passive is saved without a state.
        if (pasive) pasive->SaveState(each.State);
    };
    if (controller->playerData)
        for (const PasiveEntry& entry : controller->playerData->Pasives())
            if (const GearPasive* pasive = entry.Values ? controller->Find(entry.Values) : nullptr)
                save(*entry.Values, pasive);
    // Picks up the passives that are in play but not in the player's list, such as those added by
    // another passive.
    for (const auto& [values, pasive] : controller->pasives)
        if (values && pasive) save(*values, pasive.Get());
    // Removed values go last: if the same values are in play again, their live state is already
    // saved and the path check drops this one.
    for (const SOPasiveValues* values : controller->removed)
        if (values) save(*values, nullptr);
    return saved;
}

void GearPasiveController::OnEnable() {
    hooks += Character::OnCharacterDied.Subscribe(this, &GearPasiveController::OnCharacterDied);
    hooks += Character::OnCharacterDamaged.Subscribe(this, &GearPasiveController::OnCharacterDamaged);
    hooks += Drovenix::Loot::LootItemStat::OnLifeCharged.Subscribe(this, &GearPasiveController::OnBurguerTake);
    hooks += Drovenix::Gameplay::DamageArea::OnHealedByArea.Subscribe(this, &GearPasiveController::OnHealedByArea);
    hooks += GameManager::OnPlayerSpawned.Subscribe(this, &GearPasiveController::OnPlayerSpawned);
    if (playerData) hooks += playerData->OnLevelUpdated.Subscribe(this, &GearPasiveController::OnLevelUpdated);
    // On the first enable there is usually no player yet and OnPlayerSpawned does the watching.
    // After a disable, which clears the player's hooks, they are taken again here.
    if (Player* spawned = player.Get()) WatchPlayer(*spawned);
}

void GearPasiveController::OnDisable() {
    hooks.Clear();
    playerHooks.Clear();
}

// Only the first spawn builds; later ones return at once, so the passives are not added twice.
void GearPasiveController::OnPlayerSpawned(Player& spawned) {
    if (built) return;
    built = true;
    player = &spawned;
    WatchPlayer(spawned);
    Build();
}

void GearPasiveController::WatchPlayer(Player& spawned) {
    playerHooks += spawned.OnPlayerResurrection.Subscribe(this, &GearPasiveController::OnResurrection);
    if (Stat* life = spawned.GetStat(Stat::StatType::life))
        playerHooks += life->OnStatUpdated.Subscribe(this, &GearPasiveController::OnPlayerHeal);
}

void GearPasiveController::Build() {
    if (!playerData) return;
    const GameManager* manager = Drovenix::Gameplay::RunContext::ManagerOf(*this);
    // The states are kept in a member because AddPasive looks each one up, also for passives added
    // after this loop.
    if (const Drovenix::Gameplay::SOResumeGameplayData* snapshot = manager ? manager->Snapshot() : nullptr)
        resumedStates = snapshot->Pasives;
    // The loop walks a copy, so a passive that changes the player's list while being built does
    // not disturb it.
    const std::vector<PasiveEntry> entries = playerData->Pasives();
    for (const PasiveEntry& entry : entries) AddPasive(entry);
}

// Both pointers are set together or both are null, as for None, so a caller that needs both lists
// can test the activation one alone.
GearPasiveController::Hooks GearPasiveController::HooksOf(GearPasiveEventType kind) {
    using enum GearPasiveEventType;
    switch (kind) {
        case Periodic:
            return {&periodicActivation, &periodicCancelation};
        case PeriodicWhileMoving:
            return {&onMovingActivation, &onMovingCancelation};
        case OnLevelUp:
            return {&onLevelUpdateActivation, &onLevelUpdateCancelation};
        case EnemyDies:
            return {&onCharacterDiedActivation, &onCharacterDiedCancelation};
        case OnCriticOnEnemy:
            return {&onCriticActivation, &onCriticCancelation};
        case OnResurrection:
            return {&onResurrectionActivation, &onResurrectionCancelation};
        case OnDamageReceived:
            return {&onDamageActivation, &onDamageCancelation};
        case OnHeal:
            return {&onHealActivation, &onHealCancelation};
        case OnBurguerTake:
            return {&onBurguerActivation, &onBurguerCancelation};
        case OnHealAreaEnter:
            return {&onAreaHealActivation, &onAreaHealCancelation};
        case OnEnemyDamaged:
            return {&onEnemyDamagedActivation, &onEnemyDamagedCancelation};
        case None:
            break;
    }
    return {};
}

// Eleven event kinds with two lists each. RemovePasive and Compact rely on this being complete: a
// list left out would keep the slots of removed passives.
std::array<GearPasiveController::PasiveList*, 22> GearPasiveController::AllLists() {
    return {
        &periodicActivation,       &periodicCancelation,      &onMovingActivation,        &onMovingCancelation,
        &onLevelUpdateActivation,  &onLevelUpdateCancelation, &onCharacterDiedActivation, &onCharacterDiedCancelation,
        &onCriticActivation,       &onCriticCancelation,      &onResurrectionActivation,  &onResurrectionCancelation,
        &onDamageActivation,       &onDamageCancelation,      &onHealActivation,          &onHealCancelation,
        &onBurguerActivation,      &onBurguerCancelation,     &onAreaHealActivation,      &onAreaHealCancelation,
        &onEnemyDamagedActivation, &onEnemyDamagedCancelation};
}

void GearPasiveController::AddPasive(const PasiveEntry& pasiveData) {
    SOPasiveValues* values = pasiveData.Values;
    SOGearPasive* entry = library && values ? library->GetPasive(pasiveData.Pasive, *values) : nullptr;
    if (!values || !entry || !entry->Pasive) {
        LogWarning(fmt::format("Passive {} has no behaviour or no values: skipped", NameOf(pasiveData.Pasive)));
        return;
    }
    // The address of the values is the key of a passive, so two entries sharing one values object
    // yield a single passive, the first.
    if (pasives.contains(values)) {
        LogWarning(fmt::format("Passive {} uses values already in play: skipped", NameOf(pasiveData.Pasive)));
        return;
    }
    const auto saved = values->AssetPath().empty()
                           ? resumedStates.end()
                           : std::ranges::find(resumedStates, values->AssetPath(), &SavedPasive::Values);
    // A saved entry with an empty state was removed before the save. It is not built, but noted as
    // removed so that the next save records it the same way.
    if (saved != resumedStates.end() && saved->State.empty()) {
        removed.push_back(values);
        return;
    }
    GearPasive& pasive = Instantiate(*entry->Pasive, container ? container.Get() : &Object());
    // Bound before it is listed, so that a dispatch under way can reach it.
    pasive.Setup(*this, *values);
    if (saved != resumedStates.end()) pasive.Restore(saved->State);
    pasives.emplace(values, pasive);
    // A passive with an event for each side sits in two lists; None leaves it out of that side.
    if (PasiveList* on = HooksOf(values->ActivationEvent).activation) on->emplace_back(pasive);
    if (PasiveList* off = HooksOf(values->CancelationEvent).cancelation) off->emplace_back(pasive);
}

void GearPasiveController::RemovePasive(SOPasiveValues* values) {
    auto found = pasives.find(values);
    if (found == pasives.end()) return;
    // The reference is copied out before the erase, which invalidates the iterator.
    Ref<GearPasive> pasive = found->second;
    pasives.erase(found);
    removed.push_back(values);
    // During a dispatch the slot is only emptied, so that the loop under way
    // skips nobody; the lists close up once the dispatch is over.
    for (PasiveList* list : AllLists())
        for (Ref<GearPasive>& slot : *list)
            if (slot == pasive) {
                slot = nullptr;
                holes = true;
            }
    if (dispatching == 0) Compact();
    if (GearPasive* live = pasive.Get()) {
        // Cancel runs once the passive is off the map and the lists, so a dispatch it sets off
        // cannot call it again. The object must still exist here, so destroying it comes after.
        live->Cancel();
        eng::Destroy(live->Object());
    }
}

// Null both for unknown values and for a passive whose object is gone.
GearPasive* GearPasiveController::Find(const SOPasiveValues* values) const {
    auto found = pasives.find(values);
    return found == pasives.end() ? nullptr : found->second.Get();
}

void GearPasiveController::Compact() {
    if (!holes) return;
    holes = false;
    for (PasiveList* list : AllLists()) std::erase_if(*list, [](const Ref<GearPasive>& slot) { return !slot; });
}

// Walks by index because a passive added during a call can make the vector reallocate, which would
// break an iterator.
template <class Call>
void GearPasiveController::Run(std::vector<Ref<GearPasive>>& list, Call call) {
    // The size is read again on every step: a passive added on the way is reached too.
    for (std::size_t i = 0; i < list.size(); ++i) {
        GearPasive* pasive = list[i].Get();
        if (pasive) call(*pasive);
    }
}

// Activations run before cancellations, so a passive using one event for both is executed and then
// cancelled. Calls can nest: an Execute that heals the player can start an OnHeal dispatch,
// raising the counter to 2. When that ends the counter is 1, and the lists stay uncompacted until
// the outer loop finishes.
void GearPasiveController::Dispatch(GearPasiveEventType kind) {
    const Hooks hooks = HooksOf(kind);
    if (!hooks.activation) return;
    ++dispatching;
    Run(*hooks.activation, [](GearPasive& pasive) { pasive.Execute(); });
    Run(*hooks.cancelation, [](GearPasive& pasive) { pasive.Cancel(); });
    if (--dispatching == 0) Compact();
}

void GearPasiveController::Dispatch(GearPasiveEventType kind, Character& character) {
    const Hooks hooks = HooksOf(kind);
    if (!hooks.activation) return;
    // A passive may destroy the character, for instance by killing it. The reference is tested
    // before each call, so the remaining passives are skipped instead of receiving a dead object.
    Ref<Character> alive = character;
    ++dispatching;
    Run(*hooks.activation, [&](GearPasive& pasive) {
        if (alive) pasive.Execute(character);
    });
    Run(*hooks.cancelation, [&](GearPasive& pasive) {
        if (alive) pasive.Cancel(character);
    });
    if (--dispatching == 0) Compact();
}

void GearPasiveController::Update() {
    const Player* spawned = player.Get();
    const Drovenix::Gameplay::Body2D* body = spawned ? spawned->Body() : nullptr;
    if (body) {
        const Vec2 velocity = body->Velocity();
        // The squared speed is enough to tell moving from still. At zero velocity neither the
        // activation nor the cancellation list of this event runs.
        if (velocity.x * velocity.x + velocity.y * velocity.y > 0) Dispatch(GearPasiveEventType::PeriodicWhileMoving);
    }
    // Runs on every update, even before the player has spawned or when it has no body.
    Dispatch(GearPasiveEventType::Periodic);
}

void GearPasiveController::OnCharacterDied(Character& character) {
    Dispatch(GearPasiveEventType::EnemyDies, character);
}

void GearPasiveController::OnCharacterDamaged(Character& character, float, int criticType, WeaponType) {
    if (!character.IsEnemy()) {
        Dispatch(GearPasiveEventType::OnDamageReceived);
        return;
    }
    // The first dispatch may destroy the enemy, so it is tested again before the critical event. A
    // critical hit on a surviving enemy therefore triggers both events, the plain one first.
    Ref<Character> alive = character;
    Dispatch(GearPasiveEventType::OnEnemyDamaged, character);
    if (criticType >= 1 && alive) Dispatch(GearPasiveEventType::OnCriticOnEnemy, character);
}

void GearPasiveController::OnLevelUpdated() { Dispatch(GearPasiveEventType::OnLevelUp); }
void GearPasiveController::OnResurrection() { Dispatch(GearPasiveEventType::OnResurrection); }

// Losses of life come with a negative change and are ignored. So are gains while the game clock is
// below 1: a gain at 0.5 does nothing, one at 1 counts.
void GearPasiveController::OnPlayerHeal(float, float, float valueDelta, float) {
    if (valueDelta > 0 && Drovenix::Gameplay::GameNow() >= 1) Dispatch(GearPasiveEventType::OnHeal);
}

void GearPasiveController::OnBurguerTake(float) { Dispatch(GearPasiveEventType::OnBurguerTake); }
void GearPasiveController::OnHealedByArea(float) { Dispatch(GearPasiveEventType::OnHealAreaEnter); }

}  // namespace Brackenspire::Pasives
