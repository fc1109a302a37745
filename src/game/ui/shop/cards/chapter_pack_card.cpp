/*
 * Shows gem packs and chapter packs as shop cards, sells them, and slides the chapter packs along
 * a row. Each controller fills its view from the product in its slot, listens for the view's touch
 * and runs the purchase as a coroutine that opens a chest popup with the rewards. The slideshow
 * creates a live copy of each pack still to be bought, keyed by its place in prefabs, and lists
 * the copies in packList. SetView turns the current index into a target position, and Update moves
 * the row there frame by frame.
 */
#include "game/ui/shop/cards/chapter_pack_card.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/data/user/so_progress.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/shop/shop_widgets.h"

namespace Drovenix::UI::Purchases::Shop {

namespace {
const bool registered =
    RegisterClasses<GemCard, GemCardController, ChapterPackCard, ChapterPackCardController, ChapterPacksSlideshow>();

void Show(const Ref<eng::Text>& label, bool shown) {
    if (eng::Text* target = label.Get()) SetShown(&target->Object(), shown);
}
// Puts the value in place of every '0' character in the text: "Chapter 0" with "12" gives "Chapter
// 12". The result is built in a separate string, so zeros inside the value are not replaced again.
// A template that contains a number such as 10 would have its zero replaced too.
std::string ReplaceZeros(const std::string& text, const std::string& value) {
    std::string out;
    for (char c : text) out += c == '0' ? value : std::string(1, c);
    return out;
}
}  // namespace

// ---- gem pack ----

void GemCard::Offer::Describe(Schema<Offer>& schema) {
    schema.Field("title", &Offer::title).Field("price", &Offer::price).Field("discountText", &Offer::discountText);
}

// Switches the title's parent object rather than the label, so whatever else sits under that
// parent appears and disappears with it.
void GemCard::Offer::SetActive(bool active) const {
    if (eng::Text* label = title.Get())
        if (SceneObject* holder = label->Object().Parent()) SetShown(holder, active);
}

void GemCard::Offer::Setup(int multiplier, int extraGems) const {
    Write(title, fmt::format("{} x{}", SOText::Of(discountText), multiplier));
    Write(price, fmt::format("+{}", extraGems));
    SetActive(true);
}

void GemCard::Describe(Schema<GemCard>& schema) {
    schema.Base<ProductCard>()
        .Field("amount", &GemCard::amount)
        .Field("price", &GemCard::price)
        .Field("offer", &GemCard::offer);
}

// This overload hides the offer, which matters when a card that showed one is filled again without
// it.
void GemCard::Setup(const std::string& amountText, const std::string& priceText) {
    Write(amount, amountText);
    Write(price, priceText);
    offer.SetActive(false);
}

void GemCard::Setup(const std::string& amountText, const std::string& priceText, int multiplier, int extraGems) {
    Write(amount, amountText);
    Write(price, priceText);
    offer.Setup(multiplier, extraGems);
}

void GemCardController::Describe(Schema<GemCardController>& schema) {
    // The inherited offers field is registered as "gems" here and as "packs" in the chapter pack
    // controller.
    schema.Base<OfferCardOf>().Field("gems", &GemCardController::offers);
}

void GemCardController::ListenTo(GemCard& view) {
    subscriptions += view.OnTouch.Subscribe(this, &GemCardController::TryPurchase);
}

void GemCardController::SetupCard() {
    GemCard* view = card.Get();
    // Product() and Slot() are used without further checks below, so this test has to come first.
    if (!view || !HasProduct()) return;
    const int gemsAmount = Product().reward.Amount();
    const auto price = Slot()->LocalizedPrice();
    // A ratio of 0 stands for no offer. The test also keeps the division below from dividing by
    // zero.
    if (price.ratio != 0) {
        view->Setup(std::to_string(gemsAmount), price.currentPrice, static_cast<int>(std::floor(price.ratio)),
                    static_cast<int>(std::floor(static_cast<float>(gemsAmount) / price.ratio)));
    } else {
        view->Setup(std::to_string(gemsAmount), price.currentPrice);
    }
}

void GemCardController::TryPurchase(ProductCard&) {
    if (HasProduct()) Purchase();
}

eng::Task<void> GemCardController::Purchase() {
    Offers::SOGemProduct* offer = Slot();
    if (!offer || !Manager()) co_return;
    // The manager is kept in a local before the wait, so the code after co_await reads none of the
    // controller's own members.
    auto* front = Manager();
    auto rewards = co_await front->Purchase(*offer);
    // A purchase that yields no rewards ends here, without a chest popup.
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, true, true);
}

