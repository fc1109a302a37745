#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/shop/real_offers.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

namespace Offers = Brackenspire::Vantorel::Shop::Products;

/// The fill bar of the gems bank: the fill and a cursor riding along it.
struct GemsBankBar {
    Ref<eng::Image> barFill;
    Ref<eng::RectTransform> cursor;
    /// `fill` from 0 (the left end) to 1 (the right end).
    void Place(float fill) const;
    /// The cursor's place along the bar for a fill.
    float CursorAt(float fill) const;
};

/// The menu button of the gems bank: its amount, or the claim text once full.
class GemsBankButton final : public Component {
public:
    using GemsBankReady = Event<>;
    static inline GemsBankReady OnGemsBankReady;

    Brackenspire::Data::User::SOGemsBank& GemsBank() const;
    void SetupGemsBank();
    void OpenGemsBank();

    static void Describe(Schema<GemsBankButton>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine GemsBankCheck();

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Offers::SOGemsBankProducts* bankProducts = nullptr;
    Ref<SceneObject> progress;
    Ref<eng::Text> progressAmount;
    Brackenspire::Data::SOText* claim = nullptr;
    Ref<GemsBankPopup> gemsBankPopup;
    eng::Subscriptions subscriptions;
};

/// "GemsBank": the bank's size, its fill and the button that buys it once full.
class GemsBankPopup final : public Component {
public:
    struct Tier {
        Brackenspire::Data::SOText* title = nullptr;
        std::string image;
        static void Describe(Schema<Tier>& schema);
    };

    void Setup();
    eng::Task<void> Claim();

    static void Describe(Schema<GemsBankPopup>& schema);

private:
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Offers::SOGemsBankProducts* bankProducts = nullptr;
    Ref<eng::Text> title;
    Ref<eng::Image> pigImage;
    Ref<eng::Image> barFill;
    Ref<eng::RectTransform> cursor;
    Ref<eng::Text> currentAmount, minAmount, maxAmount;
    Ref<eng::Button> claimButton;
    Ref<eng::Image> claimImage;
    Ref<eng::Text> price;
    std::string locked, unLocked;
    Ref<SceneObject> offer;
    Ref<eng::Text> offerText;
    std::vector<Tier> tiers;
};

/// "LevelGemsBank": after a regular run, one step more into the bank, shown
/// as the bar sliding from the old amount to the new.
class LevelGemsBankPopup final : public Component {
public:
    /// False when there is nothing to show: no chapter completed yet.
    bool Setup();
    void ShowReady(int amount, float delta);

    static void Describe(Schema<LevelGemsBankPopup>& schema);

private:
    Routine IAnimation(float start, float end, int amount, int desired, float lastDelta, float nextDelta);

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Offers::SOGemsBankProducts* bankProducts = nullptr;
    float duration = 1;
    Ref<eng::Image> pigImage;
    Ref<eng::Image> barFill;
    Ref<eng::RectTransform> cursor;
    Ref<eng::Text> currentAmount, minAmount, maxAmount;
    std::vector<std::string> tiers;
};

}  // namespace Drovenix::UI
