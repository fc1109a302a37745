#pragma once

#include "game/pasives/pasive_of.h"

// The abilities on the survivor's own numbers: its damage, its free
// revives, and the one that switches another ability off. The snapshot of a
// resumed run holds the damage and the revives as they were, so these do
// not add them a second time.

namespace Brackenspire {

class SOPlayerDamageModification final : public SOPasiveValues, public DamageGain {
public:
    static void Describe(Schema<SOPlayerDamageModification>& schema);
    int KillsToEnable() const { return killsToEnable; }

    int killsToEnable = 0;
};

class SOFreeResurrections final : public SOPasiveValues {
public:
    static void Describe(Schema<SOFreeResurrections>& schema);
    int Count() const { return count; }

    int count = 0;
};

class SODisablePasive final : public SOPasiveValues {
public:
    static void Describe(Schema<SODisablePasive>& schema);
    SOPasiveValues* Pasive() const { return pasive; }

    SOPasiveValues* pasive = nullptr;
};

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

/// The survivor's damage grows by a share of what it was when the run began
/// and by a flat bonus, every so many kills or while its life is inside the
/// values' window. Taking it back removes exactly what it added.
class PlayerDamageModification final : public LifeWindowPasiveOf<SOPlayerDamageModification> {
public:
    static void Describe(Schema<PlayerDamageModification>& schema);
    void Execute() override;
    void Execute(Character&) override;
    void IncreaseValues() override;
    void DecreaseValues() override;
    void SaveState(std::vector<float>& state) const override;

protected:
    void Start() override;
    void RestoreState(SavedState& state) override;
    /// An increase marks the ability active; a decrease clears it.
    bool Applied() const override { return active; }

private:
    Data::Gameplay::SOPlayerData* PlayerData() const;

    Data::Gameplay::SOPlayerData* playerData = nullptr;
    int killsCount = 0;
    BoundedGain damageFactorAdded;
    BoundedGain damageBonusAdded;
    float damageBase = 0;
    /// What the increases put on the player data's damage, taken off whole.
    float added = 0;
};

/// More revives for the run.
class FreeResurrections final : public PasiveOf<SOFreeResurrections> {
public:
    static void Describe(Schema<FreeResurrections>& schema);
    void Execute() override;
    void Cancel() override;
};

/// Switches another of the run's abilities off for good.
class DisablePasive final : public PasiveOf<SODisablePasive> {
public:
    static void Describe(Schema<DisablePasive>& schema);
    void Execute() override;
};

}  // namespace Brackenspire::Pasives
