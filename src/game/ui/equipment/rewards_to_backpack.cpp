/*
 * Flies icons of received rewards across the screen to the places that collect them. The
 * controller hears that a chest or level-up popup closed, builds the product list and hands it to
 * the flight popup, which starts one spawning routine per flying product. An icon bursts out,
 * waits, flies, then raises a static event for the landing flashes and calls CheckCount, which
 * closes the popup once no icons are outstanding. A counter in AppState, shared by the open flight
 * popups, decides whether the backpack slides or simply stands in place.
 */
#include "game/ui/equipment/rewards_to_backpack.h"

#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/image_animator.h"
#include "game/common/app_state.h"
#include "game/common/shown.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/player_info_display.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<RewardsToBackpackEndEffect, RewardToBackpackElement, RewardsToBackpackpopup,
                                        RewardsToBackpackController>();

using Type = Brackenspire::Data::Product::Type;
using Receiver = RewardsToBackpackEndEffect::ReceiverType;

// Interface elements are placed by their rectangles: positions on the screen
// canvas are read once the chain is synced, and moves go through the
// anchored position.
Vec2 CanvasPoint(SceneObject& object) {
    RectOf(object).SyncChain();
    return object.Position2D();
}

Vec2 AnchoredAt(SceneObject& object, Vec2 point) {
    eng::RectTransform& rect = RectOf(object);
    const Vec2 now = CanvasPoint(object);
    eng::RectTransform* parent = rect.ParentRect();
    if (!parent) return rect.anchoredPosition + (point - now);
    // Subtracting two converted points cancels the parent's own offset and leaves a displacement
    // in the parent's units, which can be added to the anchored position. Without a parent the
    // canvas displacement is added directly.
    return rect.anchoredPosition + parent->WorldToLocal(point) - parent->WorldToLocal(now);
}

Tween SlideTo(Referent* owner, SceneObject& object, Vec2 anchored, float duration) {
    // The tween runs on after this call returns, so it holds a checked Ref instead of a plain
    // reference: if the object is destroyed midway, reads give a zero vector and writes do
    // nothing.
    Ref<eng::RectTransform> rect(&RectOf(object));
    return TweenTo<Vec2>(
        owner, [rect] { return rect ? rect->anchoredPosition : Vec2{}; },
        [rect](Vec2 at) {
            if (rect) rect->anchoredPosition = at;
        },
        anchored, duration);
}
}  // namespace

void RewardsToBackpackEndEffect::Describe(Schema<RewardsToBackpackEndEffect>& schema) {
    schema.Field("receiverType", &RewardsToBackpackEndEffect::receiverType)
        .Field("animator", &RewardsToBackpackEndEffect::animator);
}

void RewardsToBackpackEndEffect::OnEnable() {
    if (eng::ImageAnimator* shown = animator.Get()) shown->Object().SetActive(false);
    // The event is static, so an enabled flash hears the landings of all icons from all popups;
    // OnRewardEnd filters them by receiver type.
    subscriptions +=
        RewardToBackpackElement::OnRewardToBackpackElementEnd.Subscribe(this, &RewardsToBackpackEndEffect::OnRewardEnd);
}

void RewardsToBackpackEndEffect::OnDisable() { subscriptions.Clear(); }

// Rapid landings keep the flash up until a second after the last.
void RewardsToBackpackEndEffect::OnRewardEnd(ReceiverType type) {
    eng::ImageAnimator* shown = animator.Get();
    if (type != receiverType || !shown) return;
    // The pending switch-off has to go first: with landings at 0 and 0.4 seconds, the first call
    // would otherwise hide the flash at 1 second instead of 1.4.
    if (disableAnimatorTween.IsActive()) disableAnimatorTween.Kill();
    shown->Object().SetActive(true);
    shown->SetTrigger("active");
    Ref<eng::ImageAnimator> flash(shown);
    disableAnimatorTween = DelayedCall(this, 1, [flash] {
        if (flash) flash->Object().SetActive(false);
    });
}

