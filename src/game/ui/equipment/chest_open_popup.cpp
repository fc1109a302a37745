/*
 * Runs the reward popup, with or without a chest. With a chest, Setup shows it after half a
 * second, the end of its skeleton's animation leads to OnChestOpened, and that lights the effects
 * and asks for the icons; without one, Setup asks for them directly. The request is the
 * revealPending flag, which Update answers by making the icons and starting the Show routine. The
 * popup keeps a pointer to the rewards from Setup until it is disabled, when the pointer goes out
 * with OnChestPopupClosed. Every path also starts the close hint and allows closing by tap a
 * second later.
 */
#include "game/ui/equipment/chest_open_popup.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/image_animator.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/ui/equipment/item_auto_view.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ChestOpenAnimationEvent, ChestOpenPopup>();

}  // namespace

// The relay sits on a chest's burst: the end of its clip, or of its own
// pop when it has no clip, is the end of the burst.
void ChestOpenAnimationEvent::Describe(Schema<ChestOpenAnimationEvent>&) {}
void ChestOpenAnimationEvent::ChestOpenEvent() {
    if (OnChestOpened.HasSubscribers()) OnChestOpened();
}
void ChestOpenAnimationEvent::ExplosionEndEvent() {
    if (OnExplosionEnd.HasSubscribers()) OnExplosionEnd();
}
void ChestOpenAnimationEvent::OnEnable() {
    // With an animator, the end of a clip reports the burst's end, and the scaling below is
    // skipped so that it is not reported twice.
    if (auto* animator = Get<eng::ImageAnimator>()) {
        subscriptions += animator->OnStateEnded.Subscribe(this, &ChestOpenAnimationEvent::HandleStateEnded);
        return;
    }
    Object().SetLocalScale(0.4f);
    // The tween may finish after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    Ref<ChestOpenAnimationEvent> self(this);
    ScaleTo(Object(), 1.6f, 0.45f).SetEase(Ease::OutQuad).OnComplete([self] {
        if (self) self->ExplosionEndEvent();
    });
}
void ChestOpenAnimationEvent::OnDisable() { subscriptions.Clear(); }
void ChestOpenAnimationEvent::HandleStateEnded(std::string_view) { ExplosionEndEvent(); }

// Gathers pointers to the popup's own members for one kind of chest, so they hold only while the
// popup lives. Every type without a case of its own uses the standard set.
ChestOpenPopup::Chest ChestOpenPopup::Kind(ChestType type) {
    switch (type) {
        case ChestType::pink:
            return {&specialChest, &specialShine, &specialInteriorLight, &specialExplosion, &specialSkeleton};
        case ChestType::white:
            return {&whiteChest, &whiteShine, &whiteInteriorLight, &whiteExplosion, &whiteSkeleton};
        case ChestType::orange:
            return {&orangeChest, &orangeShine, &orangeInteriorLight, &orangeExplosion, &orangeSkeleton};
        default:
            return {&standarChest, &standarShine, &standarInteriorLight, &standarExplosion, &standarSkeleton};
    }
}

