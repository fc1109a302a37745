#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/date_time.h"
#include "game/common/engine.h"

namespace Brackenspire::Data::User {

/// A bundle of lasting advantages: ads removed, a larger energy cap, extra
/// quick patrols a day and a percentage on patrol rewards.
class Benefits final {
public:
    Benefits() = default;
    Benefits(bool removeAds, int maxEnergy, int quickAdPatrols, int quickEnergyPatrols, float patrolGains)
        : removeAds(removeAds),
          maxEnergy(maxEnergy),
          quickAdPatrols(quickAdPatrols),
          quickEnergyPatrols(quickEnergyPatrols),
          patrolGains(patrolGains) {}

    void Add(const Benefits& other);
    static Benefits Combine(std::initializer_list<Benefits> sets);
    static Benefits Combine(const std::vector<Benefits>& sets);

    bool RemoveAds() const { return removeAds; }
    int MaxEnergy() const { return maxEnergy; }
    int QuickAdPatrols() const { return quickAdPatrols; }
    int QuickEnergyPatrols() const { return quickEnergyPatrols; }
    float PatrolGains() const { return patrolGains; }  ///< Percent, 0 to 100.

    bool operator==(const Benefits&) const = default;
    static void Describe(Schema<Benefits>& schema);

private:
    bool removeAds = false;
    int maxEnergy = 0;
    int quickAdPatrols = 0;
    int quickEnergyPatrols = 0;
    float patrolGains = 0;
};

/// The benefits in force now: a permanent set configured in content plus
/// the current set of every monthly card. It announces a freshly bought
/// card so that the patrols can hand out its extra quick patrols at once.
/// Nothing of it is saved: a card's benefits follow from its own expiry,
/// which the shop keeps.
class SOBenefits final : public DataAsset {
public:
    Event<const Benefits&> OnBenefitsAdded;

    /// A fresh sum, computed on every call.
    Benefits Get() const;
    Benefits GetMonthlyCardsBenefits() const;
    /// Where the shop's monthly cards tell their current sets (an expired
    /// or unloaded card gives an empty one).
    void SetMonthlyCards(std::function<std::vector<Benefits>()> source) { monthlyCards = std::move(source); }

    void Reset() { benefits = Benefits(); }
    void Load();
    void Suscribe() {}
    void Unsuscribe() {}
    /// A monthly card was bought; its set as it stands now.
    void OnMonthlyCardPurchased(const Benefits& current) { OnBenefitsAdded(current); }

    const Benefits& Permanent() const { return benefits; }

    static void Describe(Schema<SOBenefits>& schema);

private:
    Benefits benefits;
    std::function<std::vector<Benefits>()> monthlyCards;
};

}  // namespace Brackenspire::Data::User
