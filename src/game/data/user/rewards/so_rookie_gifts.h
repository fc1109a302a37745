#pragma once

#include <array>

#include "game/common/engine.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

/// A gift a day for a new player's first seven trusted dates, from the day
/// the feature unlocked; a gift not taken by day 8 is lost.
class SORookieGifts final : public DataAsset {
public:
    static constexpr int Days = 7;

    /// After a gift was taken, with its day (1 to 7).
    Event<int> OnClaim;

    void Reset();
    void Load();
    void Suscribe();
    void Unsuscribe();
    void Unlock();
    void OnFeatureUnlocked(Feature feature);
    void Claim(int day);
    DateTime EndingDate() const { return unlockDate.AddDays(Days); }
    int Day() const;
    bool Active() const;
    TimeSpan Remaining() const;
    const std::array<bool, Days>& Claimed() const { return claimed; }
    DateTime UnlockDate() const { return unlockDate; }
    void QA_RemoveDays(int days);

    static void Describe(Schema<SORookieGifts>& schema);

private:
    std::array<bool, Days> claimed{};
    DateTime unlockDate = DateTime::MaxValue();
    SOProgress* progress = nullptr;
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
