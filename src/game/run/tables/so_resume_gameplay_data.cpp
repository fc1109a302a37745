/*
 * Takes a picture of a run in progress, converts it to and from JSON, and hands its values back
 * when the run goes on. SaveResumeData gathers from the manager, the player, the mode and the
 * run's statistics into the members, which Describe maps to stored names. In the other direction
 * ReadStored parses a text, refuses one that cannot be resumed and leaves the members filled for
 * SetupEvolution and ResetItems to lay into the game. Player data goes through a plain value copy,
 * SavedPlayer, so that live objects are written and filled without being replaced.
 */
#include "game/run/tables/so_resume_gameplay_data.h"

#include <cmath>

#include "engine/core/json_io.h"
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
#include "game/weapons/weapon_inventory.h"

namespace eng {

using Drovenix::Gameplay::SOResumeGameplayData;

/// A snapshot's stat: {"Type", "Value", "MaxValue"}. Snapshots written before
/// named them in lower case ("type", "value", "maxValue"), and read the same.
template <>
struct Codec<SOResumeGameplayData::SavedStat> {
    using T = SOResumeGameplayData::SavedStat;
    // A null stat or a missing member leaves what v already holds, so the caller's defaults stand
    // in for it.
    static void Read(const JsonIn& in, T& v, LoadContext& context) {
        if (in.IsNull()) return;
        if (!in.IsObject()) in.Fail("expected a stat");
        if (const auto type = Either(in, "Type", "type"))
            Codec<Drovenix::Gameplay::Stat::StatType>::Read(*type, v.Type, context);
        if (const auto value = Either(in, "Value", "value")) Codec<float>::Read(*value, v.Value, context);
        if (const auto maximum = Either(in, "MaxValue", "maxValue")) Codec<float>::Read(*maximum, v.MaxValue, context);
    }
    // Only the capitalised names are written, so a snapshot read in the older spelling takes the
    // present one when it is next stored.
    static void Write(JsonOut out, const T& v) {
        Codec<Drovenix::Gameplay::Stat::StatType>::Write(out.Member("Type"), v.Type);
        out.Member("Value").Float(v.Value);
        out.Member("MaxValue").Float(v.MaxValue);
    }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("object"); }

    // The present name wins when both are there; the result is empty when neither is.
    static std::optional<JsonIn> Either(const JsonIn& in, std::string_view now, std::string_view before) {
        std::optional<JsonIn> found = in.Find(now);
        return found ? found : in.Find(before);
    }
};

