#pragma once

#include "game/common/engine.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

/// Shared by the offers that start when their feature unlocks: attached to
/// the unlock only while the feature is locked.
class FeatureGatedOffer : public DataAsset {
public:
    void Load();
    void Suscribe();
    void Unsuscribe();
    void OnFeatureUnlocked(Feature value);
    virtual void Unlock() = 0;

protected:
    explicit FeatureGatedOffer(Feature feature) : feature(feature) {}
    bool Unlocked() const { return progress && progress->IsUnlocked(feature); }

    SOProgress* progress = nullptr;

private:
    Feature feature;
    Subscriptions subscriptions;
};

/// The starter pack: on sale for seven trusted dates from its unlock day.
class SOStarterPack final : public FeatureGatedOffer {
public:
    static constexpr int Days = 7;

    SOStarterPack() : FeatureGatedOffer(Feature::StarterPack) {}
    void Reset() { unlockDate = DateTime::MaxValue(); }
    void Unlock() override;
    int Day() const;
    DateTime FinishDate() const { return unlockDate.AddDays(Days); }
    bool Active() const;
    bool Finished() const;
    DateTime UnlockDate() const { return unlockDate; }
    void QA_RemoveDays(int days);

    static void Describe(Schema<SOStarterPack>& schema);

private:
    DateTime unlockDate = DateTime::MaxValue();
};

/// The weapon offer: on sale for twelve hours from the moment it unlocked.
class SOWeaponOffer final : public FeatureGatedOffer {
public:
    static constexpr int Hours = 12;
    static DateTime DefaultDate() { return DateTime::MaxValue(); }

    SOWeaponOffer() : FeatureGatedOffer(Feature::WeaponOffer) {}
    void Reset() { unlockDate = DefaultDate(); }
    void Unlock() override;
    DateTime FinishDate() const { return unlockDate.AddHours(Hours); }
    bool Active() const;
    bool Finished() const;
    DateTime UnlockDate() const { return unlockDate; }
    void QA_RemoveDays(int days);

    static void Describe(Schema<SOWeaponOffer>& schema);

private:
    DateTime unlockDate = DefaultDate();
};

BRACKEN_ENUM(GemsBankSize, int, S, M, L, XL)

/// The gems bank: a bank of gems that fills a step after each regular run
/// and, once full, can be bought for 24 hours; then the next size begins.
/// Windows are measured with the fallback clock.
class SOGemsBank final : public DataAsset {
public:
    void Reset();
    void Load();
    void Suscribe();
    void Unsuscribe();
    void OnFeatureUnlocked(Feature feature);
    bool CanBeClaimed() const { return dateStamp != DateTime::MinValue(); }
    bool ClaimExpired() const;
    /// One step more, out of `steps` amounts; filling it starts the window.
    void NextStep(int steps);
    void NextSize();
    GemsBankSize Size() const { return size; }
    int Step() const { return step; }
    DateTime DateStamp() const { return dateStamp; }
    void QA_RemoveDays(int days);

    static void Describe(Schema<SOGemsBank>& schema);

private:
    GemsBankSize size = GemsBankSize::S;
    int step = 0;
    DateTime dateStamp = DateTime::MinValue();
    SOProgress* progress = nullptr;
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
