/*
 * Shows a gems bank that fills step by step, with a reward amount for each step, and sells its
 * contents once the last step is reached. The bank's size picks a product record, and its step
 * picks the amount within that record; the button, the purchase popup and the popup after a run
 * all read the same bank from the player's data. The popup after a run advances the step, while an
 * expired claim moves the bank to its next size in whichever of the three notices it first. Expiry
 * therefore has to be handled before size or step is read.
 */
#include "game/ui/shop/offers/gems_bank.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
// Initialising this constant is what registers the three classes, so no explicit call is needed
// elsewhere in the file.
const bool registered = RegisterClasses<GemsBankButton, GemsBankPopup, LevelGemsBankPopup>();

// Finds the product record for the bank's current size, or null when the list is absent, the size
// is beyond its end, or the entry has no product yet. A negative size would become a huge index
// and be rejected by the same range check. The pointer refers into the list, so it is for
// immediate use.
const Offers::GemsBankProduct* SizeRecord(Offers::SOGemsBankProducts* list, const SOGemsBank& bank) {
    const auto index = static_cast<std::size_t>(bank.Size());
    if (!list || index >= list->Count() || !(*list)[index].HasProduct()) return nullptr;
    return &(*list)[index].Product();
}

// Maps a step to a fill from 0 to 1, with the last step giving exactly 1. With 5 steps, step 2
// gives 2 / 4 = 0.5. A single step counts as full, which also avoids dividing by zero.
float Fill(int step, std::size_t steps) {
    return steps > 1 ? static_cast<float>(step) / static_cast<float>(steps - 1) : 1.f;
}
}  // namespace

// Converts a fill to an offset from the middle of the bar. On a bar 400 wide, 0.75 gives 100, and
// 0 gives -200. Without a bar the result is 0.
float GemsBankBar::CursorAt(float fill) const {
    const auto* bar = barFill ? barFill->Object().Get<eng::RectTransform>() : nullptr;
    return bar ? (fill - 0.5f) * bar->Size().x : 0.f;
}

void GemsBankBar::Place(float fill) const {
    if (eng::Image* image = barFill.Get()) image->SetFillAmount(fill);
    if (eng::RectTransform* marker = cursor.Get()) marker->anchoredPosition.x = CursorAt(fill);
}

// ---- button ----

void GemsBankButton::Describe(Schema<GemsBankButton>& schema) {
    // The strings are separate from the member names, so renaming a member does not rename its
    // field. gemsBankPopup is left out because OpenGemsBank sets it at run time.
    schema.Field("player", &GemsBankButton::player)
        .Field("bankProducts", &GemsBankButton::bankProducts)
        .Field("progress", &GemsBankButton::progress)
        .Field("progressAmount", &GemsBankButton::progressAmount)
        .Field("claim", &GemsBankButton::claim)
        .Method("OpenGemsBank", &GemsBankButton::OpenGemsBank);
}

// Dereferences player without a check; SetupGemsBank returns early on a null player before it gets
// here.
SOGemsBank& GemsBankButton::GemsBank() const { return player->Data().GemsBank(); }

void GemsBankButton::OnEnable() {
    // The list may arrive after the button is enabled, so each download repeats the setup. The
    // direct call below covers a list that is already loaded.
    if (bankProducts) subscriptions += bankProducts->OnDownload.Subscribe(this, &GemsBankButton::SetupGemsBank);
    SetupGemsBank();
}

void GemsBankButton::OnDisable() { subscriptions.Clear(); }

void GemsBankButton::SetupGemsBank() {
    const bool loaded = bankProducts && bankProducts->AllProductsLoaded();
    SetShown(progress, loaded);
    if (!loaded || !player) return;
    SOGemsBank& bank = GemsBank();
    if (bank.ClaimExpired()) {
        // Once the popup has been opened, its own Setup moves the bank on and redraws it, so its
        // contents change together with the button. Otherwise the button advances and saves the
        // bank itself. Doing both would call NextSize twice.
        if (GemsBankPopup* popup = gemsBankPopup.Get()) {
            popup->Setup();
        } else {
            bank.NextSize();
            player->Save();
        }
    } else if (bank.CanBeClaimed()) {
        // The claim is still open, so a routine waits for its end and then runs this setup again.
        StartRoutine(GemsBankCheck());
    }
    const auto* record = SizeRecord(bankProducts, bank);
    // An empty reward list has to stop here: its last index would be -1, and the test below would
    // treat the bank as full.
    if (!record || record->rewards.empty()) return;
    const int step = bank.Step();
    // With 5 rewards, steps 0 to 3 show the amount collected so far, and step 4 shows the claim
    // label and raises the ready event. The event is raised on each setup of a full bank, not just
    // the first, so listeners must tolerate repeats.
    if (step < static_cast<int>(record->rewards.size()) - 1) {
        Write(progressAmount, fmt::format("<sprite=18> {}", record->rewards[static_cast<std::size_t>(step)].amount));
        return;
    }
    Write(progressAmount, fmt::format("<sprite=18> {}", SOText::Of(claim)));
    if (OnGemsBankReady.HasSubscribers()) OnGemsBankReady();
}

