#pragma once

#include "engine/core/date_time.h"
#include "game/common/engine.h"

namespace Brackenspire::Data::User {

/// The bookkeeping around energy (the amount itself is a wallet balance):
/// when the automatic refill interval began, and the refills bought today
/// with an ad and with gems. The daily counts restart at midnight, or at
/// the first load on a later day.
class SOEnergy final : public DataAsset {
public:
    Event<> OnChargedWithAd;
    Event<> OnChargedWithGems;

    SOEnergy() { Reset(); }

    void Reset();
    void Load();
    void Suscribe();
    void Unsuscribe();

    TimeSpan ElapsedAutoCharge() const;
    void ResetAutoCharge();
    void ResetPaidCharge();
    void ChargeWithAds();
    void ChargeWithGems();
    void QA_RemoveDays(int days);

    DateTime LastAutoDate() const { return lastAutoDate; }
    DateTime LastPaidDate() const { return lastPaidDate; }
    int AdCount() const { return adCount; }
    int GemsCount() const { return gemsCount; }

    static void Describe(Schema<SOEnergy>& schema);

private:
    int adCount = 0;
    int gemsCount = 0;
    DateTime lastAutoDate;
    DateTime lastPaidDate;
    Subscription dayEnds;
};

}  // namespace Brackenspire::Data::User
