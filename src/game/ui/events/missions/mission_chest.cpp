/*
 * Shows and pays one chest of the daily or weekly medal track. Cost and rewards come from the
 * system data table of the track, while medals and claim flags come from the player's missions.
 * Setup stores track and position, which the later lookups depend on, then fills the tooltip and
 * the state. The state is refreshed when a mission slot reports new medals and after a claim. A
 * claim marks the flag first, then pays the rewards plus patrol gold, saves and raises the events.
 */
#include "game/ui/events/missions/mission_chest.h"

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/claims.h"
#include "game/ui/events/missions/mission_slot.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MissionChest>();
using MissionType = MissionsController::MissionType;

// Switches an entry on but does not switch any off; `SetupInfo` hides all four before it calls
// this.
void ShowCount(const Ref<SceneObject>& entry, const Ref<eng::Text>& label, int amount) {
    SetShown(entry, true);
    if (eng::Text* text = label.Get()) text->SetText("x" + std::to_string(amount));
}
}  // namespace

void MissionChest::Describe(Schema<MissionChest>& schema) {
    schema.Base<ClaimChestOf>()
        .Field("type", &MissionChest::type)
        .Field("index", &MissionChest::index)
        .Field("systemData", &MissionChest::systemData)
        .Field("player", &MissionChest::player)
        .Field("gemReward", &MissionChest::gemReward)
        .Field("gemCounter", &MissionChest::gemCounter)
        .Field("tokenReward", &MissionChest::tokenReward)
        .Field("tokenCounter", &MissionChest::tokenCounter)
        .Field("partReward", &MissionChest::partReward)
        .Field("partCounter", &MissionChest::partCounter)
        .Field("keyReward", &MissionChest::keyReward)
        .Field("keyCounter", &MissionChest::keyCounter)
        .Field("goldCounter", &MissionChest::goldCounter)
        .Method("Claim", &MissionChest::Claim)
        .Method("ShowInfo", &MissionChest::ShowInfo);
}

void MissionChest::OnEnable() {
    ClaimChestOf::OnEnable();
    // `MissionSlot::Claim` raises this event after adding medals, which may bring the chest to its
    // cost.
    subscriptions += MissionSlot::OnMedalsUpdated.Subscribe(this, &MissionChest::UpdateState);
}