void RewardToBackpackElement::Describe(Schema<RewardToBackpackElement>& schema) {
    schema.Field("startDistance", &RewardToBackpackElement::startDistance)
        .Field("startDuration", &RewardToBackpackElement::startDuration)
        .Field("waitDuration", &RewardToBackpackElement::waitDuration)
        .Field("endDuration", &RewardToBackpackElement::endDuration)
        .Field("icon", &RewardToBackpackElement::icon)
        .Field("goldSprite", &RewardToBackpackElement::goldSprite)
        .Field("expSprite", &RewardToBackpackElement::expSprite)
        .Field("gemsSprite", &RewardToBackpackElement::gemsSprite)
        .Field("energySprite", &RewardToBackpackElement::energySprite)
        .Field("keySprite", &RewardToBackpackElement::keySprite)
        .Field("specialKeySprite", &RewardToBackpackElement::specialKeySprite)
        .Field("medalSprite", &RewardToBackpackElement::medalSprite)
        .Field("essenceSprite", &RewardToBackpackElement::essenceSprite)
        .Field("evolutionTokenSprite", &RewardToBackpackElement::evolutionTokenSprite)
        .Field("resurrectionTokenSprite", &RewardToBackpackElement::resurrectionTokenSprite)
        .Field("weaponPartSprite", &RewardToBackpackElement::weaponPartSprite)
        .Field("necklacePartSprite", &RewardToBackpackElement::necklacePartSprite)
        .Field("glovesPartSprite", &RewardToBackpackElement::glovesPartSprite)
        .Field("armorPartSprite", &RewardToBackpackElement::armorPartSprite)
        .Field("beltPartSprite", &RewardToBackpackElement::beltPartSprite)
        .Field("bootsPartSprite", &RewardToBackpackElement::bootsPartSprite);
}