void ChestOpenPopup::Describe(Schema<ChestOpenPopup>& schema) {
    schema.Field("standarChest", &ChestOpenPopup::standarChest)
        .Field("standarShine", &ChestOpenPopup::standarShine)
        .Field("standarInteriorLight", &ChestOpenPopup::standarInteriorLight)
        .Field("standarExplosion", &ChestOpenPopup::standarExplosion)
        .Field("standarSkeleton", &ChestOpenPopup::standarSkeleton)
        .Field("specialChest", &ChestOpenPopup::specialChest)
        .Field("specialShine", &ChestOpenPopup::specialShine)
        .Field("specialInteriorLight", &ChestOpenPopup::specialInteriorLight)
        .Field("specialExplosion", &ChestOpenPopup::specialExplosion)
        .Field("specialSkeleton", &ChestOpenPopup::specialSkeleton)
        .Field("whiteChest", &ChestOpenPopup::whiteChest)
        .Field("whiteShine", &ChestOpenPopup::whiteShine)
        .Field("whiteInteriorLight", &ChestOpenPopup::whiteInteriorLight)
        .Field("whiteExplosion", &ChestOpenPopup::whiteExplosion)
        .Field("whiteSkeleton", &ChestOpenPopup::whiteSkeleton)
        .Field("orangeChest", &ChestOpenPopup::orangeChest)
        .Field("orangeShine", &ChestOpenPopup::orangeShine)
        .Field("orangeInteriorLight", &ChestOpenPopup::orangeInteriorLight)
        .Field("orangeExplosion", &ChestOpenPopup::orangeExplosion)
        .Field("orangeSkeleton", &ChestOpenPopup::orangeSkeleton)
        .Field("products", &ChestOpenPopup::products)
        .Field("tapToClose", &ChestOpenPopup::tapToClose)
        .Field("audioSource", &ChestOpenPopup::audioSource)
        .Field("audioClip", &ChestOpenPopup::audioClip)
        .Field("itemName", &ChestOpenPopup::itemName)
        .Field("itemCategory", &ChestOpenPopup::itemCategory)
        .Field("rewardsContainer", &ChestOpenPopup::rewardsContainer)
        .Field("rewardPrefab", &ChestOpenPopup::rewardPrefab)
        .Field("popup", &ChestOpenPopup::popup)
        .Field("energy", &ChestOpenPopup::energy)
        .Field("energyIcon", &ChestOpenPopup::energyIcon)
        .Field("energyText", &ChestOpenPopup::energyText)
        .Field("actionButton", &ChestOpenPopup::actionButton)
        .Field("actionBackground", &ChestOpenPopup::actionBackground)
        .Field("actionIcon", &ChestOpenPopup::actionIcon)
        .Field("actionText", &ChestOpenPopup::actionText)
        .Field("rewardsText", &ChestOpenPopup::rewardsText)
        .Method("PerformAction", &ChestOpenPopup::PerformAction);
}

void ChestOpenPopup::OnEnable() {
    // All four skeletons are listened to, because the chest kind is not settled until Setup; only
    // those present are subscribed.
    for (Ref<eng::ImageAnimator>* skeleton : {&standarSkeleton, &specialSkeleton, &whiteSkeleton, &orangeSkeleton})
        if (eng::ImageAnimator* shown = skeleton->Get())
            subscriptions += shown->OnStateEnded.Subscribe(this, &ChestOpenPopup::OnSkeletonEvent);
}

void ChestOpenPopup::OnDisable() {
    subscriptions.Clear();
    // The hint's tween loops, so it is stopped here rather than left to end by itself.
    tapToCloseAnimation.Kill();
    // Hands out the pointer kept by Setup, so a vector given by const reference must still exist
    // at this point.
    OnChestPopupClosed(rewards);
}

std::string ChestOpenPopup::GetTitle(const Product& data) const {
    return products ? products->GetName(data).value_or(std::string()) : std::string();
}

std::string ChestOpenPopup::GetProductRarity(const Product& data) const {
    // Gold, gems and the other currencies have a tile colour, not a rarity to be named.
    using Type = Product::Type;
    // Gear, wildcards and the random uncommon, rare and epic products carry a rarity name; any
    // other product gives an empty string and thus a blank category line.
    const bool ranked = data.IsGear() || data.type == Type::Wildcard || data.type == Type::RandomUncommon ||
                        data.type == Type::RandomRare || data.type == Type::RandomEpic;
    if (!ranked) return std::string();
    return products && products->Rarities() ? products->Rarities()->GetName(data.rarity) : std::string();
}

void ChestOpenPopup::ShowHeader() {
    if (eng::Text* text = itemName.Get()) text->Object().SetActive(true);
    if (eng::Text* text = itemCategory.Get()) text->Object().SetActive(true);
}

void ChestOpenPopup::ShowGeneric() {
    if (eng::Text* text = itemName.Get()) {
        text->Object().SetActive(true);
        text->SetText(Brackenspire::Data::SOText::Of(rewardsText));
    }
}

void ChestOpenPopup::Setup(std::vector<Product>&& given, bool showChest, ChestType type, bool header, bool icons,
                           const ActionButton* button) {
    // Moving the products into a member keeps them alive for the popup's later steps, so a caller
    // may pass a temporary. As ownRewards is a named object, the call below picks the const
    // reference overload and does not come back here.
    ownRewards = std::move(given);
    Setup(ownRewards, showChest, type, header, icons, button);
}

