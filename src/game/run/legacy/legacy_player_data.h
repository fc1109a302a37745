#pragma once

#include <string>
#include <vector>

#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"
#include "game/run/legacy/legacy_ids.h"
#include "game/run/tables/so_player_data.h"

/// The run state of the game's previous generation, kept beside today's
/// (`Brackenspire::Data::Gameplay::SOPlayerData`) so that old run documents
/// stay readable. Nothing in the game makes or stores one.
namespace Drovenix::PlayerData {

using Data::ItemEnum;
using Data::PowerUpEnum;
using Data::WeaponEnum;

class SOPlayerData final : public DataAsset {
public:
    struct WeaponEntry {
        WeaponEnum Weapon = WeaponEnum::NotNeeded;
        int Level = 0;
    };
    struct ItemEntry {
        ItemEnum Item = ItemEnum::HeatShield;
        int Level = 0;
    };
    struct PowerUpEntry {
        PowerUpEnum PowerUp = PowerUpEnum::BulletAmplifier;
        int Level = 0;
    };

    float damageBonus = 0;
    Gameplay::SOCharacterStats* stats = nullptr;
    /// Entry i is the experience that completes run level i.
    std::vector<int> ExpByLevel;

    eng::Event<> OnGoldUpdated;
    eng::Event<> OnExperienceUpdated;
    eng::Event<> OnLevelUpdated;

    /// The run display that holds experience back while its level-up cards
    /// are open; today's run uses the same one.
    static Brackenspire::Data::Gameplay::LevelUpDisplay*& Display() {
        return Brackenspire::Data::Gameplay::SOPlayerData::display;
    }

    int Gold() const { return gold; }
    void SetGold(int value);
    int Exp() const { return exp; }
    /// `value` is the experience inside the current level after a gain: at its
    /// threshold the level rises, or waits behind open cards.
    void SetExp(int value);
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

    const std::vector<WeaponEntry>& Weapons() const { return weapons; }
    const std::vector<ItemEntry>& Items() const { return items; }
    const std::vector<PowerUpEntry>& PowerUps() const { return powerUps; }
    void SetWeapons(std::vector<WeaponEntry> value) { weapons = std::move(value); }
    void SetItems(std::vector<ItemEntry> value) { items = std::move(value); }
    void SetPowerUps(std::vector<PowerUpEntry> value) { powerUps = std::move(value); }

    /// The first entry's level; -1 when there is none.
    int GetWeaponLevel(WeaponEnum weapon) const;
    int GetItemLevel(ItemEnum item) const;
    int GetPowerUpLevel(PowerUpEnum powerUp) const;
    /// Every entry of that id.
    void SetWeaponLevel(WeaponEnum weapon, int value);
    void SetItemLevel(ItemEnum item, int value);
    void SetPowerUpLevel(PowerUpEnum powerUp, int value);
    /// The first entry of that id.
    void RemoveWeapon(WeaponEnum weapon);
    void RemoveItem(ItemEnum item);
    void RemovePowerUp(PowerUpEnum powerUp);

private:
    int gold = 0;
    int exp = 0;
    int level = 0;
    std::vector<WeaponEntry> weapons;
    std::vector<ItemEntry> items;
    std::vector<PowerUpEntry> powerUps;
};

/// The hand-written document of the previous run state: "Gold", "Level",
/// "Exp", then "Weapons", "Items" and "PowerUps" as id numbers and levels.
class DataSerlializer final {
public:
    /// Also logs the document after "SAVE:".
    static std::string ToJson(const SOPlayerData& data);
    /// Logs the document after "LOAD:" and reads it in order: gold through its
    /// setter, the level, the experience through its setter (so the level
    /// rule applies), then the three lists. Throws `ContentError` at the first
    /// member that is missing or of the wrong kind; what was read before stays.
    static void FromJson(SOPlayerData& data, const std::string& json);
};

}  // namespace Drovenix::PlayerData
