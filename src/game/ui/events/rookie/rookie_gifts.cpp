/*
 * Hands a new player one gift per day, with a badge counting the gifts that wait and a popup
 * holding one card per day. The popup turns the shared SORookieGifts state into card states and
 * refreshes them when a day ends or a gift is taken. A press travels from a card's Touch through
 * its OnClaim event to the popup, which does the checking, marks the day as claimed, grants the
 * rewards and saves. The badge keeps itself current by listening to the same day end and to the
 * claim event of the gifts.
 */
#include "game/ui/events/rookie/rookie_gifts.h"

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/records/currency.h"
#include "game/data/so_text.h"
#include "game/data/user/rewards/so_rookie_gifts.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<RookieGiftsButton, RookieGiftsDay, RookieGiftsPopup>();
}  // namespace

void RookieGiftsButton::Describe(Schema<RookieGiftsButton>& schema) {
    schema.Field("rookieGifts", &RookieGiftsButton::rookieGifts)
        .Field("notificationCounter", &RookieGiftsButton::notificationCounter)
        .Method("OpenGifts", &RookieGiftsButton::OpenGifts);
}

void RookieGiftsButton::OpenGifts() { Popups::Get("RookieGifts").Show(); }

void RookieGiftsButton::OnEnable() {
    subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &RookieGiftsButton::CheckNotifications);
    if (rookieGifts) subscriptions += rookieGifts->OnClaim.Subscribe(this, &RookieGiftsButton::OnClaim);
    // The count is taken once here as well, because no event reaches the button while it is
    // disabled.
    CheckNotifications();
}

void RookieGiftsButton::OnDisable() { subscriptions.Clear(); }

void RookieGiftsButton::OnClaim(int) { CheckNotifications(); }

void RookieGiftsButton::CheckNotifications() {
    eng::Text* label = notificationCounter.Get();
    // The badge is the label's parent object, so hiding it takes the number away together with
    // whatever surrounds it.
    SceneObject* badge = label ? label->Object().Parent() : nullptr;
    if (!rookieGifts || !rookieGifts->Active()) {
        SetShown(badge, false);
        return;
    }
    int waiting = 0;
    // Day() is capped at Days so that the index into Claimed() stays in range once the last gift
    // day has passed. On day 3 with only day 1 claimed, days 2 and 3 count and the badge shows 2.
    for (int day = 1; day <= std::min(rookieGifts->Day(), SORookieGifts::Days); ++day)
        if (!rookieGifts->Claimed()[static_cast<std::size_t>(day - 1)]) ++waiting;
    SetShown(badge, waiting > 0);
    if (waiting < 1) return;
    // Raised at each check that finds a gift waiting, not just when the number grows, so listeners
    // must cope with repeats.
    OnRookieGiftReady();
    if (label) label->SetText(std::to_string(waiting));
}

void RookieGiftsDay::Describe(Schema<RookieGiftsDay>& schema) {
    schema.Field("day", &RookieGiftsDay::day)
        .Field("dayCounter", &RookieGiftsDay::dayCounter)
        .Field("countdown", &RookieGiftsDay::countdown)
        .Field("claimButton", &RookieGiftsDay::claimButton)
        .Field("claimed", &RookieGiftsDay::claimed)
        .Field("items", &RookieGiftsDay::items)
        .Field("rewards", &RookieGiftsDay::rewards)
        .Field("countdownText", &RookieGiftsDay::countdownText)
        .Method("Touch", &RookieGiftsDay::Touch);
}

void RookieGiftsDay::SetRewards() {
    for (std::size_t k = 0; k < rewards.size() && k < items.size(); ++k)
        if (ItemAutoView* view = items[k].Get()) view->Setup(SetReward(rewards[k]));
}

Product& RookieGiftsDay::SetReward(Product& reward) const {
    // Common doubles as "not set": any other rarity is kept as it is. The change is made in the
    // card's own list, so the rewards that Touch sends later carry the rarity shown.
    if (reward.rarity != Rarity::Common) return reward;
    if (reward.IsCurrency())
        reward.rarity = Currency::GetRarity(reward.type);
    else if (reward.type == Product::Type::RandomEpic)
        reward.rarity = Rarity::Epic;
    return reward;
}

