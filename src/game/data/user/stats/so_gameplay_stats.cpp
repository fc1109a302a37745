/*
 * Turns events of the run, the wallet and the shop into running counters. In-run handlers wrap one
 * increment in a lambda and hand it to Add, which applies it to the records that currentMap
 * selects, so the current map has to be set before such events arrive. Currency, crate and
 * purchase events bypass Add and change the total alone. Load renews the day counters and the
 * subscriptions, Save moves the application time forward, and Record serves the best-time queries.
 */
#include "game/data/user/stats/so_gameplay_stats.h"

#include <algorithm>
#include <stdexcept>

#include "game/common/online_date_time.h"
#include "game/data/sales.h"
#include "game/data/user/dated.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Data::User {

namespace {
// Registration happens as a side effect of initialising this constant.
const bool registered = RegisterClasses<SOGameplayStats>();
using Drovenix::OnlineDateTime;
}  // namespace

// Runs once for each record the run belongs to, so newRecord is judged against that record's own
// best. With a best of 300, a run of 280 clears newRecord and leaves the best, while 320 sets it
// and becomes the best. An equal time is no record.
void MapStats::RegisterGameEnd(const EndGameData& end) {
    ++games;
    realTime += end.realTime;
    gameTime += end.gameTime;
    // A longer run is better; the first run of a scope is always a record.
    newRecord = bestTime <= 0 || bestTime < end.gameTime;
    // The comparison needs the old best, so it is replaced only afterwards.
    if (newRecord) bestTime = end.gameTime;
    switch (end.outcome) {
        case GameOutcome::Won:
            ++victories;
            break;
        case GameOutcome::Lost:
            ++losses;
            break;
        case GameOutcome::Interrupted:
            ++dropouts;
            break;
    }
}

// Other weapons raise killedBosses alone, so the three weapon counters can add up to less than the
// total.
void MapStats::AddKilledBoss(WeaponType weapon) {
    ++killedBosses;
    if (weapon == WeaponType::Lever) ++leverKilledBosses;
    if (weapon == WeaponType::NutLauncher) ++nutLauncherKilledBosses;
    if (weapon == WeaponType::MachineGun) ++machineGunKilledBosses;
}

// newRecord has no field here, so a document carries the best time but not whether the last run
// set it.
void MapStats::Describe(Schema<MapStats>& schema) {
    schema.Field("Games", &MapStats::games)
        .Field("Victories", &MapStats::victories)
        .Field("Losses", &MapStats::losses)
        .Field("Dropouts", &MapStats::dropouts)
        .Field("RealTime", &MapStats::realTime)
        .Field("GameTime", &MapStats::gameTime)
        .Field("BestTime", &MapStats::bestTime)
        .Field("Gold", &MapStats::gold)
        .Field("GreenCrystals", &MapStats::greenCrystals)
        .Field("OrangeCrystals", &MapStats::orangeCrystals)
        .Field("PurpleCrystals", &MapStats::purpleCrystals)
        .Field("Burgers", &MapStats::burgers)
        .Field("SpecialBoxes", &MapStats::specialBoxes)
        .Field("Magnets", &MapStats::magnets)
        .Field("Bombs", &MapStats::bombs)
        .Field("KilledEnemies", &MapStats::killedEnemies)
        .Field("KilledElites", &MapStats::killedElites)
        .Field("KilledBosses", &MapStats::killedBosses)
        .Field("LeverKilledBosses", &MapStats::leverKilledBosses)
        .Field("NutLauncherKilledBosses", &MapStats::nutLauncherKilledBosses)
        .Field("MachineGunKilledBosses", &MapStats::machineGunKilledBosses);
}

// MinValue stands for no earlier session, and both counters start at 1. With 10 days played and a
// streak of 4, a session one day later gives 11 and 5, one three days later gives 11 and 1, and
// another on the same day changes nothing.
void GameStats::Load(DateTime lastSession) {
    if (lastSession == DateTime::MinValue()) {
        daysPlayed = consecutiveDaysPlayed = 1;
        return;
    }
    int days = DaysBetween(lastSession, OnlineDateTime::Today());
    if (days == 0) return;
    ++daysPlayed;
    consecutiveDaysPlayed = days == 1 ? consecutiveDaysPlayed + 1 : 1;
}

// Spending arrives as a negative amount, and subtracting it raises spent: 50 adds 50 to earned,
// -30 adds 30 to spent, and 0 takes the second branch without effect.
void GameStats::CurrencyUpdate(int& earned, int& spent, int amount) {
    if (amount > 0)
        earned += amount;
    else
        spent -= amount;
}

