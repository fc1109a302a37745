/*
 * Runs the login calendar popup. The controller reads the claim state of each day from the
 * profile's daily rewards and pushes it, with the day's products, into the slots, which pass it on
 * to their reward lines. This repaint happens on enable, on each update of the daily rewards and
 * after a claim. A press travels the other way: the slot checks that its day is ready and hands
 * its stored products to the controller, which pays them, marks the day, saves and raises the
 * static events. A slot therefore has to be set up before it can claim, because setup stores both
 * the products and the index.
 */
#include "game/ui/events/login/rewards_controller.h"

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/data/user/rewards/so_daily_rewards.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
// Nothing reads the value; the constant exists so that its initialiser registers the four classes
// during static initialisation.
const bool registered = RegisterClasses<RewardsButton, RewardsReward, RewardsSlot, RewardsController>();
}  // namespace

void RewardsButton::Describe(Schema<RewardsButton>& schema) {
    schema.Method("OpenRewards", &RewardsButton::OpenRewards);
}

void RewardsButton::OpenRewards() { Popups::Get("RewardsPopup").Show(); }

void RewardsReward::Describe(Schema<RewardsReward>& schema) {
    schema.Field("image", &RewardsReward::image)
        .Field("background", &RewardsReward::background)
        .Field("claimedColor", &RewardsReward::claimedColor)
        .Field("counter", &RewardsReward::counter)
        .Field("check", &RewardsReward::check);
}

// Any state other than Claimed or Ready gets the locked look. A count of 5 is written as "x5".
void RewardsReward::Setup(const std::string& rewardImage, int count, ClaimedState state) {
    if (eng::Image* icon = image.Get()) icon->sprite = rewardImage;
    if (eng::Text* text = counter.Get()) text->SetText("x" + std::to_string(count));
    if (state == ClaimedState::Claimed)
        SetClaimedState();
    else if (state == ClaimedState::Ready)
        SetAvailableState();
    else
        SetLockedState();
}

void RewardsReward::SetLockedState() {
    SetShown(image, true);
    if (eng::Image* icon = image.Get()) icon->color = Color::White();
    if (eng::Image* plate = background.Get()) plate->color = Color::White();
    if (eng::Text* text = counter.Get()) text->color = Color::White();
    SetShown(check, false);
}

void RewardsReward::SetAvailableState() {
    SetShown(image, true);
    if (eng::Image* icon = image.Get()) icon->color = Color::White();
    if (eng::Image* plate = background.Get()) plate->color = Color::White();
    SetShown(check, false);
}

// Tints icon, plate and amount with one colour and shows the tick. It leaves the icon's visibility
// alone, while the other two states switch the icon on.
void RewardsReward::SetClaimedState() {
    if (eng::Image* icon = image.Get()) icon->color = claimedColor;
    if (eng::Image* plate = background.Get()) plate->color = claimedColor;
    if (eng::Text* text = counter.Get()) text->color = claimedColor;
    SetShown(check, true);
}

void RewardsSlot::Describe(Schema<RewardsSlot>& schema) {
    schema.Field("controller", &RewardsSlot::controller)
        .Field("rewards", &RewardsSlot::rewards)
        .Field("button", &RewardsSlot::button)
        .Field("header", &RewardsSlot::header)
        .Field("background", &RewardsSlot::background)
        .Field("headerDefaultColor", &RewardsSlot::headerDefaultColor)
        .Field("headerClaimedColor", &RewardsSlot::headerClaimedColor)
        .Field("backgroundDefaultColor", &RewardsSlot::backgroundDefaultColor)
        .Field("backgroundClaimedColor", &RewardsSlot::backgroundClaimedColor)
        .Field("glow", &RewardsSlot::glow)
        .Field("glowSize", &RewardsSlot::glowSize)
        .Field("gold", &RewardsSlot::gold)
        .Field("star", &RewardsSlot::star)
        .Field("key", &RewardsSlot::key)
        .Field("specialKey", &RewardsSlot::specialKey)
        .Field("token", &RewardsSlot::token)
        .Field("index", &RewardsSlot::index)
        .Method("Claim", &RewardsSlot::Claim);
}

// An empty result is the signal on which `Setup` skips a line, so a sprite field left empty in the
// scene data acts like a kind that is not listed here.
std::string RewardsSlot::SpriteOf(Product::Type type) const {
    switch (type) {
        case Product::Type::Gems:
            return star;
        case Product::Type::Gold:
            return gold;
        case Product::Type::LifeToken:
            return token;
        case Product::Type::Keys:
            return key;
        case Product::Type::SpecialKeys:
            return specialKey;
        default:
            return {};
    }
}