// ---- chapter pack ----

void ChapterPackCard::Colors::Describe(Schema<Colors>& schema) {
    schema.Field("background", &Colors::background).Field("left", &Colors::left).Field("right", &Colors::right);
}

void ChapterPackCard::Background::Describe(Schema<Background>& schema) {
    schema.Field("main", &Background::main).Field("gradient", &Background::gradient);
}

void ChapterPackCard::Background::Set(const Colors& colors, float) const {
    // The gradient image runs bottom to top: its own colour below, the second one above.
    if (eng::Image* image = main.Get()) image->color = colors.background;
    if (eng::Image* image = gradient.Get()) {
        image->color = colors.left;
        image->gradient = eng::GradientDirection::Vertical;
        image->gradientColor = colors.right;
    }
}

void ChapterPackCard::Describe(Schema<ChapterPackCard>& schema) {
    schema.Base<ProductCard>()
        .Field("background", &ChapterPackCard::background)
        .Field("title", &ChapterPackCard::title)
        .Field("originalPrice", &ChapterPackCard::originalPrice)
        .Field("currentPrice", &ChapterPackCard::currentPrice)
        .Field("offer", &ChapterPackCard::offer)
        .Field("rewards", &ChapterPackCard::rewards)
        .Field("chapterTitle", &ChapterPackCard::chapterTitle);
}

eng::RectTransform* ChapterPackCard::GetRectTransform() const { return Object().Get<eng::RectTransform>(); }
// Gives 0 when there is no rectangle, so the card adds no width of its own to the slideshow's
// offset.
float ChapterPackCard::Width() const {
    const eng::RectTransform* rect = GetRectTransform();
    return rect ? rect->Size().x : 0.f;
}
void ChapterPackCard::SetTitle(int chapter) {
    Write(title, ReplaceZeros(SOText::Of(chapterTitle), std::to_string(chapter)));
}
// The argument's type chooses between showing the label and writing it. A string literal would
// pick this bool overload, because pointer to bool is a standard conversion and beats the one to
// std::string; pass a std::string to set the text.
void ChapterPackCard::SetOriginalPrice(bool active) { Show(originalPrice, active); }
void ChapterPackCard::SetOriginalPrice(const std::string& price) { Write(originalPrice, price); }
void ChapterPackCard::SetCurrentPrice(const std::string& price) { Write(currentPrice, price); }
void ChapterPackCard::SetOffer(bool active) {
    if (eng::Text* label = offer.Get())
        if (SceneObject* holder = label->Object().Parent()) SetShown(holder, active);
}
// Writes the text only. The bool overload shows or hides the holder, so a caller needs both to
// present an offer.
void ChapterPackCard::SetOffer(int value) { Write(offer, fmt::format("{}%", value)); }
// Shows the first count views and hides the rest: with five views and a count of 3, views 0 to 2
// stay visible. Views left over from a longer reward list are hidden this way.
void ChapterPackCard::SetRewardCount(int count) {
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (ItemView* view = rewards[i].Get()) SetShown(&view->Object(), static_cast<int>(i) < count);
}

void ChapterPackCard::SetReward(int index, const std::string& plate, const std::string& icon, int amount) {
    // A product may list more rewards than the card has views; the surplus is skipped here.
    if (index < 0 || index >= static_cast<int>(rewards.size())) return;
    if (ItemView* view = rewards[static_cast<std::size_t>(index)].Get()) view->Setup(plate, icon, amount);
}

void ChapterPackCardController::Describe(Schema<ChapterPackCardController>& schema) {
    schema.Base<OfferCardOf>()
        .Field("packs", &ChapterPackCardController::offers)
        .Field("progress", &ChapterPackCardController::progress)
        .Field("requiredChapter", &ChapterPackCardController::requiredChapter)
        .Field("colors", &ChapterPackCardController::colors);
}

// A controller without a product counts as not consumed, so the slideshow still gives it a card.
bool ChapterPackCardController::Consumed() const { return HasProduct() && Product().timesPurchased > 0; }
// Tells whether the player has reached the required chapter. It does not look at earlier
// purchases; bought packs are kept out by the slideshow's list.
bool ChapterPackCardController::Available() const {
    return HasProduct() && progress && static_cast<int>(progress->Chapter()) >= static_cast<int>(requiredChapter);
}
float ChapterPackCardController::CardWith() const { return card ? card->Width() : 0.f; }

