#include "game/run/tables/so_resume_gameplay_data.h"

#include "engine/storage/device_store.h"
#include "game/data/user/so_user_data.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/items/item_inventory.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/power_up.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/damage_match_stats.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/run/tutorials/beacon_tutorial.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOResumeGameplayData>();
}

void SOResumeGameplayData::WeaponDamageStat::Describe(Schema<WeaponDamageStat>& schema) {
    schema.Field("Weapon", &WeaponDamageStat::Weapon).Field("Damage", &WeaponDamageStat::Damage);
}

void SOResumeGameplayData::ItemDamageStat::Describe(Schema<ItemDamageStat>& schema) {
    schema.Field("Item", &ItemDamageStat::Item).Field("Damage", &ItemDamageStat::Damage);
}

void SOResumeGameplayData::Describe(Schema<SOResumeGameplayData>& schema) {
    using S = SOResumeGameplayData;
    schema.Field("PlayerData", &S::PlayerData)
        .Field("ResumePlayerData", &S::ResumePlayerData)
        .Field("EvolutionIngame", &S::EvolutionIngame)
        .Field("EvolutionPasives", &S::EvolutionPasives)
        .Field("GameModifiers", &S::GameModifiers)
        .Field("LifeBonus", &S::LifeBonus)
        .Field("DamageBonus", &S::DamageBonus)
        .Field("Life", &S::Life)
        .Field("MaxLife", &S::MaxLife)
        .Field("Speed", &S::Speed)
        .Field("BannedItemsByPrestige", &S::BannedItemsByPrestige)
        .Field("BannedWeaponsByPrestige", &S::BannedWeaponsByPrestige)
        .Field("BannedPowerUpsByPrestige", &S::BannedPowerUpsByPrestige)
        .Field("weaponsDamageStats", &S::weaponsDamageStats)
        .Field("itemsDamageStats", &S::itemsDamageStats)
        .Field("CurrentMap", &S::CurrentMap)
        .Field("KilledBosses", &S::KilledBosses)
        .Field("CurrentGameTime", &S::CurrentGameTime)
        .Field("ElapsedTime", &S::ElapsedTime)
        .Field("FreeResurrections", &S::FreeResurrections)
        .Field("ResurrectionCount", &S::ResurrectionCount)
        .Field("KillCount", &S::KillCount)
        .Field("GoldCount", &S::GoldCount)
        .Field("RerollUsed", &S::RerollUsed)
        .Field("Pasives", &S::Pasives);
    // Each run value is a member of its own, under the name the snapshot has
    // always given it, so that a snapshot stored before still resumes.
    for (const RunValueBase* value : RunValueBase::Snapshotted()) {
        const std::string name(value->SnapshotName());
        if (value->IsWhole())
            schema.Property(
                name, [name](const S& snapshot) { return static_cast<int>(snapshot.SavedRunValue(name)); },
                [name](S& snapshot, int saved) { snapshot.RunValues[name] = saved; });
        else
            schema.Property(
                name, [name](const S& snapshot) { return static_cast<float>(snapshot.SavedRunValue(name)); },
                [name](S& snapshot, float saved) { snapshot.RunValues[name] = saved; });
    }
    schema.Field("HarvestCompletedDroppables", &S::HarvestCompletedDroppables)
        .Field("BeaconReadyTime", &S::BeaconReadyTime)
        .Field("BeaconSpawnedParts", &S::BeaconSpawnedParts)
        .Field("BeaconCompleted", &S::BeaconCompleted)
        .Field("BeaconDestroyed", &S::BeaconDestroyed)
        .Field("BeaconLife", &S::BeaconLife)
        .Field("BeaconTutorialStep", &S::BeaconTutorialStep)
        .Field("MainChallengeTier", &S::MainChallengeTier)
        .Field("ChallengeIndex", &S::ChallengeIndex)
        .ReadOnly("GameStartTime", &S::GameStartTime)
        .ReadOnly("Resume", &S::Resume);
}

bool SOResumeGameplayData::Resume() const { return Brackenspire::Data::LocalSaves::HasResume(playerId); }

float SOResumeGameplayData::GameStartTime() const { return static_cast<float>(Runtime::Now()) - ElapsedTime; }

