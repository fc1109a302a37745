#pragma once

#include <vector>

#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/pasive_type.h"
#include "game/data/records/pasive_values.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"

namespace Brackenspire::Data::Gameplay {

/// What the in-run display does with a level-up: whether the card popup is
/// open now, and how it holds back experience gained meanwhile.
class LevelUpDisplay {
public:
    virtual ~LevelUpDisplay() = default;
    virtual bool UpgradePopupOpen() const = 0;
    /// The first gain while the popup is open: the total to set once it closes.
    virtual void QueueExperience(int total) = 0;
    /// A further gain while the popup is open.
    virtual void AddQueuedExperience(int reward) = 0;
    virtual bool ExperienceQueued() const = 0;
    virtual void MarkUpgradePopupOpen() = 0;
};

/// The player's state inside one run: gold, experience and run level, the
/// run's stats, the gear gained with its levels and the passive abilities
/// in force. The run starts it from a template asset.
class SOPlayerData final : public DataAsset {
public:
    struct WeaponEntry {
        WeaponType Id = WeaponType::NotNeeded;
        Brackenspire::Data::Rarity Rarity = Brackenspire::Data::Rarity::Common;
        int Level = 0;
        static void Describe(eng::Schema<WeaponEntry>& schema);
    };
    struct ItemEntry {
        ItemType Id = ItemType::HeatShield;
        int Level = 0;
        static void Describe(eng::Schema<ItemEntry>& schema);
    };
    struct PowerUpEntry {
        PowerUpType Id = PowerUpType::BulletAmplifier;
        int Level = 0;
        static void Describe(eng::Schema<PowerUpEntry>& schema);
    };
    struct PasiveEntry {
        PasiveType Pasive = PasiveType::WeaponDamageModification;
        SOPasiveValues* Values = nullptr;
    };

    static void Describe(eng::Schema<SOPlayerData>& schema);

    static inline LevelUpDisplay* display = nullptr;

    eng::Event<> OnGoldUpdated;
    eng::Event<> OnExperienceUpdated;
    eng::Event<> OnLevelUpdated;

    /// At most one level per call; past the table's end the last threshold repeats.
    void AddExp(int rewardExp);
    /// Experience needed to leave `level`.
    int Threshold(int level) const;
    WeaponEntry* GetWeapon(WeaponType weapon);
    ItemEntry* GetItem(ItemType item);
    PowerUpEntry* GetPowerUp(PowerUpType powerUp);
    int GetPowerUpLevel(PowerUpType powerUp) const;
    void SetPowerUpLevel(PowerUpType powerUp, int level);
    void RemoveWeapon(WeaponType weapon);
    void RemoveItem(ItemType item);
    void RemovePowerUp(PowerUpType powerUp);
    /// The run state of `copy`, sharing its gear entries; thresholds from the template.
    void CopyFromOtherPlayerData(const SOPlayerData& copy);

    int Gold() const { return gold; }
    void SetGold(int value);
    int Exp() const { return exp; }
    void SetExp(int value) { exp = value; }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    Drovenix::Gameplay::SOCharacterStats* Stats() const { return stats; }
    void SetStats(Drovenix::Gameplay::SOCharacterStats* value) { stats = value; }
    std::vector<WeaponEntry>& Weapons() { return weapons; }
    std::vector<ItemEntry>& Items() { return items; }
    std::vector<PowerUpEntry>& PowerUps() { return powerUps; }
    std::vector<PasiveEntry>& Pasives() { return pasives; }

    float DamageBonus = 1;
    float WeaponDamageBonus = 0;
    SOPlayerData* defaultPlayerData = nullptr;
    std::vector<int> ExpByLevel;

private:
    int gold = 0;
    int exp = 0;
    int level = 0;
    Drovenix::Gameplay::SOCharacterStats* stats = nullptr;
    std::vector<WeaponEntry> weapons;
    std::vector<ItemEntry> items;
    std::vector<PowerUpEntry> powerUps;
    std::vector<PasiveEntry> pasives;
};

}  // namespace Brackenspire::Data::Gameplay