/// The run's player data: {"DamageBonus", "WeaponDamageBonus", "ExpByLevel",
/// "Gold", "Exp", "Level", "Stats": {"Stats": [...]}, "Weapons", "Items",
/// "PowerUps"}. Snapshots written before spelled "gold", "exp", "level" and
/// "stats" in lower case and held the template's path, which is skipped.
template <>
struct Codec<SOResumeGameplayData::SavedPlayer> {
    using T = SOResumeGameplayData::SavedPlayer;
    using Stat = Codec<SOResumeGameplayData::SavedStat>;
    // Members are looked up by name one at a time: one that is absent keeps its value in v, and
    // one not asked for here is ignored.
    static void Read(const JsonIn& in, T& v, LoadContext& context) {
        if (in.IsNull()) return;
        if (!in.IsObject()) in.Fail("expected the run's player data");
        if (const auto found = in.Find("DamageBonus")) Codec<float>::Read(*found, v.DamageBonus, context);
        if (const auto found = in.Find("WeaponDamageBonus")) Codec<float>::Read(*found, v.WeaponDamageBonus, context);
        if (const auto found = in.Find("ExpByLevel")) Codec<std::vector<int>>::Read(*found, v.ExpByLevel, context);
        if (const auto found = Stat::Either(in, "Gold", "gold")) Codec<int>::Read(*found, v.Gold, context);
        if (const auto found = Stat::Either(in, "Exp", "exp")) Codec<int>::Read(*found, v.Exp, context);
        if (const auto found = Stat::Either(in, "Level", "level")) Codec<int>::Read(*found, v.Level, context);
        // The list sits one level down, as Stats.Stats. A null sheet counts as no stats, while any
        // other value that is not an object is refused. Only the outer name has an older spelling.
        if (const auto sheet = Stat::Either(in, "Stats", "stats"); sheet && !sheet->IsNull()) {
            if (!sheet->IsObject()) sheet->Fail("expected the player's stat sheet");
            if (const auto list = sheet->Find("Stats"))
                Codec<std::vector<SOResumeGameplayData::SavedStat>>::Read(*list, v.Stats, context);
        }
        if (const auto found = in.Find("Weapons")) Codec<decltype(v.Weapons)>::Read(*found, v.Weapons, context);
        if (const auto found = in.Find("Items")) Codec<decltype(v.Items)>::Read(*found, v.Items, context);
        if (const auto found = in.Find("PowerUps")) Codec<decltype(v.PowerUps)>::Read(*found, v.PowerUps, context);
    }
    static void Write(JsonOut out, const T& v) {
        out.Member("DamageBonus").Float(v.DamageBonus);
        out.Member("WeaponDamageBonus").Float(v.WeaponDamageBonus);
        Codec<std::vector<int>>::Write(out.Member("ExpByLevel"), v.ExpByLevel);
        out.Member("Gold").Integer(v.Gold);
        out.Member("Exp").Integer(v.Exp);
        out.Member("Level").Integer(v.Level);
        // Two nested members, to match the sheet that Read steps through before it reaches the
        // list.
        Codec<std::vector<SOResumeGameplayData::SavedStat>>::Write(out.Member("Stats").Member("Stats"), v.Stats);
        Codec<decltype(v.Weapons)>::Write(out.Member("Weapons"), v.Weapons);
        Codec<decltype(v.Items)>::Write(out.Member("Items"), v.Items);
        Codec<decltype(v.PowerUps)>::Write(out.Member("PowerUps"), v.PowerUps);
    }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("object"); }
};

}  // namespace eng

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOResumeGameplayData>();

SOResumeGameplayData::SavedStat Saved(const Stat& stat) { return {stat.Type(), stat.Value(), stat.MaxValue()}; }
/// The maximum first, so that the value is not cut to a fresh stat's maximum of 0.
Stat Restored(const SOResumeGameplayData::SavedStat& saved) { return {saved.Type, saved.Value, saved.MaxValue}; }

/// Members without which a snapshot holds no run to go on with.
constexpr std::string_view RequiredMembers[] = {"ResumePlayerData", "CurrentMap", "CurrentGameTime", "Life",
                                                "MaxLife",          "Speed"};
}  // namespace

// Without player data the result is a SavedPlayer with its defaults, and without a stat sheet its
// stat list is empty. The passive abilities are not taken here; the snapshot keeps its own Pasives
// member for them.
SOResumeGameplayData::SavedPlayer SOResumeGameplayData::SavedPlayer::Of(const SOPlayerData* data) {
    SavedPlayer saved;
    if (!data) return saved;
    saved.DamageBonus = data->DamageBonus;
    saved.WeaponDamageBonus = data->WeaponDamageBonus;
    saved.ExpByLevel = data->ExpByLevel;
    saved.Gold = data->Gold();
    saved.Exp = data->Exp();
    saved.Level = data->Level();
    if (const SOCharacterStats* stats = data->Stats())
        for (const Stat& stat : stats->Stats) saved.Stats.push_back(Saved(stat));
    // The gear accessors exist only in non-const form. The cast is there to reach them, and the
    // lists are copied without being changed.
    auto& gear = const_cast<SOPlayerData&>(*data);
    saved.Weapons = gear.Weapons();
    saved.Items = gear.Items();
    saved.PowerUps = gear.PowerUps();
    return saved;
}

