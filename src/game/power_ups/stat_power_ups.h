#pragma once

#include "game/power_ups/power_up.h"

// The power-ups that act on their owner's stats.

namespace Drovenix::PowerUps {

struct SpeedRow {
    float Speed = 7;
    static void Describe(Schema<SpeedRow>& schema);
};
using SOCafeProgression = SOPowerUpProgressionOf<SpeedRow>;

/// Sets the owner's speed outright (with the run's speed bonus and factor);
/// the speed stays when the power-up goes.
class Cafe final : public PowerUpOf<SOCafeProgression> {
public:
    static void Describe(Schema<Cafe>& schema);

    float Speed() const { return speed; }
    void SetSpeed(float value);

private:
    void Start() override;
    void ApplyRow(const Row& row) override;
    void ApplySpeed();

    float speed = 7;
};

struct MaxLifeRow {
    float MaxLifeMult = 1;
    static void Describe(Schema<MaxLifeRow>& schema);
};
using SOPillProgression = SOPowerUpProgressionOf<MaxLifeRow>;

/// Multiplies the owner's maximum life at every level. The first row is
/// applied twice, at the equip and on the first frame, on purpose. A pill
/// brought back with a resumed run finds that life already grown and
/// applies nothing until its next level.
class Pill final : public PowerUpOf<SOPillProgression> {
public:
    static void Describe(Schema<Pill>& schema);

    float MaxLife() const { return maxLifeMult; }
    void SetMaxLife(float value);

private:
    void Start() override;
    void ApplyRow(const Row& row) override;
    void MultiplyMaxLife(float factor);

    float maxLifeMult = 1;
};

struct ProtectionRow {
    float ProtectionPercentage = 0.04f;
    static void Describe(Schema<ProtectionRow>& schema);
};
using SOStopSignalProgression = SOPowerUpProgressionOf<ProtectionRow>;

/// Scales every change of one stat of its owner, healing as well as damage.
class StopSignal final : public PowerUpOf<SOStopSignalProgression> {
public:
    static void Describe(Schema<StopSignal>& schema);

    void FilterStatModification(Gameplay::Stat::StatType stat, float& value) override;

    Gameplay::Stat::StatType protectedStat = Gameplay::Stat::StatType::life;
    float ProtectionPercentage = 0.04f;  ///< Share taken off, in [0, 1].

private:
    void ApplyRow(const Row& row) override { ProtectionPercentage = row.ProtectionPercentage; }
};

struct HealRow {
    float HealPercent = 1;
    float HealTime = 1;  ///< Seconds of game time.
    static void Describe(Schema<HealRow>& schema);
};
using SOStrangeBerriesProgression = SOPowerUpProgressionOf<HealRow>;

/// Heals a share of the owner's maximum life at every interval of game time.
class StrangeBerries final : public PowerUpOf<SOStrangeBerriesProgression> {
public:
    static void Describe(Schema<StrangeBerries>& schema);

    static inline Event<float> OnLifeCharged;

    float HealPercent = 1;
    float HealTime = 1;  ///< Seconds of game time.

private:
    void Update() override;
    void ApplyRow(const Row& row) override;

    float lastHealTime = 0;
};

}  // namespace Drovenix::PowerUps