// The whole product list is kept even when the slot has fewer lines, because `Claim` pays from
// `rewardsData` and not from what is drawn. With three products and two lines, the third is paid
// but has no line. Lines beyond the products are not touched.
void RewardsSlot::Setup(const std::vector<Product>& data, ClaimedState state, int position) {
    rewardsData = data;
    index = position;
    for (std::size_t k = 0; k < rewardsData.size() && k < rewards.size(); ++k) {
        const std::string sprite = SpriteOf(rewardsData[k].type);
        // A kind without a picture is granted with the day but leaves its line as it was.
        if (sprite.empty()) continue;
        if (RewardsReward* line = rewards[k].Get()) line->Setup(sprite, rewardsData[k].amount, state);
    }
    // Only a ready day can be pressed; claimed and locked days both switch the button off, and the
    // header and plate colours tell claimed from the rest.
    if (eng::Button* press = button.Get()) press->SetInteractable(state == ClaimedState::Ready);
    SetColors(state == ClaimedState::Claimed);
    if (state == ClaimedState::Ready)
        StartGlow();
    else
        StopGlow();
}

void RewardsSlot::SetColors(bool claimed) {
    if (eng::Image* image = header.Get()) image->color = claimed ? headerClaimedColor : headerDefaultColor;
    if (eng::Image* image = background.Get()) image->color = claimed ? backgroundClaimedColor : backgroundDefaultColor;
}

// Reached in two ways: from `Claim`, to give the press an immediate answer before the controller
// pays, and from the controller's `SetStates` for the last claimed day.
void RewardsSlot::SetClaimedState() {
    for (const Ref<RewardsReward>& line : rewards)
        if (RewardsReward* reward = line.Get()) reward->SetClaimedState();
    if (eng::Button* press = button.Get()) press->SetInteractable(false);
    SetColors(true);
    StopGlow();
}

void RewardsSlot::SetDefaultState() {
    for (const Ref<RewardsReward>& line : rewards)
        if (RewardsReward* reward = line.Get()) reward->SetAvailableState();
    if (eng::Button* press = button.Get()) press->SetInteractable(true);
    SetColors(false);
    StartGlow();
}

void RewardsSlot::SetLockedState() {
    for (const Ref<RewardsReward>& line : rewards)
        if (RewardsReward* reward = line.Get()) reward->SetLockedState();
    if (eng::Button* press = button.Get()) press->SetInteractable(false);
    SetColors(false);
    StopGlow();
}

void RewardsSlot::StartGlow() {
    SceneObject* light = glow.Get();
    if (!light) return;
    light->SetActive(true);
    // A running glow must not be restarted, since the size read below would then be one from the
    // middle of a swing. With a base of 100 and a growth of 30, a restart at 115 would take 115 as
    // the base and swell to 145, and `StopGlow` would restore the wrong size.
    if (glowTween.IsActive()) return;
    auto& rect = RectOf(*light);
    glowBaseSize = rect.sizeDelta;
    // The tween's callbacks hold a reference that they test on each call, not the raw pointer, so
    // a glow object destroyed during the swing is skipped and not written to.
    Ref<SceneObject> target(light);
    const Vec2 grown{glowBaseSize.x + glowSize, glowBaseSize.y + glowSize};
    // One second out to the grown size, then back, repeated until `StopGlow` kills it.
    glowTween = TweenTo<Vec2>(
                    this,
                    [target] {
                        return target ? RectOf(*target.Get()).sizeDelta : Vec2{0, 0};
                    },
                    [target](Vec2 size) {
                        if (SceneObject* object = target.Get()) RectOf(*object).sizeDelta = size;
                    },
                    grown, 1.f)
                    .SetLoops(-1, LoopType::Yoyo);
}

void RewardsSlot::StopGlow() {
    // The size is put back only when a tween was running. Before the first `StartGlow`,
    // `glowBaseSize` is still 0 by 0, and restoring it would collapse the glow. Disabling the slot
    // also comes through here, so the next `StartGlow` measures the resting size again.
    if (glowTween.IsActive()) {
        glowTween.Kill();
        if (SceneObject* light = glow.Get()) RectOf(*light).sizeDelta = glowBaseSize;
    }
    SetShown(glow, false);
}

// Asks the daily rewards whether the day is ready and does not rely on the button's state, so a
// press on a slot painted before the state changed pays nothing. A slot without a controller or
// player data ignores the press.
void RewardsSlot::Claim() {
    RewardsController* owner = controller.Get();
    if (!owner || !owner->DailyRewards() || !owner->DailyRewards()->IsReady(index)) return;
    SetClaimedState();
    owner->ClaimCurrentDayReward(rewardsData, index);
}