// Writes into an object that already exists and does nothing when there is none. Its stat sheet is
// filled only if it has one; no sheet is created.
void SOResumeGameplayData::SavedPlayer::Into(SOPlayerData* data) const {
    if (!data) return;
    data->DamageBonus = DamageBonus;
    data->WeaponDamageBonus = WeaponDamageBonus;
    data->ExpByLevel = ExpByLevel;
    // SetGold raises OnGoldUpdated at once, before experience, level, stats and gear are in place.
    // SetExp and SetLevel raise nothing.
    data->SetGold(Gold);
    data->SetExp(Exp);
    data->SetLevel(Level);
    if (SOCharacterStats* stats = data->Stats()) {
        // The list is rebuilt rather than merged: a stat the snapshot lacks is gone afterwards,
        // and pointers to the former Stat elements no longer hold.
        stats->Stats.clear();
        for (const SavedStat& stat : Stats) stats->Stats.push_back(Restored(stat));
    }
    data->Weapons() = Weapons;
    data->Items() = Items;
    data->PowerUps() = PowerUps;
}

void SOResumeGameplayData::WeaponDamageStat::Describe(Schema<WeaponDamageStat>& schema) {
    schema.Field("Weapon", &WeaponDamageStat::Weapon).Field("Damage", &WeaponDamageStat::Damage);
}

void SOResumeGameplayData::ItemDamageStat::Describe(Schema<ItemDamageStat>& schema) {
    schema.Field("Item", &ItemDamageStat::Item).Field("Damage", &ItemDamageStat::Damage);
}

void SOResumeGameplayData::Describe(Schema<SOResumeGameplayData>& schema) {
    using S = SOResumeGameplayData;
    // The lower-case names wire the two player data assets, and the capitalised properties carry
    // their contents. Reading a property writes into the wired object, so the wiring has to be
    // there first; with a null pointer Into drops the values.
    schema.Wiring("playerData", &S::PlayerData)
        .Wiring("resumePlayerData", &S::ResumePlayerData)
        .Property(
            "PlayerData", [](const S& snapshot) { return SavedPlayer::Of(snapshot.PlayerData); },
            [](S& snapshot, const SavedPlayer& saved) { saved.Into(snapshot.PlayerData); })
        .Property(
            "ResumePlayerData", [](const S& snapshot) { return SavedPlayer::Of(snapshot.ResumePlayerData); },
            [](S& snapshot, const SavedPlayer& saved) { saved.Into(snapshot.ResumePlayerData); })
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
        // An owned copy, which each lambda captures by value, because the lambdas outlive this
        // pass of the loop.
        const std::string name(value->SnapshotName());
        // Whole values pass through int and the rest through float, so a whole value is stored
        // without a fraction: 3.0 is written as 3. A value the snapshot does not hold is written
        // as SavedRunValue answers for it.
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
        .Property(
            "BeaconLife", [](const S& snapshot) { return Saved(snapshot.BeaconLife); },
            [](S& snapshot, const SavedStat& saved) {
                // The order matters: for a saved 40 of 100, a fresh stat with a maximum of 0 would
                // cut the 40 to 0 if the value came first. The saved type is not used, so
                // BeaconLife keeps its own.
                snapshot.BeaconLife.SetMaxValue(saved.MaxValue);
                snapshot.BeaconLife.SetValue(saved.Value);
            })
        .Field("BeaconTutorialStep", &S::BeaconTutorialStep)
        .Field("MainChallengeTier", &S::MainChallengeTier)
        .Field("ChallengeIndex", &S::ChallengeIndex)
        .ReadOnly("GameStartTime", &S::GameStartTime)
        .ReadOnly("Resume", &S::Resume);
}