void GameStats::CurrencyUpdated(CurrencyType type, int amount) {
    switch (type) {
        case CurrencyType::Gold:
            return CurrencyUpdate(goldEarned, goldSpent, amount);
        case CurrencyType::Gems:
            return CurrencyUpdate(gemsEarned, gemsSpent, amount);
        case CurrencyType::Keys:
            return CurrencyUpdate(keysEarned, keysSpent, amount);
        case CurrencyType::SpecialKeys:
            return CurrencyUpdate(specialKeysEarned, specialKeysSpent, amount);
        case CurrencyType::Energy:
            return CurrencyUpdate(energyEarned, energySpent, amount);
        // Currencies without an earned and spent pair leave the statistics unchanged.
        default:
            return;
    }
}

// The inherited counters join through Base, after the total's own fields.
void GameStats::Describe(Schema<GameStats>& schema) {
    schema.Field("AppTime", &GameStats::appTime)
        .Field("DaysPlayed", &GameStats::daysPlayed)
        .Field("ConsecutiveDaysPlayed", &GameStats::consecutiveDaysPlayed)
        .Field("GoldEarned", &GameStats::goldEarned)
        .Field("GoldSpent", &GameStats::goldSpent)
        .Field("EnergyEarned", &GameStats::energyEarned)
        .Field("EnergySpent", &GameStats::energySpent)
        .Field("GemsEarned", &GameStats::gemsEarned)
        .Field("GemsSpent", &GameStats::gemsSpent)
        .Field("KeysEarned", &GameStats::keysEarned)
        .Field("KeysSpent", &GameStats::keysSpent)
        .Field("SpecialKeysEarned", &GameStats::specialKeysEarned)
        .Field("SpecialKeysSpent", &GameStats::specialKeysSpent)
        .Field("ArmyCratesOpened", &GameStats::armyCratesOpened)
        .Field("EdfCratesOpened", &GameStats::edfCratesOpened)
        .Field("SupplyCratesOpened", &GameStats::supplyCratesOpened)
        .Field("VirtualPurchases", &GameStats::virtualPurchases)
        .Field("RealPurchases", &GameStats::realPurchases)
        .Base<MapStats>();
}

void SOGameplayStats::OnEnableAsset() {
    // The arrays are fixed in length here; the check stands for documents
    // and tables that could not be.
    static_assert(MapTypeCount == 8 && ChapterCount == 28);
    if (EnumCount<MapType>() != MapTypeCount) LogError("{} maps length not equals MapTypeCount", AssetName());
    // The enumeration has to hold one value more than there are chapter records: 29 values match
    // 28 records. A mismatch is logged and nothing is thrown.
    if (EnumCount<Brackenspire::Chapters>() - 1 != ChapterCount)
        LogError("{} chapters length not equals ChapterCount", AssetName());
}

// currentMap and the subscriptions stay as they are, so events keep counting into the emptied
// records.
void SOGameplayStats::Reset() {
    lastSavedTime = 0;
    stats = GameStats();
    maps = {};
    chapters = {};
}

void SOGameplayStats::Load(DateTime lastSession) {
    lastSavedTime = 0;
    // Old subscriptions are dropped before new ones are made, so a second Load does not make each
    // event count twice.
    Unsuscribe();
    stats.Load(lastSession);
    Suscribe();
}

// Adds the stretch since the previous call: with lastSavedTime at 100 and the clock at 160, 60
// seconds are added. If the mark did not move to 160, the next call would count them again.
void SOGameplayStats::Save() {
    double now = Runtime::Now();
    stats.AddApptime(static_cast<float>(now - lastSavedTime));
    lastSavedTime = now;
}

// Each crate slot is heard on its own: the list only passes on the purchases
// of slots a download has filled, and the kind of crate is the slot's.
void SOGameplayStats::Suscribe() {
    // A source that is not wired is skipped, and its counters stay still.
    if (wallet) subscriptions += wallet->OnCurrencyUpdated.Subscribe(this, &SOGameplayStats::OnCurrencyUpdated);
    if (crates)
        subscriptions += crates->OnSlotSold.Subscribe([this](std::size_t slot, std::span<const Product> rewards) {
            const auto holds = [slot](const std::vector<int>& slots) {
                return std::ranges::find(slots, static_cast<int>(slot)) != slots.end();
            };
            // The army list is tried first, so a slot named in both lists counts as an army crate,
            // and a slot in neither is not counted. The amount added is the number of rewards, not
            // one per purchase.
            if (holds(armyCrate))
                OnArmyCratePurchased(rewards);
            else if (holds(edfCrate))
                OnEdfCratePurchased(rewards);
        });
    // The slot number is ignored: a sale from any slot of this list counts as supply crates, one
    // for each reward.
    if (supplyCrate)
        subscriptions += supplyCrate->OnSlotSold.Subscribe(
            [this](std::size_t, std::span<const Product> rewards) { OnSupplyCratesPurchased(rewards); });
    if (purchaseManager) {
        subscriptions +=
            purchaseManager->OnVirtualPurchase.Subscribe(this, &SOGameplayStats::OnVirtualProductPurchased);
        subscriptions += purchaseManager->OnRealPurchase.Subscribe(this, &SOGameplayStats::OnRealProductPurchased);
    }
}