void RewardsController::DailyReward::Describe(Schema<DailyReward>& schema) {
    schema.Field("Rewards", &DailyReward::Rewards);
}

// Corrects the rarities on a copy, so the configured `Rewards` stay as they were loaded and each
// repaint starts from the same data.
std::vector<Product> RewardsController::DailyReward::GetRewards() const {
    std::vector<Product> fixed = Rewards;
    Product::FixRarity(fixed);
    return fixed;
}

void RewardsController::Describe(Schema<RewardsController>& schema) {
    schema.Field("player", &RewardsController::player)
        .Field("dailyRewards", &RewardsController::dailyRewards)
        .Field("slots", &RewardsController::slots)
        .Field("timer", &RewardsController::timer)
        .Field("nextRewardText", &RewardsController::nextRewardText);
}

// Null while no player is assigned; callers check the result before using it.
SODailyRewards* RewardsController::DailyRewards() const { return player ? &player->Data().DailyRewards() : nullptr; }

// Updates raised while the popup was disabled were not heard, so the slots are painted once here
// and not only on the next event.
void RewardsController::OnEnable() {
    if (SODailyRewards* rewards = DailyRewards())
        subscriptions += rewards->OnUpdate.Subscribe(this, &RewardsController::SetStates);
    SetStates();
}

void RewardsController::OnDisable() { subscriptions.Clear(); }

void RewardsController::SetStates() {
    SODailyRewards* rewards = DailyRewards();
    if (!rewards) return;
    int lastClaimed = -1;
    for (int i = 0; i < SODailyRewards::Sessions; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Painting ends at the shortest of the session count, the slots and the configured days,
        // so a scene with fewer slots than days does not index past either list. Six slots and
        // seven days paint indices 0 to 5 at most.
        if (at >= slots.size() || at >= dailyRewards.size()) break;
        const ClaimedState state = rewards->ClaimedRewards()[at];
        if (RewardsSlot* slot = slots[at].Get()) slot->Setup(dailyRewards[at].GetRewards(), state, i);
        if (state == ClaimedState::Claimed) lastClaimed = i;
    }
    // `lastClaimed` was set inside the bounded loop, so it is a valid slot index here; -1 means
    // that no day is claimed yet.
    if (lastClaimed >= 0)
        if (RewardsSlot* slot = slots[static_cast<std::size_t>(lastClaimed)].Get()) slot->SetClaimedState();
}

// Runs every frame through `Update`, so the countdown needs no event of its own.
void RewardsController::UpdateTimer() {
    eng::Text* text = timer.Get();
    if (!text) return;
    const std::string label = SOText::Of(nextRewardText);
    // Until the online clock is ready there is no time to subtract, so a full day stands in its
    // place.
    if (!OnlineDateTime::Ready()) {
        text->SetText(fmt::format("{}: 24h 00m", label));
        return;
    }
    const TimeSpan span = OnlineDateTime::Tomorrow() - OnlineDateTime::Now();
    // `Hours` is the part left over after whole days, so a span of exactly one day would read 0
    // hours; a non-zero day part is shown as 24. Five hours and seven minutes give "5h 07m".
    const int hours = span.Days() != 0 ? 24 : span.Hours();
    text->SetText(fmt::format("{}: {}h {:02}m", label, hours, span.Minutes()));
}

// The order matters. `rewards` is a reference to the slot's own `rewardsData`, which `SetStates`
// assigns anew through `RewardsSlot::Setup`, so the gold is summed, the popup shown and the
// products paid before the repaint. Saving comes after both the payment and the claim mark, so
// that one save holds the two together.
void RewardsController::ClaimCurrentDayReward(const std::vector<Product>& rewards, int rewardIndex) {
    SODailyRewards* daily = DailyRewards();
    if (!daily || !player) return;
    // Only Gold products count towards the sum: 200 and 300 give 500, and a day without gold
    // reports 0.
    int gold = 0;
    for (const Product& product : rewards)
        if (product.type == Product::Type::Gold) gold += product.amount;
    ShowChestPopup(rewards, false, ChestOpenPopup::ChestType::blue);
    player->Data().Reward(rewards);
    daily->Claim(rewardIndex);
    player->Save();
    SetStates();
    // Listeners are told last, when the profile is already paid, marked and saved.
    OnDailyRewardClaimed();
    OnDailyClaimed(gold, rewardIndex);
}

}  // namespace Drovenix::UI