void ChapterPackCardController::ListenTo(ChapterPackCard& view) {
    subscriptions += view.OnTouch.Subscribe(this, &ChapterPackCardController::TryPurchase);
}

void ChapterPackCardController::SetupCard() {
    ChapterPackCard* view = card.Get();
    if (!view) return;
    // Chapters count from 0 in the data and from 1 on screen: a requiredChapter of 4 is shown as
    // 5. The title is written before the product test, so a card without a product still has one.
    view->SetTitle(static_cast<int>(requiredChapter) + 1);
    if (!HasProduct()) return;
    const auto price = Slot()->LocalizedPrice();
    view->SetBackground(colors);
    view->SetCurrentPrice(price.currentPrice);
    const auto& rewards = Product().rewards;
    view->SetRewardCount(static_cast<int>(rewards.size()));
    // Without a product catalogue the plate and the icon are empty strings, as is the icon of a
    // reward that has no image, while the amount is still written.
    for (std::size_t i = 0; i < rewards.size(); ++i)
        view->SetReward(static_cast<int>(i), Products() ? Products()->GetRarity(rewards[i]) : "",
                        Products() ? Products()->GetImage(rewards[i]).value_or("") : "", rewards[i].amount);
    // Both labels are switched on every pass, so a price that is no longer reduced also removes
    // the old price and the offer.
    const bool reduced = price.ratio > 0;
    view->SetOriginalPrice(reduced);
    view->SetOffer(reduced);
    if (reduced) {
        view->SetOriginalPrice(price.basePrice);
        view->SetOffer(static_cast<int>(std::floor(price.ratio)) * 100);
    }
}

void ChapterPackCardController::TryPurchase(ProductCard&) {
    // The chapter is tested again at the touch, because a card can be on display before its
    // chapter is reached.
    if (!HasProduct() || !progress || static_cast<int>(progress->Chapter()) < static_cast<int>(requiredChapter)) return;
    Purchase();
}

eng::Task<void> ChapterPackCardController::Purchase() {
    Offers::SOChapterPackProduct* offer = Slot();
    if (!offer || !Manager()) co_return;
    auto* front = Manager();
    auto rewards = co_await front->Purchase(*offer);
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, true, true);
}

// ---- slideshow ----

void ChapterPacksSlideshow::Describe(Schema<ChapterPacksSlideshow>& schema) {
    schema.Field("progress", &ChapterPacksSlideshow::progress)
        .Field("speed", &ChapterPacksSlideshow::speed)
        .Field("cardsSlot", &ChapterPacksSlideshow::cardsSlot)
        .Field("lastButton", &ChapterPacksSlideshow::lastButton)
        .Field("nextButton", &ChapterPacksSlideshow::nextButton)
        .Field("products", &ChapterPacksSlideshow::products)
        .Field("prefabs", &ChapterPacksSlideshow::prefabs)
        .Method("Last", &ChapterPacksSlideshow::Last)
        .Method("Next", &ChapterPacksSlideshow::Next);
}

namespace {
// The row is placed by its rectangle: its anchored position is what the slide moves.
eng::RectTransform* RowOf(const Ref<eng::HorizontalLayoutGroup>& group) {
    return group ? group->Object().Get<eng::RectTransform>() : nullptr;
}
}  // namespace

void ChapterPacksSlideshow::Awake() {
    // The starting place is recorded once and SetView measures from it, so offsets do not add up
    // from slide to slide. It must run before OnEnable, which writes desiredPosition back to the
    // row.
    if (auto* row = RowOf(cardsSlot))
        startPosition = desiredPosition = Vec3{row->anchoredPosition.x, row->anchoredPosition.y, 0};
}

void ChapterPacksSlideshow::OnEnable() {
    // Puts the row straight at its target, so a slide cut short by disabling does not resume.
    if (auto* row = RowOf(cardsSlot)) row->anchoredPosition = Vec2{desiredPosition.x, desiredPosition.y};
    if (products) subscriptions += products->OnDownload.Subscribe(this, &ChapterPacksSlideshow::SetupCards);
    SetupCards();
}

void ChapterPacksSlideshow::OnDisable() { subscriptions.Clear(); }

const std::vector<ChapterPackCardController*>& ChapterPacksSlideshow::PackList() {
    // The flag tells a list that was never built from one that is empty, so an empty result does
    // not trigger a rebuild on every call.
    if (!listed) SetupCards();
    return packList;
}