void ChestOpenPopup::Setup(const std::vector<Product>& given, bool showChest, ChestType type, bool header, bool icons,
                           const ActionButton* button) {
    showIcons = icons;
    showHeader = header;
    // Only the address is kept: the caller must leave the vector alive and in place until the
    // popup is disabled, as Update reads it later.
    rewards = &given;
    SetActionButton(button);
    auto writeHeader = [this] {
        // An empty list leaves the texts as they were; otherwise the first product alone names the
        // popup, even if more follow.
        if (!rewards || rewards->empty()) return;
        if (eng::Text* text = itemName.Get()) text->SetText(GetTitle(rewards->front()));
        if (eng::Text* text = itemCategory.Get()) text->SetText(GetProductRarity(rewards->front()));
    };
    if (showChest) {
        chestType = type;
        // With a chest the header is only written here; OnChestOpened switches it on. The generic
        // line shows at once.
        if (showHeader)
            writeHeader();
        else
            ShowGeneric();
        Ref<ChestOpenPopup> self(this);
        DelayedCall(this, 0.5, [self] {
            // Runs half a second later and reads chestType then, which is why the type is stored
            // before the call is scheduled.
            if (self) SetShown(*self->Kind(self->chestType).chest, true);
        });
        // The event is static, so the end of any relay's burst arrives here, until OnDisable
        // clears the subscription.
        subscriptions += ChestOpenAnimationEvent::OnExplosionEnd.Subscribe(this, &ChestOpenPopup::OnExplosionEnd);
        return;
    }
    if (showHeader) {
        writeHeader();
        ShowHeader();
    } else {
        ShowGeneric();
    }
    // Without a chest nothing has to finish first, so the icons come with the next Update; in the
    // chest branch above this waits for OnChestOpened.
    revealPending = showIcons;
    AnimateTapToClose();
    ArmTapToClose(1);
}

// Icons are made once the popup stands in an active tree: copies made in a
// hidden one would not be drawn.
void ChestOpenPopup::Update() {
    if (!revealPending) return;
    // Cleared first, so that one request makes one set of icons.
    revealPending = false;
    CreateIcons();
    SetShown(rewardsContainer, true);
    // The new icons need their places before Show starts, since it reads the container's children
    // and shrinks them to zero.
    if (SceneObject* container = rewardsContainer.Get()) LayoutRebuilder::RebuildNow(RectOf(*container));
    StartRoutine(Show());
}

// The energy variant makes no product icons: it shows the amount, lets the icon shrink from 40
// times its size to normal in 0.2 seconds, and leaves the stored rewards untouched.
void ChestOpenPopup::Setup(int energyAmount) {
    SetShown(energy, true);
    if (eng::Text* text = energyText.Get()) text->SetText("+" + std::to_string(energyAmount));
    if (eng::Image* image = energyIcon.Get()) {
        image->Object().SetLocalScale(40.f);
        ScaleTo(image->Object(), 1.f, 0.2f);
    }
    AnimateTapToClose();
    ArmTapToClose(1);
}

void ChestOpenPopup::CreateIcons() {
    SceneObject* container = rewardsContainer.Get();
    const ItemAutoView* model = rewardPrefab.Get();
    if (!container || !model || !rewards) return;
    for (const Product& reward : *rewards) {
        // A product with nothing to give gets no icon, though it can still name the header when it
        // stands first.
        if (reward.amount <= 0) continue;
        ItemAutoView& made = Instantiate(*model, container);
        made.Object().SetActive(true);
        made.Setup(reward);
    }
}

// Any event of a chest's animation is the moment it opens.
void ChestOpenPopup::OnSkeletonEvent(std::string_view) { OnChestOpened(); }

void ChestOpenPopup::OnChestOpened() {
    // The skeleton may report more than one ended state; the flag lets only the first open the
    // chest, so effects, sound and icons come once.
    if (opened) return;
    opened = true;
    const Chest kind = Kind(chestType);
    SetShown(*kind.shine, true);
    SetShown(*kind.interiorLight, true);
    SetShown(*kind.explosion, true);
    if (showHeader)
        ShowHeader();
    else
        ShowGeneric();
    // The icons are left to Update; showIcons still holds the choice made in Setup.
    revealPending = showIcons;
    if (eng::AudioSource* source = audioSource.Get(); source && !audioClip.empty()) source->PlayOneShot(audioClip);
    AnimateTapToClose();
    ArmTapToClose(1);
}

