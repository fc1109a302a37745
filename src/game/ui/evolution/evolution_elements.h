#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// What both kinds of evolution row share: the icon, the info panel with
/// its buy button, the purchase shine and the "GetCurrency" offer.
class EvolutionRow : public Component {
public:
    /// Raised by the list with the row to show; bound to `Refresh`.
    Event<int> refresh;

    void SetElementState(bool locked);
    void ShowGetCurrencyPopup(const Brackenspire::Data::Currency& currency);
    bool InfoShown() const;
    bool BuyButtonShown() const;
    bool NotificationShown() const;
    bool IconLocked() const;
    void HideInfo();
    /// The tile that opens the info, and the info's buy button.
    eng::Button* InfoButton() const { return infoButton.Get(); }
    eng::Button* BuyButton() const { return buyButton.Get(); }

    static void Describe(Schema<EvolutionRow>& schema);

protected:
    void SetBuyButtonState(bool active, bool affordable);
    void ToggleInfo();
    void Shine();

    Brackenspire::Data::Evolution::SOEvolution* data = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Ref<eng::Image> icon;
    bool lockedMaterial = true;  ///< A locked icon is drawn with the grey-out material.
    Ref<eng::Button> infoButton;
    Ref<SceneObject> notificationDot, shineAnimation, info;
    Ref<eng::Text> infoTitle, infoText, buyButtonText;
    Ref<eng::Button> buyButton;
    eng::Subscription refreshing;  ///< `refresh`, for the row's life.
    eng::Subscriptions subscriptions;
};

/// A row of the track's left column: one in-run element, bought with its
/// price once the user level reaches the element's level, strictly in order.
class EvolutionIngameElement final : public EvolutionRow {
public:
    using ElementData = Brackenspire::Data::Evolution::EvolutionIngameElementData;

    static inline Event<EvolutionIngameElement&> OnElementInfoShow;
    static inline Event<int> OnElementPurchased;
    static inline Event<const ElementData&> OnPurchased;

    static void Describe(Schema<EvolutionIngameElement>& schema);

    void Refresh(int index);
    void SetState();
    void SetBuyButtonState(bool active);
    void ShowInfo();
    void Buy();
    void OnOtherInfoShow(EvolutionIngameElement& element);
    void OnPasiveInfoShow(EvolutionPasiveElement& element);
    void OnOtherElementPurchased(int index);

    int Index() const { return index; }
    SceneObject* Info() const { return info.Get(); }

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    const ElementData* Element() const;

    Ref<SceneObject> levelMark;
    Ref<eng::Text> levelMarkText, infoStats;
    Brackenspire::Data::SOText* unlockText = nullptr;
    std::string attackSprite, lifeSprite, burguerSprite, bombSprite;
    Brackenspire::Data::SOText *attackTitle = nullptr, *lifeTitle = nullptr, *burguerTitle = nullptr,
                               *bombTitle = nullptr;
    Brackenspire::Data::SOText *attackInfo = nullptr, *lifeInfo = nullptr, *burguerInfo = nullptr, *bombInfo = nullptr;
    Brackenspire::Data::SOText *attackStat = nullptr, *lifeStat = nullptr, *burguerStat = nullptr, *bombStat = nullptr;
    int index = -1;
};

/// A row of the track's right column: the passive ability that the element
/// row beside it carries, bought with evolution tokens in table order.
class EvolutionPasiveElement final : public EvolutionRow {
public:
    using PasiveData = Brackenspire::Data::Evolution::EvolutionPasiveElementData;

    static inline Event<EvolutionPasiveElement&> OnElementInfoShow;
    static inline Event<int> OnElementPurchased;

    static void Describe(Schema<EvolutionPasiveElement>& schema);

    void Refresh(int evolutionIndex);
    void SetState();
    void SetBuyButtonState(bool active);
    void ShowInfo();
    void Buy();
    void OnOtherInfoShow(EvolutionPasiveElement& element);
    void OnIngameInfoShow(EvolutionIngameElement& element);
    void OnOtherElementPurchased(int index);

    EvolutionController* controller() const;
    void SetController(EvolutionController* value);
    int EvolutionIndex() const { return evolutionIndex; }
    int PasiveIndex() const { return pasiveIndex; }
    bool InfoButtonInteractable() const;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    const PasiveData* Pasive() const;

    Ref<eng::Text> infoBonus;
    Brackenspire::Data::SOText* unlock = nullptr;
    Ref<EvolutionController> owner;
    int evolutionIndex = -1;
    int pasiveIndex = -1;
};

}  // namespace Drovenix::UI
