#pragma once

#include <string>

#include "game/backend/so_vantorel_data.h"

namespace Brackenspire::Data {

/// The day's pair of daily-challenge modifiers, by name.
struct ModifierPair {
    std::string bonus;
    std::string penalty;
    bool operator==(const ModifierPair&) const = default;
    static void Describe(Schema<ModifierPair>& schema);
};

/// The daily challenge's pair as the back-end gives it; fetched again at
/// every midnight of the trusted clock once it has been set up.
class SODailyChallengeModifiers final : public Vantorel::SOVantorelDataOf<ModifierPair> {
public:
    std::string EndPoint() const override { return "challenge/daily/modifiers"; }
    void Setup(Vantorel::JsonEnvironment& environment) override;

    static void Describe(Schema<SODailyChallengeModifiers>& schema);

private:
    void HandleDayEnds();
    Subscription dayEnds;
};

}  // namespace Brackenspire::Data