// It is the blue chest's burst that goes, whatever kind opened: the other
// kinds' bursts end on a clear frame of their own.
void ChestOpenPopup::OnExplosionEnd() {
    SetShown(standarExplosion, false);
    if (showHeader)
        ShowHeader();
    else
        ShowGeneric();
}

// Pops the icons in one after another. All are shrunk to zero first; then icon i appears at about
// 0.2 + 0.2 * i seconds, so three icons come at 0.2, 0.4 and 0.6, each settling from 1.3 to its
// normal size.
Routine ChestOpenPopup::Show() {
    SceneObject* container = rewardsContainer.Get();
    if (!container) co_return;
    std::vector<Ref<SceneObject>> icons;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        SceneObject& icon = container->Child(i);
        icon.SetLocalScale(0.f);
        // Kept as Refs because the routine sleeps between icons and one may be destroyed
        // meanwhile; its turn then passes with the same pause.
        icons.emplace_back(&icon);
    }
    co_await Seconds{0.2};
    for (const auto& icon : icons) {
        if (SceneObject* shown = icon.Get()) {
            shown->SetLocalScale(1.3f);
            ScaleTo(*shown, 1.f, 0.2f);
        }
        co_await Seconds{0.2};
    }
}

void ChestOpenPopup::AnimateTapToClose() {
    SceneObject* hint = tapToClose.Get();
    if (!hint) return;
    hint->SetActive(true);
    // Reached from several paths; killing the earlier tween keeps two from driving the same scale.
    tapToCloseAnimation.Kill();
    tapToCloseAnimation = ScaleTo(*hint, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

// Delays closing by tap so that the tap which opened the popup or skipped ahead does not dismiss
// it at once; the Ref covers a popup gone before the time is up.
void ChestOpenPopup::ArmTapToClose(double seconds) {
    Ref<ChestOpenPopup> self(this);
    DelayedCall(this, seconds, [self] {
        if (self)
            if (eng::Popup* own = self->popup.Get()) own->SetHideOnBackdrop(true);
    });
}

bool ChestOpenPopup::ClosableByTap() const {
    const eng::Popup* own = popup.Get();
    return own && own->hideOnBackdrop;
}

void ChestOpenPopup::SetActionButton(const ActionButton* button) {
    SceneObject* shown = actionButton.Get();
    if (!shown) return;
    if (!button) {
        // Without a button description the widget is hidden, and neither its look nor its
        // animation is touched.
        shown->SetActive(false);
        return;
    }
    shown->SetActive(true);
    // An empty background keeps the sprite the image already has, while the icon and the text are
    // always replaced.
    if (!button->background.empty())
        if (eng::Image* image = actionBackground.Get()) image->sprite = button->background;
    if (eng::Image* image = actionIcon.Get()) image->sprite = button->sprite;
    if (eng::Text* text = actionText.Get()) text->SetText(button->text);
    // The callback is copied, so the ActionButton need not outlive Setup.
    action = button->action;
    // Starts invisible, waits 1.5 seconds and grows for 0.5, reaching full size two seconds after
    // Setup.
    shown->SetLocalScale(0.f);
    Ref<SceneObject> target(shown);
    DelayedCall(this, 1.5, [target] {
        if (target) ScaleTo(*target, 1.f, 0.5f);
    });
}

void ChestOpenPopup::PerformAction() {
    // Copied before Hide, so that what runs afterwards does not depend on the member still being
    // there.
    const auto run = action;
    if (eng::Popup* own = popup.Get()) {
        // A second press while the popup is closing is dropped, so the action runs once per
        // closing.
        if (own->IsHiding()) return;
        own->Hide();
    }
    // Runs after Hide has been called, so the action finds this popup already on its way out;
    // without a popup reference it simply runs.
    if (run) run();
}

}  // namespace Drovenix::UI
