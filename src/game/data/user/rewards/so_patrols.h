#pragma once

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

class SOBenefits;
class Benefits;

/// The idle patrol: when it started and how much of that time went into
/// runs (which does not count), and the quick patrols left for the current
/// 24 hours, paid by ad or by energy.
class SOPatrols final : public DataAsset {
public:
    static constexpr int AdsByDay = 1;
    static constexpr int EnergyByDay = 3;

    void Reset();
    void Load();
    void Suscribe();
    void Unsuscribe();
    void ResetPatrol();
    void ResetQuickPatrol();
    bool IsReady() const { return lastClaimedDate != DateTime::MaxValue(); }
    /// Trusted time since the patrol started, less the real time of runs.
    TimeSpan ElapsedTime() const;
    bool EnoughQuickAds() const { return quickAdRemaining > 0; }
    bool EnoughQuickEnergy() const { return quickEnergyRemaining > 0; }
    void CollectQuickAd() { quickAdRemaining = std::max(0, quickAdRemaining - 1); }
    void CollectQuickEnergy() { quickEnergyRemaining = std::max(0, quickEnergyRemaining - 1); }
    void OnLevelEnd(const EndGameData& end) { gameplayTime += end.realTime; }
    void OnFeatureUnlocked(Feature feature);
    void OnBenefitsAdded(const Benefits& added);
    void QA_RemoveDays(int days);

    float GameplayTime() const { return gameplayTime; }
    DateTime LastClaimedDate() const { return lastClaimedDate; }
    DateTime QuickNextReset() const { return quickNextReset; }
    int QuickAdRemaining() const { return quickAdRemaining; }
    int QuickEnergyRemaining() const { return quickEnergyRemaining; }

    static void Describe(Schema<SOPatrols>& schema);

private:
    float gameplayTime = 0;  ///< Seconds.
    DateTime lastClaimedDate = DateTime::MaxValue();
    DateTime quickNextReset = DateTime::MaxValue();
    int quickAdRemaining = AdsByDay;
    int quickEnergyRemaining = EnergyByDay;
    SOProgress* progress = nullptr;
    SOBenefits* benefits = nullptr;
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