// Null without system data or when `index` lies outside the track's table; callers treat that as a
// chest with nothing to show or pay.
const SOSystemData::MissionChestData* MissionChest::Data(Type track) const {
    if (!systemData) return nullptr;
    const auto& table = track == Type::Daily ? systemData->DailyMissionsChests : systemData->WeeklyMissionsChests;
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// The result is a view and not a copy: `Claim` marks the chest by writing through it. Without a
// player it is empty, so bounds checks against it fail.
std::span<bool> MissionChest::ClaimedChests(Type track) const {
    if (!player) return {};
    auto& missions = player->Data().Missions();
    if (track == Type::Daily) return missions.Daylies().ClaimedChests();
    return missions.Weeklies().ClaimedChests();
}

int MissionChest::Medals(Type track) const {
    if (!player) return 0;
    auto& missions = player->Data().Missions();
    return track == Type::Daily ? missions.Daylies().Medals() : missions.Weeklies().Medals();
}

// A chest without a flag reads as unclaimed. A negative index turns into a huge unsigned number
// and fails the same bounds check.
bool MissionChest::IsClaimed(Type track) const {
    const auto flags = ClaimedChests(track);
    return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// A chest beyond the period's claim flags cannot be marked claimed, so it is
// never offered: a longer chest table than the profile keeps shows, but pays nothing twice.
bool MissionChest::Interactable(Type track) const {
    const auto* chest = Data(track);
    const bool flagged = index >= 0 && static_cast<std::size_t>(index) < ClaimedChests(track).size();
    // The medals are compared and not deducted: at a cost of 40, 39 medals are too few and 40 are
    // enough, and they still count for the next chest.
    return chest && flagged && !IsClaimed(track) && Medals(track) >= chest->MedalCost;
}

void MissionChest::Setup(Type chestType, int position, MissionsController& owner) {
    // `Data`, `ClaimedChests` and the two calls at the end read `type` and `index`, so these are
    // stored first.
    controller = &owner;
    type = chestType;
    index = position;
    if (static_cast<std::size_t>(index) >= ClaimedChests().size())
        LogWarning("Mission chest {} has no claim flag in the profile and cannot be claimed", index);
    if (const auto* chest = Data())
        if (eng::Text* text = counter.Get()) text->SetText(std::to_string(chest->MedalCost));
    SetupInfo();
    UpdateState();
}

// Gives 0 when the chest, system data or player is absent, and in that case chooses no patrol row,
// so a later call can still do so.
int MissionChest::PatrolGold() {
    const auto* chest = Data();
    if (!chest || !systemData || !player) return 0;
    // The row is chosen once and kept, so the tooltip and the payment work from the same steps
    // even if the player's chapter moves on in between.
    if (!patrolChosen) {
        const int completed = player->Data().Progress().ChapterNumber();
        const auto& entries = systemData->PatrolProgresses;
        // The entry passed last before the first one that reaches the player's chapter.
        for (const auto& entry : entries) {
            // Relies on entries sorted by rising `Map`. With maps 1, 5 and 10, chapter 7 takes the
            // entry of map 5, and chapter 5 takes that of map 1, because an equal map already
            // stops the loop.
            if (entry.Map >= completed) break;
            patrolRewards = entry.Progress;
        }
        // When the first entry already reaches the chapter, the loop stores nothing, and the first
        // entry serves as the floor.
        if (patrolRewards.empty() && !entries.empty()) patrolRewards = entries.front().Progress;
        patrolChosen = true;
    }
    int gold = 0;
    // Hours become minutes to match the steps, which are expected in rising order. For 2 hours the
    // limit is 120: of steps at 60, 120 and 180 minutes the one at 120 wins. Its gold replaces the
    // earlier value and is not added to it, and if even the first step is past the limit the
    // result is 0.
    const float limit = static_cast<float>(chest->PatrolHoursGoldReward) * 60.f;
    for (const auto& step : patrolRewards) {
        if (step.Minutes > limit) break;
        gold = step.Gold;
    }
    return gold;
}

void MissionChest::SetupInfo() {
    const auto* chest = Data();
    if (!chest) return;
    for (auto* entry : {&gemReward, &tokenReward, &partReward, &keyReward}) SetShown(*entry, false);
    for (const Product& reward : chest->Rewards) {
        switch (reward.type) {
            case Product::Type::EquipmentPart:
                ShowCount(partReward, partCounter, reward.amount);
                break;
            case Product::Type::Gems:
                ShowCount(gemReward, gemCounter, reward.amount);
                break;
            case Product::Type::LifeToken:
                ShowCount(tokenReward, tokenCounter, reward.amount);
                break;
            case Product::Type::SpecialKeys:
                ShowCount(keyReward, keyCounter, reward.amount);
                break;
            // Other kinds have no tooltip entry, yet `Claim` still passes them on for payment.
            default:
                break;
        }
    }
    if (eng::Text* text = goldCounter.Get()) text->SetText(FormatShort(PatrolGold()));
}

void MissionChest::UpdateState() {
    if (type == Type::Daily)
        UpdateDailyState();
    else
        UpdateWeeklyState();
}

void MissionChest::UpdateDailyState() { ShowState(Type::Daily); }

void MissionChest::UpdateWeeklyState() { ShowState(Type::Weekly); }

void MissionChest::ShowState(Type track) { ClaimChestOf::ShowState(IsClaimed(track), Interactable(track)); }

void MissionChest::Claim() {
    const auto* chest = Data();
    // The state is checked again at the press. `Interactable` also proves that the flag exists,
    // which is why the write below needs no bounds check of its own.
    if (!chest || !player || !Interactable()) return;
    const auto flags = ClaimedChests();
    // Set before the controller checks its notifications and before `UpdateState`, which reads
    // this flag to show the chest as open.
    flags[static_cast<std::size_t>(index)] = true;
    if (MissionsController* owner = controller.Get())
        owner->CheckNotifications(type == Type::Weekly ? MissionType::Weeklies : MissionType::Dailies);
    std::vector<Product> rewards = SplitRewards(chest->Rewards);
    const int gold = PatrolGold();
    // The patrol gold is added after the split, as one product of its own.
    rewards.emplace_back(Product::Type::Gold, gold);
    player->Data().Reward(rewards);
    ShowChestPopup(rewards, false, ChestOpenPopup::ChestType::white);
    UpdateState();
    player->Save();
    OnChestClaimed();
    // Reports the patrol gold alone; gold listed in the chest's own rewards is not included.
    OnClaimed(type, index, gold);
}

}  // namespace Drovenix::UI