bool ChapterPacksSlideshow::ProductsAvailable() const {
    // The cast is needed because the first call may build the list, which also creates the cards.
    const auto& list = const_cast<ChapterPacksSlideshow*>(this)->PackList();
    return std::any_of(list.begin(), list.end(),
                       [](const ChapterPackCardController* pack) { return pack->Available(); });
}

void ChapterPacksSlideshow::SetupCards() {
    for (std::size_t i = 0; i < prefabs.size(); ++i)
        if (ChapterPackCardController* prefab = prefabs[i].Get()) SetupCard(static_cast<int>(i), *prefab);
    // The list holds plain pointers and SetupCard may have destroyed or replaced a card, so it is
    // rebuilt from packs after each pass. If index is 2 and one of three packs was bought, two
    // remain and index becomes 1.
    packList.clear();
    for (auto& [key, pack] : packs)
        if (ChapterPackCardController* live = pack.Get()) packList.push_back(live);
    listed = true;
    // A bought pack leaves the row: the one shown moves back to stay on a card.
    if (packList.empty())
        index = 0;
    else
        index = std::min(index, static_cast<int>(packList.size()) - 1);
    SetView();
}

void ChapterPacksSlideshow::SetupCard(int key, ChapterPackCardController& pack) {
    // Prefabs beyond the number of chapters get no card.
    if (!progress || key >= progress->ChapterNumber()) return;
    auto live = packs.find(key);
    // The prefab is asked, not the copy, so a bought pack is recognised even when no copy of it
    // was ever made.
    if (!pack.Consumed()) {
        SceneObject* parent = cardsSlot ? &cardsSlot->Object() : nullptr;
        // An entry whose card no longer exists is treated like a missing one. insert_or_assign
        // then overwrites the dead reference, where a plain insert would keep it, and its result
        // renews the iterator, which may have been end().
        if (live == packs.end() || !live->second) {
            ChapterPackCardController& copy = Instantiate(pack, parent);
            copy.Object().SetActive(true);
            copy.Object().SetLocalScale(1.f);
            live = packs.insert_or_assign(key, Ref<ChapterPackCardController>(&copy)).first;
        }
        live->second->Object().SetSiblingIndex(-1);
        return;
    }
    if (live != packs.end()) {
        // The object is destroyed before the entry is erased, since the entry holds the reference
        // used to reach it.
        if (live->second) Destroy(live->second->Object());
        packs.erase(live);
    }
}

void ChapterPacksSlideshow::SetView() {
    if (packList.empty()) return;
    const float spacing = cardsSlot ? cardsSlot->spacing : 0.f;
    // Adds the width and spacing of each card before the current one. With cards 300 wide, a
    // spacing of 20 and index 2, the offset is 640, so a row that started at x 100 is sent to
    // -540.
    float offset = 0;
    for (int i = 0; i < index && i < static_cast<int>(packList.size()); ++i)
        offset += packList[static_cast<std::size_t>(i)]->CardWith() + spacing;
    desiredPosition = Vec3{startPosition.x - offset, startPosition.y, startPosition.z};
    SetShown(lastButton, index > 0);
    SetShown(nextButton, index < static_cast<int>(packList.size()) - 1);
}

void ChapterPacksSlideshow::Update() {
    auto* row = RowOf(cardsSlot);
    if (!row) return;
    const Vec2 at = row->anchoredPosition;
    const Vec2 to{desiredPosition.x, desiredPosition.y};
    const float step = speed * Runtime::DeltaTime();
    const float dx = to.x - at.x, dy = to.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // The last step lands exactly on the target instead of overshooting. This also catches a
    // distance of 0, which would otherwise be a divisor below.
    if (distance <= step) {
        row->anchoredPosition = to;
        return;
    }
    // Moves at constant speed along the line to the target: at speed 1000 and a frame of 0.02
    // seconds the step is 20, so a row 100 away needs five frames.
    row->anchoredPosition = Vec2{at.x + dx / distance * step, at.y + dy / distance * step};
}

// Changes the index and the target only; the movement itself happens in Update. Pressing during a
// slide simply redirects it from where the row is.
void ChapterPacksSlideshow::Last() {
    if (index == 0) return;
    --index;
    SetView();
}

void ChapterPacksSlideshow::Next() {
    if (static_cast<int>(packList.size()) == index + 1) return;
    ++index;
    SetView();
}

}  // namespace Drovenix::UI::Purchases::Shop
