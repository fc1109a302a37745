/*
 * Shows the daily reward chests as a row with a claimed counter and a progress bar, and grants a
 * chest's reward when it is claimed. The progress component hands each chest its place in the row
 * and itself as owner. Both listen for claimed daily rewards, the component to refresh counter and
 * bar, each chest to refresh its own state. A chest claim reports back to the component, which
 * sets the row up again once no chest holds a state.
 */
#include "game/ui/events/login/daily_rewards_chests.h"

#include <fmt/format.h>

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_system_data.h"
#include "game/data/user/rewards/so_daily_rewards.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/claims.h"
#include "game/ui/events/login/rewards_controller.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<DailyRewardsChestProgress, DailyRewardsChest>();
}  // namespace

void DailyRewardsChestProgress::Describe(Schema<DailyRewardsChestProgress>& schema) {
    schema.Field("userDailyRewards", &DailyRewardsChestProgress::userDailyRewards)
        .Field("chests", &DailyRewardsChestProgress::chests)
        .Field("claimedRewardsCounter", &DailyRewardsChestProgress::claimedRewardsCounter)
        .Field("slider", &DailyRewardsChestProgress::slider);
}

void DailyRewardsChestProgress::Start() {
    SetupChests();
    SetClaimedCounter();
}

void DailyRewardsChestProgress::OnEnable() {
    subscriptions +=
        RewardsController::OnDailyRewardClaimed.Subscribe(this, &DailyRewardsChestProgress::SetClaimedCounter);
}

void DailyRewardsChestProgress::OnDisable() { subscriptions.Clear(); }

void DailyRewardsChestProgress::SetupChests() {
    if (!userDailyRewards) return;
    // A chest's position in the list becomes its section, which later indexes the claimed states,
    // so the list order matters. Empty references are skipped without shifting the others.
    for (std::size_t k = 0; k < chests.size(); ++k)
        if (DailyRewardsChest* chest = chests[k].Get())
            chest->Setup(userDailyRewards->CurrentFirstChestIndex(), static_cast<int>(k), *this);
}

void DailyRewardsChestProgress::SetClaimedCounter() {
    if (!userDailyRewards) return;
    if (eng::Text* text = claimedRewardsCounter.Get())
        text->SetText(std::to_string(userDailyRewards->ClaimedRewardsCount()));
    SetupSlider();
}

void DailyRewardsChestProgress::SetupSlider() {
    if (!userDailyRewards) return;
    // Only claims made within the current row count, at two per earlier chest. With 7 rewards
    // claimed and a first chest index of 2, the bar shows 7 - 4 = 3 claims out of the row's full
    // span.
    if (eng::Slider* bar = slider.Get())
        bar->SetValue(static_cast<float>(userDailyRewards->ClaimedRewardsCount() -
                                         userDailyRewards->CurrentFirstChestIndex() * 2) /
                      static_cast<float>(SODailyRewards::ChestCount * SODailyRewards::ChestRewardInterval));
}

void DailyRewardsChestProgress::CheckProgression() {
    if (!userDailyRewards) return;
    // A single chest that is ready or claimed keeps the present row. Only when all states are None
    // are the chests bound to the current first index and the bar recalculated.
    for (ClaimedState state : userDailyRewards->ClaimedChests())
        if (state != ClaimedState::None) return;
    SetupChests();
    SetupSlider();
}

void DailyRewardsChest::Describe(Schema<DailyRewardsChest>& schema) {
    schema.Base<ClaimChestOf>()
        .Field("playerDailyRewards", &DailyRewardsChest::playerDailyRewards)
        .Field("products", &DailyRewardsChest::products)
        .Field("systemData", &DailyRewardsChest::systemData)
        .Field("player", &DailyRewardsChest::player)
        .Field("rewardInfoBackground", &DailyRewardsChest::rewardInfoBackground)
        .Field("rewardInfoIcon", &DailyRewardsChest::rewardInfoIcon)
        .Field("rewardInfoCounter", &DailyRewardsChest::rewardInfoCounter)
        .Method("Claim", &DailyRewardsChest::Claim)
        .Method("ShowInfo", &DailyRewardsChest::ShowInfo);
}

void DailyRewardsChest::OnEnable() {
    ClaimChestOf::OnEnable();
    subscriptions += RewardsController::OnDailyRewardClaimed.Subscribe(this, &DailyRewardsChest::UpdateState);
}

void DailyRewardsChest::Setup(int progressionFirstIndex, int section, DailyRewardsChestProgress& owner) {
    controller = &owner;
    sectionIndex = section;
    // The section stays within the row while this index runs on across rows: a first index of 4
    // and section 1 give 5.
    progressionIndex = progressionFirstIndex + section;
    if (systemData) {
        const auto& first = systemData->DailyRewardProgressRewards;
        const auto& looped = systemData->DailyRewardLoopedRewards;
        const Product* source = nullptr;
        // The first list is indexed by overall progress, the looped one by place in the row, so
        // looped rewards repeat with each row. An index past the first list's end also falls
        // through to the looped list. If neither has an entry, the previous reward stays.
        if (progressionIndex < SODailyRewards::ChestCount && static_cast<std::size_t>(progressionIndex) < first.size())
            source = &first[static_cast<std::size_t>(progressionIndex)];
        else if (static_cast<std::size_t>(sectionIndex) < looped.size())
            source = &looped[static_cast<std::size_t>(sectionIndex)];
        if (source) reward = Product(source->type, source->amount);
    }
    // The label is the number of claims that opens this chest: index 0 shows 2, index 5 shows 12.
    if (eng::Text* text = counter.Get()) text->SetText(std::to_string(progressionIndex * 2 + 2));
    SetupInfo();
    UpdateState();
}

void DailyRewardsChest::SetupInfo() {
    if (products) {
        if (eng::Image* plate = rewardInfoBackground.Get()) plate->sprite = products->GetRarity(reward);
        if (eng::Image* icon = rewardInfoIcon.Get()) icon->sprite = products->GetImage(reward).value_or("");
    }
    if (eng::Text* text = rewardInfoCounter.Get()) text->SetText(FormatShort(reward.amount));
}

void DailyRewardsChest::UpdateState() {
    if (!playerDailyRewards) return;
    // The section indexes the states directly, so Setup must have given this chest a valid one
    // before a claim event arrives.
    const ClaimedState state = playerDailyRewards->ClaimedChests()[static_cast<std::size_t>(sectionIndex)];
    ShowState(state == ClaimedState::Claimed, state == ClaimedState::Ready);
}

void DailyRewardsChest::Claim() {
    // The ready test is what stops a second press from granting the reward again.
    if (!playerDailyRewards || !player || !playerDailyRewards->IsChestReady(sectionIndex)) return;
    player->Data().Reward(reward);
    ShowChestPopup({reward}, false, ChestOpenPopup::ChestType::white);
    playerDailyRewards->ClaimChest(sectionIndex);
    // This must follow the grant and the popup: it may call Setup on this very chest and replace
    // the reward member with the next row's. It must also follow ClaimChest, whose result it
    // inspects.
    if (DailyRewardsChestProgress* owner = controller.Get()) owner->CheckProgression();
    // Needed when the row was kept, as Setup has then not refreshed this chest.
    UpdateState();
    // Saving comes last so that it follows both the grant and the chest's claimed mark.
    player->Save();
}

}  // namespace Drovenix::UI
