#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/date_time.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/character_death.h"
#include "game/data/records/currency.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/product.h"

namespace Brackenspire::Data::User {

/// The counters of one scope: all maps, one map type or one chapter.
class MapStats {
public:
    void RegisterGameEnd(const EndGameData& end);
    void AddGold(int amount) { gold += amount; }
    void AddGreenCrystal() { ++greenCrystals; }
    void AddOrangeCrystal() { ++orangeCrystals; }
    void AddPurpleCrystal() { ++purpleCrystals; }
    void AddBurger() { ++burgers; }
    void AddSpecialBox() { ++specialBoxes; }
    void AddMagnet() { ++magnets; }
    void AddBomb() { ++bombs; }
    void AddKilledEnemy() { ++killedEnemies; }
    void AddKilledElite() { ++killedElites; }
    void AddKilledBoss() { ++killedBosses; }
    void AddKilledBoss(WeaponType weapon);

    int Games() const { return games; }
    int Victories() const { return victories; }
    int Losses() const { return losses; }
    int Dropouts() const { return dropouts; }
    float BestTime() const { return bestTime; }
    bool NewRecord() const { return newRecord; }
    int Gold() const { return gold; }
    int KilledEnemies() const { return killedEnemies; }
    int KilledElites() const { return killedElites; }
    int KilledBosses() const { return killedBosses; }
    int LeverKilledBosses() const { return leverKilledBosses; }
    int GreenCrystals() const { return greenCrystals; }
    int OrangeCrystals() const { return orangeCrystals; }
    int PurpleCrystals() const { return purpleCrystals; }

    static void Describe(Schema<MapStats>& schema);

private:
    int games = 0;
    int victories = 0;
    int losses = 0;
    int dropouts = 0;
    float realTime = 0;  ///< Seconds.
    float gameTime = 0;  ///< Seconds of game clock.
    float bestTime = 0;  ///< The longest run, seconds of game clock.
    int gold = 0;
    int greenCrystals = 0;
    int orangeCrystals = 0;
    int purpleCrystals = 0;
    int burgers = 0;
    int specialBoxes = 0;
    int magnets = 0;
    int bombs = 0;
    int killedEnemies = 0;
    int killedElites = 0;
    int killedBosses = 0;
    int leverKilledBosses = 0;
    int nutLauncherKilledBosses = 0;
    int machineGunKilledBosses = 0;
    bool newRecord = false;
};

/// The total over all maps, with the currency, crate and purchase counters
/// that only the total keeps.
class GameStats final : public MapStats {
public:
    void Load(DateTime lastSession);
    void CurrencyUpdated(CurrencyType type, int amount);
    static void CurrencyUpdate(int& earned, int& spent, int amount);
    void AddApptime(float seconds) { appTime += seconds; }
    void OpenArmyCrates(int amount) { armyCratesOpened += amount; }
    void OpenEdfCrates(int amount) { edfCratesOpened += amount; }
    void OpenSupplyCrates(int amount) { supplyCratesOpened += amount; }
    void VirtualPurchase() { ++virtualPurchases; }
    void RealPurchase() { ++realPurchases; }

    float AppTime() const { return appTime; }
    int DaysPlayed() const { return daysPlayed; }
    int ConsecutiveDaysPlayed() const { return consecutiveDaysPlayed; }
    int GoldEarned() const { return goldEarned; }
    int GoldSpent() const { return goldSpent; }
    int GemsEarned() const { return gemsEarned; }
    int GemsSpent() const { return gemsSpent; }
    int ArmyCratesOpened() const { return armyCratesOpened; }
    int EdfCratesOpened() const { return edfCratesOpened; }
    int SupplyCratesOpened() const { return supplyCratesOpened; }
    int VirtualPurchases() const { return virtualPurchases; }
    int RealPurchases() const { return realPurchases; }

