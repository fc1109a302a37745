#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI::Purchases::Shop {

class ChapterPacksSlideshow;

/// The shop view: one scrolling list of offer sections. It waits for every
/// offer list before it counts as loaded, downloads them again on each later
/// visit, shows the purchase front's alerts, shows the chapter packs only
/// when one can be bought, and scrolls to a section on request.
class ShopController final : public Component {
public:
    static inline Event<ShopController&> OnShopLoaded;

    bool IsLoaded() const { return allLoaded; }
    bool ShowChapterPacks() const;
    void SetLoading(bool enable);
    void GoTo(float normalizedPosition);
    void GoToGems() { GoTo(0.15f); }
    void GoToGold() { GoTo(0); }
    void GoToTop() { GoTo(1); }
    void ShowAlert(const std::string& text, const std::string& alertSound);

    static void Describe(Schema<ShopController>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine ILoading();
    eng::Task<void> Download();
    void SetChapterPacks(bool shown);

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    Ref<SceneObject> loading;
    Ref<eng::ScrollRect> scroll;
    Ref<ChapterPacksSlideshow> chapterPacks;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Ref<eng::AudioSource> audioSource;
    Ref<UIAlert> alert;
    bool allLoaded = false;
    bool firstTime = true;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI::Purchases::Shop
