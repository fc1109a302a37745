#pragma once

#include "game/power_ups/power_up.h"
#include "game/run/run_value.h"

// The power-ups that write a process-wide factor read by the pickups and the
// damage rule. The factors outlive the power-up: a new run puts them back.

namespace Drovenix::PowerUps {

struct GoldFactorRow {
    float GoldFactor = 1;
    static void Describe(Schema<GoldFactorRow>& schema);
};
using SOCreditCardProgression = SOPowerUpProgressionOf<GoldFactorRow>;

/// More gold from every gold pickup.
class CreditCard final : public PowerUpOf<SOCreditCardProgression> {
public:
    static void Describe(Schema<CreditCard>& schema);

private:
    void ApplyRow(const Row& row) override;
};

struct ExperienceFactorRow {
    float ExperienceFactor = 1;
    static void Describe(Schema<ExperienceFactorRow>& schema);
};
using SOManualProgression = SOPowerUpProgressionOf<ExperienceFactorRow>;

/// More experience from every experience pickup, while held.
class Manual final : public PowerUpOf<SOManualProgression> {
public:
    static void Describe(Schema<Manual>& schema);

    float ExperienceFactor() const { return experienceFactor; }
    void SetExperienceFactor(float value);
    void Unequip() override;

private:
    void Start() override;
    void ApplyRow(const Row& row) override;

    float experienceFactor = 1;
};

struct DistanceFactorRow {
    float MinDistanceFactor = 1;
    static void Describe(Schema<DistanceFactorRow>& schema);
};
using SONeodimioProgression = SOPowerUpProgressionOf<DistanceFactorRow>;

/// The magnet: every pickup's trigger circle grows by its factor, while held.
class Neodimio final : public PowerUpOf<SONeodimioProgression> {
public:
    static void Describe(Schema<Neodimio>& schema);

    static inline Gameplay::RunValue<float> DistanceFactor{Gameplay::RunValueGroup::Pickups, 1,
                                                           "NeodimioDistanceFactor"};
    static inline Event<float> OnNeodimioUpdate;

    float MinDistanceFactor() const { return minDistanceFactor; }
    void SetMinDistanceFactor(float value);
    void Unequip() override;

private:
    void Start() override;
    void ApplyRow(const Row& row) override;

    float minDistanceFactor = 1;
};

struct DamageBonusRow {
    float DamageBonusPercent = 1;
    static void Describe(Schema<DamageBonusRow>& schema);
};
using SOPunchoutProgression = SOPowerUpProgressionOf<DamageBonusRow>;

/// Multiplies every player-side hit.
class Punchout final : public PowerUpOf<SOPunchoutProgression> {
public:
    static void Describe(Schema<Punchout>& schema);

    static inline Gameplay::RunValue<float> DamageBonusPercent{Gameplay::RunValueGroup::Pickups, 1,
                                                               "PunchoutDamageBonusPercent"};

private:
    void ApplyRow(const Row& row) override;
};

struct DodgeRow {
    float DodgeProb = 0;
    static void Describe(Schema<DodgeRow>& schema);
};
using SOSmokeBombProgression = SOPowerUpProgressionOf<DodgeRow>;

/// A chance for the player to dodge any hit that lowers its life.
class SmokeBomb final : public PowerUpOf<SOSmokeBombProgression> {
public:
    static void Describe(Schema<SmokeBomb>& schema);

    static inline Gameplay::RunValue<float> SmokeBombDodgeProb{Gameplay::RunValueGroup::Pickups, 0,
                                                               "SmokeBombSmokeBombDodgeProb"};

private:
    void ApplyRow(const Row& row) override;
};

}  // namespace Drovenix::PowerUps
