#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data::Survivors {
class SOSurvivors;
}

namespace Brackenspire::Data::User {

/// Whether a survivor at `survivorLevel` may rise one level: it stays below the
/// user level (both counted from 0) and below the last level of the upgrade
/// table. The survivor screen's level-up and the equipment screen's badge
/// both ask this.
bool SurvivorCanLevelUp(int survivorLevel, int userLevel, const Survivors::SOSurvivors& library);

/// The survivors the player owns, their levels and the one selected for the
/// next run, with the bonuses the catalogue grants at the selected level.
class SOUserSurvivor final : public DataAsset {
public:
    static constexpr PlayerCharacterId DefaultCharacter = PlayerCharacterId::Lenny;

    struct SurvivorUserData {
        PlayerCharacterId Survivor = PlayerCharacterId::Lenny;
        int Level = 0;

        SurvivorUserData() = default;
        SurvivorUserData(PlayerCharacterId survivor, int level) : Survivor(survivor), Level(level) {}

        static void Describe(Schema<SurvivorUserData>& schema);
    };

    static inline Event<SurvivorUserData&> OnUpdated;

    SOUserSurvivor() { Reset(); }

    /// The first entry of that survivor, or none.
    SurvivorUserData* Get(PlayerCharacterId survivor);
    bool IsUnlocked(PlayerCharacterId survivor) const;
    void Set(PlayerCharacterId survivor, int level);
    /// No check for an entry that is there already.
    void Add(PlayerCharacterId survivor, int level) { unlockedSurvivors.emplace_back(survivor, level); }

    /// From the upgrade at the selected survivor's level; 0 when that level is outside the table.
    int DamageBonus();
    int LifeBonus();
    void SetDamageBonus(int value) { damageBonus = value; }
    void SetLifeBonus(int value) { lifeBonus = value; }

    PlayerCharacterId SelectedSurvivor() const { return selectedSurvivor; }
    const std::vector<SurvivorUserData>& UnlockedSurvivors() const { return unlockedSurvivors; }
    void SetSurvivorsLibrary(Survivors::SOSurvivors* library) { survivorsLibrary = library; }

    void Reset();

    static void Describe(Schema<SOUserSurvivor>& schema);

private:
    PlayerCharacterId selectedSurvivor = DefaultCharacter;
    std::vector<SurvivorUserData> unlockedSurvivors;
    Survivors::SOSurvivors* survivorsLibrary = nullptr;
    int damageBonus = 0;
    int lifeBonus = 0;
};

}  // namespace Brackenspire::Data::User
