#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The rookie gifts button of the side row, with the number of gifts waiting.
class RookieGiftsButton final : public Component {
public:
    using RookieGiftReady = Event<>;
    static inline RookieGiftReady OnRookieGiftReady;

    void OpenGifts();
    void CheckNotifications();
    void OnClaim(int day);
    static void Describe(Schema<RookieGiftsButton>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SORookieGifts* rookieGifts = nullptr;
    Ref<eng::Text> notificationCounter;
    eng::Subscriptions subscriptions;
};

/// One day's card of the rookie gifts: its rewards, and a claim button once
/// the day has come, a countdown before, a tick after.
class RookieGiftsDay final : public Component {
public:
    using Product = Brackenspire::Data::Product;
    using ClaimDelegate = Event<int, const std::vector<Product>&>;
    ClaimDelegate OnClaim;

    void Setup(int day, bool claimed, DateTime unlockDate);
    void SetRewards();
    Product& SetReward(Product& reward) const;
    std::string FormatDate(DateTime unlockDate) const;
    void Touch();
    int Day() const { return day; }
    static void Describe(Schema<RookieGiftsDay>& schema);

private:
    void Awake() override { SetRewards(); }

    int day = 1;
    Ref<eng::Text> dayCounter, countdown;
    Ref<SceneObject> claimButton, claimed;
    std::vector<Ref<ItemAutoView>> items;
    std::vector<Product> rewards;
    Brackenspire::Data::SOText* countdownText = nullptr;
};

/// "RookieGifts": a gift a day for a new player's first seven days.
class RookieGiftsPopup final : public Component {
public:
    void UpdateData();
    void OnClaim(int day, const std::vector<Brackenspire::Data::Product>& rewards);
    Brackenspire::Data::User::SORookieGifts* rookieGifts() const;
    static void Describe(Schema<RookieGiftsPopup>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    /// Stores a claimed gift at once, so that a kill cannot offer it again.
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Text> countdown;
    std::vector<Ref<RookieGiftsDay>> daysRows;
    Brackenspire::Data::SOText* countdownText = nullptr;
    eng::Subscriptions subscriptions;
    eng::Subscriptions dayClaims;  ///< The days' claims, bound anew at each refresh.
};

}  // namespace Drovenix::UI