void RookieGiftsDay::Setup(int value, bool isClaimed, DateTime unlockDate) {
    day = value;
    if (eng::Text* text = dayCounter.Get()) text->SetText(std::to_string(day));
    SetShown(claimed, isClaimed);
    SetShown(claimButton, !isClaimed);
    SetShown(countdown, !isClaimed);
    if (isClaimed) return;
    // A gift whose date equals today is already available; the button and the countdown exclude
    // each other.
    const bool available = unlockDate <= OnlineDateTime::Today();
    SetShown(claimButton, available);
    SetShown(countdown, !available);
    if (!available)
        if (eng::Text* text = countdown.Get())
            text->SetText(fmt::format("{}\n{}", SOText::Of(countdownText), FormatDate(unlockDate)));
}

std::string RookieGiftsDay::FormatDate(DateTime unlockDate) const {
    const TimeSpan span = unlockDate - OnlineDateTime::Now();
    // A wait of 23 hours has zero whole days and is written in hours and minutes; one of 30 hours
    // is written in days and hours.
    if (span.Days() < 1) return fmt::format("{}h {}m", span.Hours(), span.Minutes());
    return fmt::format("{}d {}h", span.Days(), span.Hours());
}

void RookieGiftsDay::Touch() { OnClaim(day, rewards); }

void RookieGiftsPopup::Describe(Schema<RookieGiftsPopup>& schema) {
    schema.Field("userData", &RookieGiftsPopup::userData)
        .Field("player", &RookieGiftsPopup::player)
        .Field("countdown", &RookieGiftsPopup::countdown)
        .Field("daysRows", &RookieGiftsPopup::daysRows)
        .Field("countdownText", &RookieGiftsPopup::countdownText);
}

SORookieGifts* RookieGiftsPopup::rookieGifts() const { return userData ? &userData->RookieGifts() : nullptr; }

void RookieGiftsPopup::OnEnable() {
    subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &RookieGiftsPopup::UpdateData);
    UpdateData();
}

void RookieGiftsPopup::OnDisable() { subscriptions.Clear(); }

void RookieGiftsPopup::UpdateData() {
    SORookieGifts* gifts = rookieGifts();
    if (!gifts || !gifts->Active()) {
        if (Popup* popup = Get<Popup>()) popup->Hide();
        return;
    }
    // Dropping the old bindings first keeps one binding per card; otherwise each refresh would add
    // another and a single press would call OnClaim several times.
    dayClaims.Clear();
    for (std::size_t i = 0; i < daysRows.size() && i < SORookieGifts::Days; ++i) {
        RookieGiftsDay* card = daysRows[i].Get();
        if (!card) continue;
        // Days count from 1 but the claimed flags from 0: card 4 reads flag 3 and unlocks three
        // days after UnlockDate().
        card->Setup(static_cast<int>(i) + 1, gifts->Claimed()[i], gifts->UnlockDate().AddDays(static_cast<double>(i)));
        dayClaims += card->OnClaim.Subscribe(this, &RookieGiftsPopup::OnClaim);
    }
}

void RookieGiftsPopup::Update() {
    SORookieGifts* gifts = rookieGifts();
    if (!gifts || !gifts->Active()) return;
    const TimeSpan left = gifts->Remaining();
    if (eng::Text* text = countdown.Get())
        text->SetText(fmt::format("{}: {}d {}h", SOText::Of(countdownText), left.Days(), left.Hours()));
}

// A gift is taken once, and only once its day has come: a second press
// before the card updates grants nothing.
void RookieGiftsPopup::OnClaim(int day, const std::vector<Product>& rewards) {
    SORookieGifts* gifts = rookieGifts();
    // The range test also protects the index day - 1 below.
    if (!gifts || !gifts->Active() || day < 1 || day > SORookieGifts::Days || day > gifts->Day()) return;
    if (gifts->Claimed()[static_cast<std::size_t>(day - 1)]) return;
    // The argument refers to the card's own list, so a copy is kept for the steps that follow.
    const std::vector<Product> granted = rewards;
    // Marked before anything is granted, so that a repeated call stops at the claimed test above.
    gifts->Claim(day);
    ShowChestPopup(granted, false, ChestOpenPopup::ChestType::white);
    userData->Reward(granted);
    // Saving comes after both the claim and the reward, so that neither is stored without the
    // other.
    if (player) player->Save();
    UpdateData();
}

}  // namespace Drovenix::UI