    static void Describe(Schema<GameStats>& schema);

private:
    float appTime = 0;  ///< Seconds.
    int daysPlayed = 0;
    int consecutiveDaysPlayed = 0;
    int goldEarned = 0;
    int goldSpent = 0;
    int energyEarned = 0;
    int energySpent = 0;
    int gemsEarned = 0;
    int gemsSpent = 0;
    int keysEarned = 0;
    int keysSpent = 0;
    int specialKeysEarned = 0;
    int specialKeysSpent = 0;
    int armyCratesOpened = 0;
    int edfCratesOpened = 0;
    int supplyCratesOpened = 0;
    int virtualPurchases = 0;
    int realPurchases = 0;
};

/// What the player has done over the life of the profile: one total, one
/// record per map type and one per chapter (regular maps only). Fed only by
/// events of the run, the wallet and the shop; no screen writes it. Each
/// in-run count lands in the total, the map type's record and, on regular
/// maps, the chapter's.
class SOGameplayStats final : public DataAsset {
public:
    static constexpr int MapTypeCount = 8;
    static constexpr int ChapterCount = 28;

    void OnEnableAsset() override;

    void Reset();
    void Load(DateTime lastSession);
    /// Adds the running time since the last save to the application time.
    void Save();
    void Suscribe();
    void Unsuscribe();

    MapStats& Get(MapType type) { return maps.at(static_cast<std::size_t>(type)); }
    MapStats& Get(Chapters chapter) { return chapters.at(static_cast<std::size_t>(chapter)); }
    float GetRecord(MapType type, Chapters chapter) const { return Record(type, chapter).BestTime(); }
    float GetRecord(const Map& map) const { return GetRecord(map.type, map.chapter); }
    bool HasRecord(MapType type, Chapters chapter) const { return Record(type, chapter).NewRecord(); }
    bool HasRecord(const Map& map) const { return HasRecord(map.type, map.chapter); }

    /// The map of the run under way, for the in-run counts.
    void SetCurrentMap(const Map& map) { currentMap = map; }

    void OnGameEnded(const EndGameData& end);
    void OnBombExplode();
    void OnLootGold(int gold);
    void OnLootExperience(int experience);
    /// A stat pickup applied; only life counts (a burger).
    void OnLootLife();
    void OnLootMagnet();
    void OnLootSpecialBox();
    void OnCharacterDied(const CharacterDeath& death);
    void OnCurrencyUpdated(CurrencyType type, int amount);
    void OnArmyCratePurchased(std::span<const Product> rewards) { stats.OpenArmyCrates(Count(rewards)); }
    void OnEdfCratePurchased(std::span<const Product> rewards) { stats.OpenEdfCrates(Count(rewards)); }
    void OnSupplyCratesPurchased(std::span<const Product> rewards) { stats.OpenSupplyCrates(Count(rewards)); }
    void OnVirtualProductPurchased() { stats.VirtualPurchase(); }
    void OnRealProductPurchased() { stats.RealPurchase(); }

    const GameStats& Stats() const { return stats; }
    const std::array<MapStats, MapTypeCount>& Maps() const { return maps; }
    const std::array<MapStats, ChapterCount>& Chapters() const { return chapters; }

    static void Describe(Schema<SOGameplayStats>& schema);

private:
    static int Count(std::span<const Product> rewards) { return static_cast<int>(rewards.size()); }
    const MapStats& Record(MapType type, Brackenspire::Chapters chapter) const;
    template <class F>
    void Add(F&& action);

    GameStats stats;
    std::array<MapStats, MapTypeCount> maps{};
    std::array<MapStats, ChapterCount> chapters{};
    SOInventory* inventory = nullptr;
    SOWallet* wallet = nullptr;
    /// The shop's crates; `armyCrate` and `edfCrate` name the slots that
    /// hold the army crate and the EDF crates.
    SOSales* crates = nullptr;
    std::vector<int> armyCrate;
    std::vector<int> edfCrate;
    SOSales* supplyCrate = nullptr;
    /// The shop's purchases of every kind, counted as in-game or real-money.
    SOPurchases* purchaseManager = nullptr;
    Map currentMap;
    double lastSavedTime = 0;  ///< Engine seconds.
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