void SOResumeGameplayData::SaveResumeData(GameManager& manager) {
    if (PlayerData && ResumePlayerData) ResumePlayerData->CopyFromOtherPlayerData(*PlayerData);
    if (Player* player = manager.GetPlayer()) {
        if (const Stat* life = player->GetStat(Stat::StatType::life)) {
            Life = life->Value();
            MaxLife = life->MaxValue();
        }
        if (const Stat* speed = player->GetStat(Stat::StatType::speed)) Speed = speed->MaxValue();
        if (player->WeaponsInventory) BannedWeaponsByPrestige = player->WeaponsInventory->BannedWeaponsByPrestige;
        if (player->ItemsInventory) BannedItemsByPrestige = player->ItemsInventory->BannedItemsByPrestige;
        if (player->PowerUpInventory) BannedPowerUpsByPrestige = player->PowerUpInventory->BannedPowerUpsByPrestige;
    }
    if (const DamageMatchStats* damage = DamageMatchStats::Instance()) {
        weaponsDamageStats.clear();
        for (const auto& [weapon, total] : damage->WeaponStats()) weaponsDamageStats.push_back({weapon, total});
        itemsDamageStats.clear();
        for (const auto& [item, total] : damage->ItemStats()) itemsDamageStats.push_back({item, total});
    }
    for (const RunValueBase* value : RunValueBase::Snapshotted())
        RunValues[std::string(value->SnapshotName())] = value->Saved();
    if (const GameplayStats* stats = manager.GameStats()) {
        SaveEvolution(*stats);
        GameModifiers.clear();
        if (stats->gameplayModifiers)
            for (const SOGameplayModifier* modifier : stats->gameplayModifiers->Modifiers)
                GameModifiers.push_back(
                    stats->modifiersLibrary ? static_cast<int>(stats->modifiersLibrary->GetType(modifier)) : -1);
        KilledBosses = stats->KilledBosses();
        MainChallengeTier = stats->MainChallengeTier;
        ChallengeIndex = stats->ChallengeIndex;
    }
    CurrentMap = manager.CurrentMap();
    SaveModeProgress(manager.Mode());
    if (const UI::BeaconTutorial* tutorial = UI::BeaconTutorial::Instance()) BeaconTutorialStep = tutorial->Step();
    Pasives = Brackenspire::Pasives::GearPasiveController::SavedStates();
    FreeResurrections = manager.freeResurrections;
    ResurrectionCount = manager.ResurrectionCount;
    KillCount = manager.KillCount;
    GoldCount = manager.GoldCount;
    RerollUsed = manager.UpgradePopupReRoll;
    ElapsedTime = manager.ElapsedRealTime();
    std::vector<float> waves;
    if (const auto* map = manager.CurrentMapData(); map && map->spawnData)
        for (const auto& entry : map->spawnData->Data) waves.push_back(entry.Time);
    if (const GameTime* clock = GameTime::Instance())
        CurrentGameTime = GameManager::ResumeTime(clock->CurrentTime(), clock->BossSpawned(), waves);
}

// The maximum goes first: a fresh snapshot holds a maximum of 0, which
// would cut the saved value to nothing.
void SOResumeGameplayData::SaveModeProgress(Brackenspire::Data::GameMode mode) {
    using Brackenspire::Data::GameMode;
    if (mode == GameMode::Harvest)
        if (const DropZone* zone = DropZone::Instance()) HarvestCompletedDroppables = zone->CompletedDroppables();
    if (mode != GameMode::Beacon) return;
    const BeaconZone* beacon = BeaconZone::Instance();
    if (!beacon) return;
    BeaconReadyTime = beacon->ReadyTime();
    BeaconSpawnedParts = beacon->SpawnedParts();
    BeaconCompleted = beacon->Completed();
    BeaconLife.SetMaxValue(beacon->Life.MaxValue());
    BeaconLife.SetValue(beacon->Life.Value());
    BeaconDestroyed = beacon->Destroyed();
}

void SOResumeGameplayData::SaveEvolution(const GameplayStats& stats) {
    LifeBonus = static_cast<float>(stats.LifeBonus);
    DamageBonus = stats.DamageBonus;
    if (!stats.userData) return;
    EvolutionIngame.CopyFromOther(stats.userData->Evolution().IngameElements());
    EvolutionPasives.CopyFromOther(stats.userData->Evolution().PasiveElements());
}

// The evolution the run began with, even when the profile has claimed more since.
void SOResumeGameplayData::SetupEvolution(GameplayStats& stats) const {
    stats.LayEvolution(EvolutionIngame, EvolutionPasives);
    stats.LifeBonus = static_cast<int>(LifeBonus);
    stats.DamageBonus = DamageBonus;
    stats.SetKilledBosses(KilledBosses);
    stats.MainChallengeTier = MainChallengeTier;
    stats.ChallengeIndex = ChallengeIndex;
}

double SOResumeGameplayData::SavedRunValue(std::string_view name) const {
    if (const auto found = RunValues.find(name); found != RunValues.end()) return found->second;
    for (const RunValueBase* value : RunValueBase::Snapshotted())
        if (value->SnapshotName() == name) return value->NeutralValue();
    return 0;
}

// The pickups themselves are not saved, so their count starts again from
// those the resumed scene enables (its run value resumes at neutral).
void SOResumeGameplayData::ResetItems() const {
    for (RunValueBase* value : RunValueBase::Snapshotted()) value->Restore(SavedRunValue(value->SnapshotName()));
}

}  // namespace Drovenix::Gameplay