// Checks in two stages: first that the needed members are there, then that their values make
// sense. The second stage runs on this object after it has been filled, so when it throws
// ContentError the refused values are already in the members and the snapshot must not be resumed
// from.
void SOResumeGameplayData::ReadStored(std::string_view text) {
    const JsonDocument document = JsonDocument::Parse(text, "resume snapshot");
    const JsonIn root = document.Root();
    if (!root.IsObject()) root.Fail("expected a run");
    // Done before FromJson, so that a text lacking one of these is refused while the members are
    // still untouched.
    for (const std::string_view member : RequiredMembers)
        if (!root.Find(member)) root.Fail(fmt::format("the run has no \"{}\"", member));
    FromJson(root);
    // Gives the first fault found, or an empty view when there is none. The views point to string
    // literals, so they stay valid after the lambda returns.
    const auto fault = [this]() -> std::string_view {
        // NaN fails every ordered comparison and would slip past a plain test for zero or less,
        // hence the finite test in front. The maximum is checked before the life that is measured
        // against it: with a maximum of 100, a life of 100 passes, while 0 and 101 are refused.
        if (!std::isfinite(MaxLife) || MaxLife <= 0) return "the run's life has no maximum";
        if (!std::isfinite(Life) || Life <= 0 || Life > MaxLife) return "the run's life is out of its range";
        if (!std::isfinite(Speed) || Speed <= 0) return "the run has no speed";
        if (!std::isfinite(CurrentGameTime) || CurrentGameTime < 0) return "the run's time is not a time";
        if (CurrentMap.type == Brackenspire::Data::MapType::Tutorial) return "a tutorial is never resumed";
        using Brackenspire::Data::MapType;
        const int chapter = static_cast<int>(CurrentMap.chapter);
        const bool chaptered = CurrentMap.type == MapType::Regular || CurrentMap.type == MapType::Challenge;
        // Regular and challenge maps need a chapter from 0 up; the other types may also carry -1.
        // The upper bound leaves out the last value counted by EnumCount: if it gave 6, chapter 4
        // would pass and 5 would be refused.
        if (chapter < (chaptered ? 0 : -1) || chapter >= EnumCount<Brackenspire::Chapters>() - 1)
            return "the run's chapter is not one of the game's";
        return {};
    }();
    if (!fault.empty()) throw ContentError(std::string(fault));
}

// Asked of the local saves for this player on each call, which is why the schema has it as
// read-only.
bool SOResumeGameplayData::Resume() const { return Brackenspire::Data::LocalSaves::HasResume(playerId); }

// The start is placed so that the time already played lies behind it: with the clock at 100 and 30
// elapsed, the run began at 70. The result moves with the clock as long as ElapsedTime stays the
// same.
float SOResumeGameplayData::GameStartTime() const { return static_cast<float>(Runtime::Now()) - ElapsedTime; }

