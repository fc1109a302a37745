#pragma once

#include <utility>
#include <vector>

#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/levelled_of.h"
#include "game/power_ups/power_up_type.h"

namespace Drovenix::PowerUps {

using Brackenspire::PowerUpType;
using Gameplay::Character;

/// Base of the level tables of the power-ups: one row per level.
class SOPowerUpProgression : public DataAsset {};

/// A power-up class's table of `Row`s.
template <class Row>
using SOPowerUpProgressionOf = LevelTableOf<SOPowerUpProgression, Row>;

/// A power-up that a character holds for the rest of a run. Setting its
/// level applies that row of its class's table; only an equipped copy (an
/// active object) applies anything, so setting a template's level stores it.
class PowerUp : public Component {
public:
    static void Describe(Schema<PowerUp>& schema);

    virtual void FilterStatModification(Gameplay::Stat::StatType stat, float& value);
    virtual int Level() const { return level; }
    virtual void SetLevel(int value) { level = value; }
    /// Undoes what the power-up changed outside itself, before it goes.
    virtual void Unequip();

    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* value);
    /// Marks a copy that a resumed run brings back: what it did to its owner
    /// is already in the saved stats.
    void MarkRestored() { restored = true; }

    PowerUpType Name = PowerUpType::BulletAmplifier;
    bool SetAsChild = true;

protected:
    Ref<Character> owner;
    int level = 0;
    bool restored = false;
};

/// A power-up with its own table (see `LevelledOf`).
template <class Table, class Base = PowerUp>
using PowerUpOf = LevelledOf<Table, Base>;

/// One character's power-ups, one per class, in equip order.
class PowerUpInventory final : public Component {
public:
    static void Describe(Schema<PowerUpInventory>& schema);

    /// Equips the definition's power-ups; the player of a resumed run gets
    /// them back as restored copies (the run controller puts back the banned kinds).
    void Initialize(Character& character, const std::vector<Ref<PowerUp>>& powerUps);
    PowerUp* EquipPowerUp(const PowerUp& powerUp);
    void UnequipPowerUp(PowerUp& powerUp);
    void UnequipPowerUpByType(const ClassInfo& powerUpType);
    PowerUp* GetPowerUpByName(PowerUpType powerUpName) const;
    bool IsPowerUpEquiped(PowerUpType powerUpName) const { return GetPowerUpByName(powerUpName) != nullptr; }
    PowerUp* PowerUpOfClass(const ClassInfo& powerUpClass) const;

    const std::vector<std::pair<const ClassInfo*, Ref<PowerUp>>>& PowerUps() const { return table; }
    std::vector<PowerUpType> BannedPowerUpsByPrestige;

private:
    void Remove(PowerUp& powerUp);
    PowerUp& Equip(const PowerUp& powerUp, bool restoring);

    std::vector<std::pair<const ClassInfo*, Ref<PowerUp>>> table;
    std::vector<Ref<PowerUp>> powerUps;
    Ref<Character> character;
};

}  // namespace Drovenix::PowerUps