// Polls the bank once a second. The setup at the end then finds the claim expired and takes the
// branch that moves to the next size.
Routine GemsBankButton::GemsBankCheck() {
    while (!GemsBank().ClaimExpired()) co_await Seconds{1};
    SetupGemsBank();
}

void GemsBankButton::OpenGemsBank() {
    Popup& popup = Popups::Get("GemsBank");
    GemsBankPopup* bank = popup.Object().Get<GemsBankPopup>();
    // Remembered so that a later expiry can refresh this popup. The popup is filled before it is
    // shown, so it does not appear with old values.
    gemsBankPopup = Ref<GemsBankPopup>(bank);
    if (bank) bank->Setup();
    PopupManager::Show(popup);
}

// ---- popup ----

void GemsBankPopup::Tier::Describe(Schema<Tier>& schema) {
    schema.Field("title", &Tier::title).Field("image", &Tier::image);
}

void GemsBankPopup::Describe(Schema<GemsBankPopup>& schema) {
    schema.Field("player", &GemsBankPopup::player)
        .Field("purchaseManager", &GemsBankPopup::purchaseManager)
        .Field("bankProducts", &GemsBankPopup::bankProducts)
        .Field("title", &GemsBankPopup::title)
        .Field("pigImage", &GemsBankPopup::pigImage)
        .Field("barFill", &GemsBankPopup::barFill)
        .Field("cursor", &GemsBankPopup::cursor)
        .Field("currentAmount", &GemsBankPopup::currentAmount)
        .Field("minAmount", &GemsBankPopup::minAmount)
        .Field("maxAmount", &GemsBankPopup::maxAmount)
        .Field("claimButton", &GemsBankPopup::claimButton)
        .Field("claimImage", &GemsBankPopup::claimImage)
        .Field("price", &GemsBankPopup::price)
        .Field("locked", &GemsBankPopup::locked)
        .Field("unLocked", &GemsBankPopup::unLocked)
        .Field("offer", &GemsBankPopup::offer)
        .Field("offerText", &GemsBankPopup::offerText)
        .Field("tiers", &GemsBankPopup::tiers)
        .Method("Claim", &GemsBankPopup::Claim);
}

// Redraws the popup from the current bank and can be called repeatedly, both on opening and on
// expiry. Without a player or a usable record it returns and leaves the previous contents in
// place.
void GemsBankPopup::Setup() {
    if (!player) return;
    SOGemsBank& bank = player->Data().GemsBank();
    // Must come first, because NextSize changes the size that selects the record, the tier and the
    // price below.
    if (bank.ClaimExpired()) {
        bank.NextSize();
        player->Save();
    }
    const auto* record = SizeRecord(bankProducts, bank);
    if (!record || record->rewards.empty()) return;
    const auto& rewards = record->rewards;
    const auto size = static_cast<std::size_t>(bank.Size());
    // tiers is a separate list from the products, so it needs its own range check. With no tier
    // for this size, the title and image keep their earlier values.
    if (size < tiers.size()) {
        Write(title, SOText::Of(tiers[size].title));
        if (eng::Image* image = pigImage.Get()) image->sprite = tiers[size].image;
    }
    Write(minAmount, std::to_string(rewards.front().amount));
    Write(maxAmount, std::to_string(rewards.back().amount));
    // The step is capped at the last reward to keep the index in range, while the test for full
    // below uses the uncapped step, so a step past the end still counts as full.
    const int step = std::min(bank.Step(), static_cast<int>(rewards.size()) - 1);
    GemsBankBar{barFill, cursor}.Place(Fill(step, rewards.size()));
    Write(currentAmount, std::to_string(rewards[static_cast<std::size_t>(step)].amount));
    const bool full = bank.Step() >= static_cast<int>(rewards.size()) - 1;
    if (eng::Button* button = claimButton.Get()) button->SetInteractable(full);
    if (eng::Image* image = claimImage.Get()) image->sprite = full ? unLocked : locked;
    // Indexing is valid here because SizeRecord returned a record, which proves that the list
    // exists and that size is within it.
    const auto localized = (*bankProducts)[size].LocalizedPrice();
    Write(price, localized.currentPrice);
    SetShown(offer, localized.ratio > 0);
    // The ratio is rounded down, so 2.7 is shown as "x 2".
    if (localized.ratio > 0) Write(offerText, fmt::format("x {}", static_cast<int>(std::floor(localized.ratio))));
}

eng::Task<void> GemsBankPopup::Claim() {
    if (Popup* popup = Get<Popup>()) popup->Hide();
    if (!player || !bankProducts || !purchaseManager) co_return;
    const auto size = static_cast<std::size_t>(player->Data().GemsBank().Size());
    if (size >= bankProducts->Count()) co_return;
    // The bank moves on to its next size with the purchase's grant, as the
    // list hears of it; this popup is gone before the answer comes.
    auto* front = purchaseManager;
    // After this await only the local pointer and the returned rewards are used, never a member of
    // the popup. Keep it that way when adding steps.
    auto rewards = co_await front->Purchase((*bankProducts)[size]);
    // No rewards came back, so no chest is opened.
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, true, true);
}