// Overwrites the snapshot part by part. Where a source is absent, such as the player, the damage
// totals, the run's statistics or the clock, the members it would fill keep what an earlier save
// or read left there.
void SOResumeGameplayData::SaveResumeData(GameManager& manager) {
    // The copy goes from the live data to the snapshot's own, so later changes in the run do not
    // reach it until the next save.
    if (PlayerData && ResumePlayerData) ResumePlayerData->CopyFromOtherPlayerData(*PlayerData);
    if (Player* player = manager.GetPlayer()) {
        if (const Stat* life = player->GetStat(Stat::StatType::life)) {
            Life = life->Value();
            MaxLife = life->MaxValue();
        }
        // The stat's maximum is kept rather than its current value, so a speed lowered at the
        // moment of saving does not reach the snapshot. ReadStored refuses a speed of 0 or less.
        if (const Stat* speed = player->GetStat(Stat::StatType::speed)) Speed = speed->MaxValue();
        if (player->WeaponsInventory) BannedWeaponsByPrestige = player->WeaponsInventory->BannedWeaponsByPrestige;
        if (player->ItemsInventory) BannedItemsByPrestige = player->ItemsInventory->BannedItemsByPrestige;
        if (player->PowerUpInventory) BannedPowerUpsByPrestige = player->PowerUpInventory->BannedPowerUpsByPrestige;
    }
    if (const DamageMatchStats* damage = DamageMatchStats::In(manager)) {
        // The same object can be saved more than once, and without clearing, each save would add
        // the totals again beside the old ones.
        weaponsDamageStats.clear();
        for (const auto& [weapon, total] : damage->WeaponStats()) weaponsDamageStats.push_back({weapon, total});
        itemsDamageStats.clear();
        for (const auto& [item, total] : damage->ItemStats()) itemsDamageStats.push_back({item, total});
    }
    // Stored under the same names that Describe and SavedRunValue use; a name that differed would
    // read back as the neutral value.
    for (const RunValueBase* value : RunValueBase::Snapshotted())
        RunValues[std::string(value->SnapshotName())] = value->Saved();
    if (const GameplayStats* stats = manager.GameStats()) {
        SaveEvolution(*stats);
        // One number is kept for each modifier, in the order of the list. Without a library to
        // name its type the number is -1, so the count still matches.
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
    // Listeners find the player's values, the run values, the map and the mode's progress already
    // filled. The passives, counters and times below are set afterwards, so anything a listener
    // writes to those is replaced.
    OnSaving(*this);
    Pasives = Brackenspire::Pasives::GearPasiveController::SavedStates(manager);
    FreeResurrections = manager.freeResurrections;
    ResurrectionCount = manager.ResurrectionCount;
    KillCount = manager.KillCount;
    GoldCount = manager.GoldCount;
    RerollUsed = manager.UpgradePopupReRoll;
    ElapsedTime = manager.ElapsedRealTime();
    std::vector<float> waves;
    // Wave times are taken in the order of the spawn data. With no map or no spawn data the list
    // stays empty, and ResumeTime is called with it all the same.
    if (const auto* map = manager.CurrentMapData(); map && map->spawnData)
        for (const auto& entry : map->spawnData->Data) waves.push_back(entry.Time);
    // The time to resume at is worked out from the clock, the boss state and the wave times, so it
    // need not equal the clock's own time. ElapsedTime above is taken separately, from the
    // manager's real time.
    if (const GameTime* clock = GameTime::Instance())
        CurrentGameTime = GameManager::ResumeTime(clock->CurrentTime(), clock->BossSpawned(), waves);
}

// The maximum goes first: a fresh snapshot holds a maximum of 0, which
// would cut the saved value to nothing.
void SOResumeGameplayData::SaveModeProgress(Brackenspire::Data::GameMode mode) {
    using Brackenspire::Data::GameMode;
    if (mode == GameMode::Harvest)
        if (const DropZone* zone = DropZone::Instance()) HarvestCompletedDroppables = zone->CompletedDroppables();
    // Outside the beacon mode, or when no zone exists, the beacon members keep their former
    // values.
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

// The two bonuses are taken in any case, the evolution elements only when user data is present.
// LifeBonus is held here as a float and turned back into an int by SetupEvolution.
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
    // Set after LayEvolution, so that the saved bonuses stand whatever that call leaves in them.
    // GameModifiers are not laid here.
    stats.LifeBonus = static_cast<int>(LifeBonus);
    stats.DamageBonus = DamageBonus;
    stats.SetKilledBosses(KilledBosses);
    stats.MainChallengeTier = MainChallengeTier;
    stats.ChallengeIndex = ChallengeIndex;
}

// A stored value wins, even a stored 0 where the neutral value is 1. A known name the snapshot
// lacks gives its neutral value, which lets a snapshot without that run value still resume. An
// unknown name gives 0.
double SOResumeGameplayData::SavedRunValue(std::string_view name) const {
    if (const auto found = RunValues.find(name); found != RunValues.end()) return found->second;
    for (const RunValueBase* value : RunValueBase::Snapshotted())
        if (value->SnapshotName() == name) return value->NeutralValue();
    return 0;
}

// The pickups themselves are not saved, so their count starts again from
// those the resumed scene enables (its run value resumes at neutral).
void SOResumeGameplayData::ResetItems() const {
    // Goes through all snapshotted run values, including those the snapshot lacks, so none keeps a
    // number from a run played before. The method can be const because it changes the shared run
    // values and not the snapshot.
    for (RunValueBase* value : RunValueBase::Snapshotted()) value->Restore(SavedRunValue(value->SnapshotName()));
}

}  // namespace Drovenix::Gameplay