// Pairs the sprite with the kind of flash to trigger, which is separate from where the icon flies.
// Essences and evolution tokens have flashes of their own, although GetDestiny sends them to the
// same point as keys, medals and parts.
std::optional<std::pair<std::string, Receiver>> RewardToBackpackElement::Look(const Product& product) const {
    switch (product.type) {
        case Type::Exp:
            return std::pair{expSprite, Receiver::Exp};
        case Type::Gold:
            return std::pair{goldSprite, Receiver::Gold};
        case Type::Gems:
            return std::pair{gemsSprite, Receiver::Gems};
        case Type::Energy:
            return std::pair{energySprite, Receiver::Energy};
        case Type::Essences:
            return std::pair{essenceSprite, Receiver::Essences};
        case Type::EvolutionToken:
            return std::pair{evolutionTokenSprite, Receiver::EvolutionTokens};
        case Type::Keys:
            return std::pair{keySprite, Receiver::Other};
        case Type::SpecialKeys:
            return std::pair{specialKeySprite, Receiver::Other};
        case Type::LifeToken:
            return std::pair{resurrectionTokenSprite, Receiver::Other};
        case Type::MissionMedal:
            return std::pair{medalSprite, Receiver::Other};
        case Type::EquipmentPart:
            switch (product.part) {
                case BodyPart::Necklace:
                    return std::pair{necklacePartSprite, Receiver::Other};
                case BodyPart::Gloves:
                    return std::pair{glovesPartSprite, Receiver::Other};
                case BodyPart::Armor:
                    return std::pair{armorPartSprite, Receiver::Other};
                case BodyPart::Belt:
                    return std::pair{beltPartSprite, Receiver::Other};
                case BodyPart::Boots:
                    return std::pair{bootsPartSprite, Receiver::Other};
                case BodyPart::Weapon:
                    return std::pair{weaponPartSprite, Receiver::Other};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void RewardToBackpackElement::Setup(RewardsToBackpackpopup& owner, const Product& product, Vec2 bornDirection,
                                    Vec2 destiny) {
    popup = &owner;
    const auto look = Look(product);
    if (!look) {
        Ref<SceneObject> self(&Object());
        DelayedCall(this, 0.1, [self] {
            if (self) Destroy(*self);
        });
        return;
    }
    if (eng::Image* shown = icon.Get()) shown->sprite = look->first;
    receiverType = look->second;
    SceneObject& self = Object();
    // The burst starts from the anchored position the icon has now, so the caller must place it
    // before calling Setup. From (0, 0) with direction (0, 1) and the default distance of 160 it
    // ends at (0, 160).
    const Vec2 start = RectOf(self).anchoredPosition;
    Ref<RewardToBackpackElement> flying(this);
    // The three phases are chained through completion callbacks and take 0.3 + 0.25 + 0.45 = 1
    // second with the default durations. Every callback checks the Ref again, because the icon may
    // have been destroyed in the meantime.
    SlideTo(this, self, start + bornDirection * startDistance, startDuration).OnComplete([flying, destiny] {
        if (!flying) return;
        DelayedCall(flying.Get(), flying->waitDuration, [flying, destiny] {
            if (!flying) return;
            SceneObject& icon = flying->Object();
            // AnchoredAt measures from where the object currently stands, so the end point is
            // worked out here, after the burst, and not in advance.
            SlideTo(flying.Get(), icon, AnchoredAt(icon, destiny), flying->endDuration).OnComplete([flying] {
                if (!flying) return;
                // Destroying comes last, since the event and the popup's count both read fields of
                // this icon.
                OnRewardToBackpackElementEnd(flying->receiverType);
                if (RewardsToBackpackpopup* shown = flying->popup.Get()) shown->CheckCount();
                Destroy(flying->Object());
            });
        });
    });
}

void RewardsToBackpackpopup::Describe(Schema<RewardsToBackpackpopup>& schema) {
    schema.Field("spawnTime", &RewardsToBackpackpopup::spawnTime)
        .Field("backpackTime", &RewardsToBackpackpopup::backpackTime)
        .Field("backpackDistance", &RewardsToBackpackpopup::backpackDistance)
        .Field("popup", &RewardsToBackpackpopup::popup)
        .Field("container", &RewardsToBackpackpopup::container)
        .Field("element", &RewardsToBackpackpopup::element)
        .Field("backpack", &RewardsToBackpackpopup::backpack)
        .Field("audioSource", &RewardsToBackpackpopup::audioSource)
        .Field("audioPitch", &RewardsToBackpackpopup::audioPitch);
}

bool RewardsToBackpackpopup::FliesToBackpack(Type type) {
    switch (type) {
        case Type::Keys:
        case Type::SpecialKeys:
        case Type::Essences:
        case Type::MissionMedal:
        case Type::EquipmentPart:
        case Type::LifeToken:
        case Type::EvolutionToken:
            return true;
        default:
            return false;
    }
}

// A type added here needs a case in Look too: SpawnIcons counts its icons in advance, and an icon
// without a look is removed without reporting to CheckCount.
bool RewardsToBackpackpopup::Flies(Type type) {
    return type == Type::Gems || type == Type::Gold || type == Type::Exp || type == Type::Energy ||
           FliesToBackpack(type);
}

// Large amounts are thinned out to keep the number of icons small. Up to 19 there is one icon per
// unit; from 20 on a tenth of the total is the step, so 25 gives 25 / 2 = 12 icons and 1000 gives
// 1000 / 100 = 10. The result stays between 1 and 19 for positive totals and is 0 otherwise.
int RewardsToBackpackpopup::GetCount(int total) {
    if (total <= 0) return 0;
    int step = total / 10;
    if (step < 2) step = 1;
    return total / step;
}

// Returns the points stored by Setup, so it is meaningful only after that call. The default covers
// everything that goes into the backpack.
Vec2 RewardsToBackpackpopup::GetDestiny(const Product& product) const {
    switch (product.type) {
        case Type::Gems:
            return gemsPosition;
        case Type::Gold:
            return goldPosition;
        case Type::Exp:
            return expPosition;
        case Type::Energy:
            return energyPosition;
        default:
            return otherPosition;
    }
}

void RewardsToBackpackpopup::Setup(std::vector<Product> list, SceneObject& expReceiver, SceneObject& gemsReceiver,
                                   SceneObject& goldReceiver, SceneObject& energyReceiver, SceneObject& otherReceiver) {
    // Raised before Spawn, which compares the counter with 1 to learn whether this is the sole
    // open flight. The flag remembers that this popup owes one decrement.
    ++Drovenix::AppState::Get().rewardsToBackpackPopups;
    counted = true;
    rewards = std::move(list);
    // Receivers are measured once, here; icons fly to these points even if a receiver moves later.
    expPosition = CanvasPoint(expReceiver);
    gemsPosition = CanvasPoint(gemsReceiver);
    goldPosition = CanvasPoint(goldReceiver);
    energyPosition = CanvasPoint(energyReceiver);
    otherPosition = CanvasPoint(otherReceiver);
    Spawn(rewards);
}

void RewardsToBackpackpopup::AddRewards(std::vector<Product> list) {
    // Replacing the earlier added list is harmless to flights under way, as their routines own
    // copies of their products. Setup must have run before, because the destinations come from it.
    addedRewards = std::move(list);
    Spawn(addedRewards);
}

void RewardsToBackpackpopup::Spawn(const std::vector<Product>& list) {
    bool toBackpack = false;
    for (const Product& product : list) {
        if (!Flies(product.type)) continue;
        StartRoutine(SpawnIcons(product, GetCount(product.amount)));
        // An entry with amount 0 starts a routine that spawns no icon, so it must not bring the
        // backpack out.
        if (FliesToBackpack(product.type) && product.amount > 0) toBackpack = true;
    }
    SceneObject* bag = backpack.Get();
    // A bag that is already out stays where it is, so rewards added later do not restart its
    // slide.
    if (!toBackpack || !bag || bag->ActiveSelf()) return;
    bag->SetActive(true);
    // Both end points are taken before the bag is moved: its resting place at the receiver, and
    // one backpackDistance further along x, 200 by default.
    const Vec2 rest = AnchoredAt(*bag, otherPosition);
    const Vec2 aside = AnchoredAt(*bag, otherPosition + Vec2{backpackDistance, 0});
    // A lone popup slides its bag in from the side. If another flight is already open, the bag is
    // put straight at its resting place.
    if (Drovenix::AppState::Get().rewardsToBackpackPopups == 1) {
        RectOf(*bag).anchoredPosition = aside;
        SlideTo(this, *bag, rest, backpackTime);
    } else {
        RectOf(*bag).anchoredPosition = rest;
    }
}

// The product is taken by value because the coroutine outlives the call that started it, while the
// list it came from can be replaced by AddRewards.
Routine RewardsToBackpackpopup::SpawnIcons(Product product, int count) {
    // The whole batch is counted before its first icon appears. Counting icon by icon could let an
    // early landing bring the count to 0 and close the popup while others were still to be
    // spawned, for instance with a long spawnTime.
    itemCount += count;
    const Vec2 destiny = GetDestiny(product);
    const RewardToBackpackElement* model = element.Get();
    SceneObject* parent = container.Get();
    for (int i = 0; i < count; ++i) {
        // The angle covers a full circle, and its cosine and sine form a direction of length 1, so
        // the length of the burst depends on startDistance alone.
        const float angle = Random::Range(0.f, 6.2831855f);
        if (model && parent) {
            RewardToBackpackElement& icon = Instantiate(*model, parent);
            // Must precede Setup, which takes this position as the start of the burst.
            RectOf(icon.Object()).anchoredPosition = {0, 0};
            icon.Object().SetActive(true);
            icon.Setup(*this, product, Vec2{std::cos(angle), std::sin(angle)}, destiny);
        }
        co_await Seconds{spawnTime};
    }
}

// Called by an icon as it lands. The sound plays at a random pitch between the two ends of
// audioPitch, so a quick series of landings does not sound uniform.
void RewardsToBackpackpopup::CheckCount() {
    --itemCount;
    if (eng::AudioSource* source = audioSource.Get()) {
        source->SetPitch(Random::Range(audioPitch.x, audioPitch.y));
        source->Play();
    }
    // The flag lets the closing start once, even if further icons land while the bag is sliding
    // out.
    if (itemCount >= 1 || closingPopup) return;
    closingPopup = true;
    SceneObject* bag = backpack.Get();
    eng::Popup* own = popup.Get();
    // With no visible bag, or with another flight still open, there is no slide to wait for and
    // the popup hides at once.
    if (!bag || !bag->ActiveSelf() || Drovenix::AppState::Get().rewardsToBackpackPopups > 1) {
        if (own) own->Hide();
        return;
    }
    SlideTo(this, *bag, AnchoredAt(*bag, otherPosition + Vec2{backpackDistance, 0}), backpackTime);
    Ref<eng::Popup> closing(own);
    // The popup hides one second after the slide has ended, 1.1 seconds from now with the default
    // backpackTime. It is held by a Ref since it may be gone by then.
    DelayedCall(this, backpackTime + 1.0, [closing] {
        if (closing) closing->Hide();
    });
}

void RewardsToBackpackpopup::OnDisable() {
    // The flag ties the decrement to a Setup: a popup disabled twice, or disabled without having
    // been set up, leaves the shared counter alone. A wrong counter would mislead the comparisons
    // in Spawn and CheckCount.
    if (counted) --Drovenix::AppState::Get().rewardsToBackpackPopups;
    counted = false;
}

void RewardsToBackpackController::Describe(Schema<RewardsToBackpackController>& schema) {
    schema.Field("expReceiver", &RewardsToBackpackController::expReceiver)
        .Field("gemsReceiver", &RewardsToBackpackController::gemsReceiver)
        .Field("goldReceiver", &RewardsToBackpackController::goldReceiver)
        .Field("energyReceiver", &RewardsToBackpackController::energyReceiver)
        .Field("otherReceiver", &RewardsToBackpackController::otherReceiver);
}

void RewardsToBackpackController::OnEnable() {
    subscriptions += ChestOpenPopup::OnChestPopupClosed.Subscribe(
        [this](const std::vector<Product>* products) { ShowRewardsToBackpackPopup(products); });
    subscriptions += UserLevelUpPopup::OnUserLevelUpPopupClosed.Subscribe(
        [this](const SOSystemData::RewardByUserLevel& reward) { ShowRewardsToBackpackPopup(reward); });
}

void RewardsToBackpackController::OnDisable() { subscriptions.Clear(); }

void RewardsToBackpackController::ShowRewardsToBackpackPopup(const std::vector<Product>* products) {
    // Pairing the receivers with their names lets the log say which one is unset; the first empty
    // one stops the call before a popup is opened.
    const std::pair<const Ref<SceneObject>*, const char*> receivers[] = {
        {&expReceiver, "RewardsToBackpackController.expReceiver"},
        {&gemsReceiver, "RewardsToBackpackController.gemsReceiver"},
        {&goldReceiver, "RewardsToBackpackController.goldReceiver"},
        {&energyReceiver, "RewardsToBackpackController.energyReceiver"},
        {&otherReceiver, "RewardsToBackpackController.otherReceiver"}};
    if (!products) {
        LogError("Null reference: RewardsToBackpackController.products");
        return;
    }
    if (!PopupManager::Instance()) {
        LogError("Null reference: PopupManager.Instance");
        return;
    }
    for (const auto& [receiver, name] : receivers)
        if (!*receiver) {
            LogError("Null reference: {}", name);
            return;
        }
    // A reward of nothing flies nothing: only amounts above 0 count, or the
    // popup would wait for a landing that never comes.
    const bool anyFlies = std::ranges::any_of(*products, [](const Product& product) {
        return product.amount > 0 && RewardsToBackpackpopup::Flies(product.type);
    });
    if (!anyFlies) return;
    // Open takes its list by value, so this copies and the sender's list stays untouched.
    Open(*products);
}

void RewardsToBackpackController::ShowRewardsToBackpackPopup(const SOSystemData::RewardByUserLevel& reward) {
    using Part = SOSystemData::EquipmentBodyPart;
    std::vector<Product> list;
    // The reward's Stars are flown as gems.
    const std::pair<Type, int> currencies[] = {{Type::Gems, reward.Stars},
                                               {Type::Energy, reward.Energy},
                                               {Type::Keys, reward.Keys},
                                               {Type::SpecialKeys, reward.SpecialKeys}};
    for (const auto& [type, amount] : currencies)
        if (amount > 0) list.emplace_back(type, amount);
    // The reward and the products use different enums for body parts. Matching them by name keeps
    // this independent of the numeric values and order of either.
    const std::pair<Part, BodyPart> parts[] = {{Part::Weapon, BodyPart::Weapon}, {Part::Necklace, BodyPart::Necklace},
                                               {Part::Gloves, BodyPart::Gloves}, {Part::Armor, BodyPart::Armor},
                                               {Part::Belt, BodyPart::Belt},     {Part::Boots, BodyPart::Boots}};
    for (const auto& [drawn, part] : parts)
        if (const int count = reward[drawn]; count > 0) list.emplace_back(part, count);
    // Only positive amounts were added, so an empty list means no icon would fly, and without a
    // landing nothing would start the closing.
    if (list.empty()) return;
    Open(std::move(list));
}

void RewardsToBackpackController::Open(std::vector<Product> products) {
    SceneObject *exp = expReceiver.Get(), *gems = gemsReceiver.Get(), *gold = goldReceiver.Get(),
                *energy = energyReceiver.Get(), *other = otherReceiver.Get();
    // The level-up path has not checked the receivers before, and Setup needs real objects for all
    // five. Checking ahead of Popups::Get avoids obtaining a popup that could not be used.
    if (!exp || !gems || !gold || !energy || !other) return;
    Popup& shown = Popups::Get("RewardsToBackpack");
    auto* flight = shown.Object().Get<RewardsToBackpackpopup>();
    if (!flight) {
        LogError("Null reference: rewardsToBackpackPopup");
        Destroy(shown.Object());
        return;
    }
    rewardsToBackpackPopup = flight;
    flight->Setup(std::move(products), *exp, *gems, *gold, *energy, *other);
    // The manager may be absent here, as the level-up path arrives without testing for it; the
    // popup then shows itself.
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopupOnTop(shown);
    else
        shown.Show();
}

}  // namespace Drovenix::UI
