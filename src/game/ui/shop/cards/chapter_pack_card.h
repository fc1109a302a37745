#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/map.h"
#include "game/shop/real_offers.h"
#include "game/ui/kit/forward.h"
#include "game/ui/shop/offer_card.h"
#include "game/ui/shop/product_card.h"

namespace Drovenix::UI::Purchases::Shop {

namespace Offers = Brackenspire::Vantorel::Shop::Products;

/// The view of a gem pack, with its value badge when the pack is reduced.
class GemCard final : public ProductCard {
public:
    struct Offer {
        Ref<eng::Text> title;
        Ref<eng::Text> price;
        Brackenspire::Data::SOText* discountText = nullptr;
        void SetActive(bool active) const;
        void Setup(int multiplier, int extraGems) const;
        static void Describe(Schema<Offer>& schema);
    };

    void Setup(const std::string& amount, const std::string& price);
    void Setup(const std::string& amount, const std::string& price, int multiplier, int extraGems);

    static void Describe(Schema<GemCard>& schema);

private:
    Ref<eng::Text> amount, price;
    Offer offer;
};

/// Sells one gem pack for real money.
class GemCardController final : public OfferCardOf<Offers::SOGemProducts, GemCard> {
public:
    void SetupCard() override;
    void TryPurchase(ProductCard& card);
    eng::Task<void> Purchase();

    static void Describe(Schema<GemCardController>& schema);

private:
    void ListenTo(GemCard& view) override;
};

/// The view of a chapter pack.
class ChapterPackCard final : public ProductCard {
public:
    struct Colors {
        Color background = Color::White();
        Color left = Color::White();
        Color right = Color::Black();
        static void Describe(Schema<Colors>& schema);
    };
    struct Background {
        Ref<eng::Image> main;
        Ref<eng::Image> gradient;
        void Set(const Colors& colors, float angle) const;
        static void Describe(Schema<Background>& schema);
    };

    eng::RectTransform* GetRectTransform() const;
    float Width() const;
    void SetTitle(int chapter);
    void SetOriginalPrice(bool active);
    void SetOriginalPrice(const std::string& price);
    void SetCurrentPrice(const std::string& price);
    void SetOffer(bool active);
    void SetOffer(int value);
    void SetReward(int index, const std::string& plate, const std::string& icon, int amount);
    /// A pack of fewer rewards leaves the views beyond them out.
    void SetRewardCount(int count);
    void SetBackground(const Colors& colors) { background.Set(colors, 90); }

    static void Describe(Schema<ChapterPackCard>& schema);

private:
    Background background;
    Ref<eng::Text> title, originalPrice, currentPrice, offer;
    std::vector<Ref<ItemView>> rewards;
    Brackenspire::Data::SOText* chapterTitle = nullptr;
};

/// Sells the pack of one chapter, once, after that chapter is completed.
class ChapterPackCardController final : public OfferCardOf<Offers::SOChapterPackProducts, ChapterPackCard> {
public:
    bool Consumed() const;
    bool Available() const;
    float CardWith() const;
    void SetupCard() override;
    void TryPurchase(ProductCard& card);
    eng::Task<void> Purchase();

    static void Describe(Schema<ChapterPackCardController>& schema);

private:
    void ListenTo(ChapterPackCard& view) override;

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    Brackenspire::Chapters requiredChapter = Brackenspire::Chapters::_01_TheBigCrash;
    Brackenspire::Data::SOLibrary* products = nullptr;
    ChapterPackCard::Colors colors;
};

/// The chapter packs side by side, with previous and next buttons; a pack
/// shows once its chapter is completed and goes once it is bought.
class ChapterPacksSlideshow final : public Component {
public:
    const std::vector<ChapterPackCardController*>& PackList();
    bool HasPacks() { return !PackList().empty(); }
    bool ProductsAvailable() const;  ///< Builds the list on first use, as `PackList` does.
    void SetupCards();
    void SetupCard(int index, ChapterPackCardController& pack);
    void SetView();
    void Last();
    void Next();
    int Index() const { return index; }

    static void Describe(Schema<ChapterPacksSlideshow>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    float speed = 1000;
    Ref<eng::HorizontalLayoutGroup> cardsSlot;
    Ref<SceneObject> lastButton, nextButton;
    Offers::SOChapterPackProducts* products = nullptr;
    std::vector<Ref<ChapterPackCardController>> prefabs;
    std::map<int, Ref<ChapterPackCardController>> packs;
    std::vector<ChapterPackCardController*> packList;
    bool listed = false;
    Vec3 startPosition{0, 0, 0};
    Vec3 desiredPosition{0, 0, 0};
    int index = 0;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI::Purchases::Shop
