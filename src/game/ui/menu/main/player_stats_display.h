#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/ui/kit/forward.h"

namespace Brackenspire::Data::User {
class Benefits;
}

namespace Drovenix::UI {

/// 999, 1.0K, 15.2K, 2.5M.
std::string CompactNumber(int value);

/// The currency bar at the top of the menu: the balances in short form and
/// the energy with its refill timer. Energy comes back by itself, a fixed
/// amount per interval of the trusted clock, while it is under the maximum.
class PlayerStatsDisplay final : public Component {
public:
    int MaxEnergy() const;
    bool IsCharging() const;
    void Charge(int amount);
    void AutoCharge();
    void OpenEnergyPopup();
    /// Open the shop tab and scroll it to the gem packs, or to the gold offers.
    void GoToGems();
    void GoToGold();

    static void Describe(Schema<PlayerStatsDisplay>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCurrencyUpdated(Brackenspire::Data::CurrencyType type, int change);
    void WriteCounter(Brackenspire::Data::CurrencyType type);
    void ShowInPlaceOfEnergy(const Ref<SceneObject>& stat, bool shown);
    /// The shortcut's scroll step runs on the shop, now or once it has loaded.
    void GoToShop(bool gems);

    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Ref<eng::Text> stars;
    Ref<eng::Text> gold;
    Ref<eng::Text> energy;
    Ref<eng::Text> essences;
    Ref<eng::Text> evolutionTokens;
    Ref<eng::Text> timer;
    int autoChargeAmount = 5;
    int autoChargeTime = 300;  ///< seconds
    int maxEnergy = 30;
    /// The tab bar, and its shop tab that the shortcuts open.
    Ref<MainMenuNavigationButtons> navigation;
    Ref<MenuBottomButton> shopButton;
    Ref<SceneObject> energyStat;
    Ref<SceneObject> essencesStat;
    Ref<SceneObject> evolutionTokensStat;
    Subscriptions listening;
    Subscription shopLoaded;  ///< The shop's next load, to scroll it to what was asked.
};

/// Opens the energy refill popup.
class RechargeEnergyButton final : public Component {
public:
    void OpenEnergyPopup();
    static void Describe(Schema<RechargeEnergyButton>& schema);
};

}  // namespace Drovenix::UI