// ---- after a run ----

void LevelGemsBankPopup::Describe(Schema<LevelGemsBankPopup>& schema) {
    schema.Field("player", &LevelGemsBankPopup::player)
        .Field("bankProducts", &LevelGemsBankPopup::bankProducts)
        .Field("duration", &LevelGemsBankPopup::duration)
        .Field("pigImage", &LevelGemsBankPopup::pigImage)
        .Field("barFill", &LevelGemsBankPopup::barFill)
        .Field("cursor", &LevelGemsBankPopup::cursor)
        .Field("currentAmount", &LevelGemsBankPopup::currentAmount)
        .Field("minAmount", &LevelGemsBankPopup::minAmount)
        .Field("maxAmount", &LevelGemsBankPopup::maxAmount)
        .Field("tiers", &LevelGemsBankPopup::tiers);
}

// Advances the bank by one step after a run and shows the change. Returns false when there is
// nothing to show: no player, no current chapter, no record, or fewer than two rewards, since a
// single step leaves no distance to animate.
bool LevelGemsBankPopup::Setup() {
    if (!player) return false;
    auto& profile = player->Data();
    if (profile.Progress().Chapter() == Brackenspire::Chapters::None) return false;
    SOGemsBank& bank = profile.GemsBank();
    if (bank.ClaimExpired()) bank.NextSize();
    const auto* record = SizeRecord(bankProducts, bank);
    if (!record || record->rewards.size() < 2) return false;
    const auto& rewards = record->rewards;
    // Taken before NextStep, because the animation needs the old step as its starting point.
    const int oldStep = bank.Step();
    const auto size = static_cast<std::size_t>(bank.Size());
    const int steps = static_cast<int>(rewards.size());
    if (size < tiers.size())
        if (eng::Image* image = pigImage.Get()) image->sprite = tiers[size];
    Write(minAmount, std::to_string(rewards.front().amount));
    Write(maxAmount, std::to_string(rewards.back().amount));
    if (oldStep < steps - 1) {
        // The new step is saved before the animation starts, so progress does not depend on the
        // animation finishing. It is then used directly as an index into rewards, which relies on
        // NextStep staying below the count passed to it.
        bank.NextStep(steps);
        player->Save();
        const int newStep = bank.Step();
        const GemsBankBar bar{barFill, cursor};
        const float from = Fill(oldStep, rewards.size());
        const float to = Fill(newStep, rewards.size());
        StartRoutine(IAnimation(bar.CursorAt(from), bar.CursorAt(to), rewards[static_cast<std::size_t>(oldStep)].amount,
                                rewards[static_cast<std::size_t>(newStep)].amount, from, to));
    } else {
        // In this branch the old step is at or past the end, so the result is the last step and
        // the fill is 1. The bank is neither advanced nor saved.
        const int step = std::min(oldStep, steps - 1);
        ShowReady(rewards[static_cast<std::size_t>(step)].amount, Fill(step, rewards.size()));
    }
    return true;
}

void LevelGemsBankPopup::ShowReady(int amount, float delta) {
    GemsBankBar{barFill, cursor}.Place(delta);
    Write(currentAmount, std::to_string(amount));
}

// Moves the marker, fill and number together from the old step to the new one. Progress follows
// elapsed time rather than a frame count, so the frame rate changes the smoothness but not the
// length.
Routine LevelGemsBankPopup::IAnimation(float start, float end, int amount, int desired, float lastDelta,
                                       float nextDelta) {
    auto place = [this](float at, float fill, int shown) {
        if (eng::RectTransform* marker = cursor.Get()) marker->anchoredPosition.x = at;
        if (eng::Image* image = barFill.Get()) image->SetFillAmount(fill);
        Write(currentAmount, std::to_string(shown));
    };
    // Draws the old state at once, so the popup does not show leftover values before the first
    // step of the loop.
    place(start, lastDelta, amount);
    const double begun = Runtime::Now();
    for (;;) {
        const double elapsed = Runtime::Now() - begun;
        // A duration of zero or less leaves on the first pass and goes straight to the final
        // state.
        if (elapsed >= duration) break;
        const float t = Clamp01(static_cast<float>(elapsed / duration));
        // The three values share the same t. Going from 100 to 200 at t = 0.256, the number is
        // 125.6, rounded down to 125.
        place(start + (end - start) * t, lastDelta + (nextDelta - lastDelta) * t,
              static_cast<int>(std::floor(static_cast<float>(amount) + static_cast<float>(desired - amount) * t)));
        co_await EndOfFrame{};
    }
    // The loop ends without drawing t = 1, so this call sets the exact final values; without it
    // the number could stop just short of the new amount.
    place(end, nextDelta, desired);
}

}  // namespace Drovenix::UI