void SOGameplayStats::Unsuscribe() { subscriptions.Clear(); }

// Regular maps are looked up by chapter and the others by map type, so chapter matters only for
// Regular. A value outside the arrays throws std::out_of_range, where Add would skip it.
const MapStats& SOGameplayStats::Record(MapType type, Brackenspire::Chapters chapter) const {
    if (type != MapType::Regular) return maps.at(static_cast<std::size_t>(type));
    int index = static_cast<int>(chapter);
    if (index < 0 || index >= ChapterCount) throw std::out_of_range("chapter");
    return chapters[static_cast<std::size_t>(index)];
}

// Calls the action up to three times, so it must not use up what it captured. On a regular map
// with chapter index 3 it reaches the total, the Regular record and chapters[3]. A map type or
// chapter outside the arrays is skipped silently, while the total still counts.
template <class F>
void SOGameplayStats::Add(F&& action) {
    action(static_cast<MapStats&>(stats));
    int type = static_cast<int>(currentMap.type);
    if (type >= 0 && type < MapTypeCount) action(maps[static_cast<std::size_t>(type)]);
    int chapter = static_cast<int>(currentMap.chapter);
    if (currentMap.type == MapType::Regular && chapter >= 0 && chapter < ChapterCount)
        action(chapters[static_cast<std::size_t>(chapter)]);
}

void SOGameplayStats::OnGameEnded(const EndGameData& end) {
    // Add works from currentMap, but the result names its own map, so end.map takes its place for
    // this one call. Putting the old value back keeps later in-run counts on the map given to
    // SetCurrentMap.
    Map runMap = currentMap;
    currentMap = end.map;
    Add([&](MapStats& record) { record.RegisterGameEnd(end); });
    currentMap = runMap;
}

void SOGameplayStats::OnBombExplode() {
    Add([](MapStats& r) { r.AddBomb(); });
}

void SOGameplayStats::OnLootGold(int gold) {
    Add([gold](MapStats& r) { r.AddGold(gold); });
}

void SOGameplayStats::OnLootExperience(int experience) {
    // The colour is derived from the experience gained, with both limits inclusive: 5 is green, 6
    // and 25 are orange, 26 is purple.
    if (experience <= 5)
        Add([](MapStats& r) { r.AddGreenCrystal(); });
    else if (experience <= 25)
        Add([](MapStats& r) { r.AddOrangeCrystal(); });
    else
        Add([](MapStats& r) { r.AddPurpleCrystal(); });
}

void SOGameplayStats::OnLootLife() {
    Add([](MapStats& r) { r.AddBurger(); });
}

void SOGameplayStats::OnLootMagnet() {
    Add([](MapStats& r) { r.AddMagnet(); });
}

void SOGameplayStats::OnLootSpecialBox() {
    Add([](MapStats& r) { r.AddSpecialBox(); });
}

// The categories overlap: a boss that is also elite raises the enemy, elite and boss counters by
// one each.
void SOGameplayStats::OnCharacterDied(const CharacterDeath& death) {
    if (!death.enemy) return;
    Add([](MapStats& r) { r.AddKilledEnemy(); });
    if (death.elite) Add([](MapStats& r) { r.AddKilledElite(); });
    if (!death.boss) return;
    // The kill is credited to the weapon equipped in the inventory at this moment. Without an
    // inventory or a weapon the boss still counts, but for no weapon.
    const WeaponUserData* weapon = inventory ? inventory->GetEquipedWeapon() : nullptr;
    if (weapon)
        Add([id = weapon->Id()](MapStats& r) { r.AddKilledBoss(id); });
    else
        Add([](MapStats& r) { r.AddKilledBoss(); });
}

// Changes the total alone; the gold of the map and chapter records comes from OnLootGold, not from
// the wallet.
void SOGameplayStats::OnCurrencyUpdated(CurrencyType type, int amount) { stats.CurrencyUpdated(type, amount); }

// currentMap and lastSavedTime are left out, so a document restores the counters but neither the
// map under way nor the time mark.
void SOGameplayStats::Describe(Schema<SOGameplayStats>& schema) {
    schema.Field("Stats", &SOGameplayStats::stats)
        .FieldAs<FreshArray<MapStats, MapTypeCount>>("Maps", &SOGameplayStats::maps)
        .FieldAs<FreshArray<MapStats, ChapterCount>>("Chapters", &SOGameplayStats::chapters)
        .Wiring("inventory", &SOGameplayStats::inventory)
        .Wiring("wallet", &SOGameplayStats::wallet)
        .Wiring("crates", &SOGameplayStats::crates)
        .Wiring("armyCrate", &SOGameplayStats::armyCrate)
        .Wiring("edfCrate", &SOGameplayStats::edfCrate)
        .Wiring("supplyCrate", &SOGameplayStats::supplyCrate)
        .Wiring("purchaseManager", &SOGameplayStats::purchaseManager);
}

}  // namespace Brackenspire::Data::User
