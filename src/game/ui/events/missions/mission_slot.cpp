/*
 * Shows one mission or achievement and handles its two buttons. The controller hands over the
 * mission, track and position; these are stored, and the slot can then repaint itself from the
 * profile whenever an ad has been watched. A claim checks the progress again, sets the claim flag,
 * and pays either gems to the player or medals to a track, after which the chests and the bar are
 * refreshed. Everything is saved once before the events go out.
 */
#include "game/ui/events/missions/mission_slot.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/analytics_events.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MissionSlot>();
using Brackenspire::Data::DailyMissions;
using Brackenspire::Data::WeeklyMissions;
}  // namespace

void MissionSlot::Describe(Schema<MissionSlot>& schema) {
    schema.Field("player", &MissionSlot::player)
        .Field("rewardImage", &MissionSlot::rewardImage)
        .Field("rewardCounter", &MissionSlot::rewardCounter)
        .Field("description", &MissionSlot::description)
        .Field("progressText", &MissionSlot::progressText)
        .Field("progress", &MissionSlot::progress)
        .Field("claimButton", &MissionSlot::claimButton)
        .Field("goNowButton", &MissionSlot::goNowButton)
        .Field("checkIcon", &MissionSlot::checkIcon)
        .Field("gemIcon", &MissionSlot::gemIcon)
        .Field("medalIcon", &MissionSlot::medalIcon)
        .Field("goText", &MissionSlot::goText)
        .Field("goAd", &MissionSlot::goAd)
        .Field("go", &MissionSlot::go)
        .Field("watch", &MissionSlot::watch)
        .Field("analyticsEventLauncher", &MissionSlot::analyticsEventLauncher)
        .Field("claimEventName", &MissionSlot::claimEventName)
        .Field("goNowEventName", &MissionSlot::goNowEventName)
        .Method("Claim", &MissionSlot::Claim)
        .Method("GoNow", &MissionSlot::GoNow)
        .Method("LaunchClaimAnalyticsEvent", &MissionSlot::LaunchClaimAnalyticsEvent)
        .Method("LaunchGoNowAnalyticsEvent", &MissionSlot::LaunchGoNowAnalyticsEvent);
}

void MissionSlot::LaunchClaimAnalyticsEvent() {
    // The event name is the configured prefix, the name of the track and the position, so the
    // mission at index 3 ends in "_3".
    if (auto* launcher = analyticsEventLauncher.Get())
        launcher->LaunchButtonUsedEvent(claimEventName + std::string(NameOf(type)) + "_" + std::to_string(index));
}

void MissionSlot::LaunchGoNowAnalyticsEvent() {
    if (auto* launcher = analyticsEventLauncher.Get())
        launcher->LaunchButtonUsedEvent(goNowEventName + std::string(NameOf(type)) + "_" + std::to_string(index));
}

SOMissions* MissionSlot::Missions() const { return player ? &player->Data().Missions() : nullptr; }

// A type that is neither daily nor weekly reads the achievements. The result is a view through
// which `Claim` writes, and it is empty without a player.
std::span<bool> MissionSlot::ClaimedMissions() const {
    SOMissions* missions = Missions();
    if (!missions) return {};
    if (type == MissionType::Dailies) return missions->Daylies().ClaimedMissions();
    if (type == MissionType::Weeklies) return missions->Weeklies().ClaimedMissions();
    return missions->Achievements().Claimed();
}

bool MissionSlot::IsClaimed() const {
    const auto flags = ClaimedMissions();
    return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// Without a player the ratio is 0, which counts as not reached.
float MissionSlot::Ratio() const {
    SOMissions* missions = Missions();
    return missions ? data.Ratio(missions->GetValue(data.StatKey)) : 0.f;
}

void MissionSlot::OnEnable() {
    if (SOMissions* missions = Missions()) {
        // Both tracks are listened to because the slot's type is set by `SetupSlot` and may change
        // after the slot is enabled.
        subscriptions += missions->Daylies().OnAdWatched.Subscribe([this] { SetupSlot(); });
        subscriptions += missions->Weeklies().OnAdWatched.Subscribe([this] { SetupSlot(); });
    }
}

void MissionSlot::OnDisable() { subscriptions.Clear(); }

// Stores its arguments before painting, since the overload without parameters works from the
// members alone.
void MissionSlot::SetupSlot(MissionsController& owner, const MissionsController::MissionData& mission,
                            MissionType missionType, int position) {
    controller = &owner;
    data = mission;
    type = missionType;
    index = position;
    SetupSlot();
}

void MissionSlot::SetupSlot() {
    SOMissions* missions = Missions();
    if (!missions) return;
    if (eng::Text* text = description.Get()) text->SetText(data.Description);
    // Track and stat must both match, so an achievement that counts ads is not an ad mission.
    // `IsDaily` and `IsWeekly` come first so that a key is converted only by the getter of its own
    // group. `GoNow` relies on this flag too.
    isAd = (type == MissionType::Dailies && SOMissions::IsDaily(data.StatKey) &&
            SOMissions::GetDaily(data.StatKey) == DailyMissions::AdsWatched) ||
           (type == MissionType::Weeklies && SOMissions::IsWeekly(data.StatKey) &&
            SOMissions::GetWeekly(data.StatKey) == WeeklyMissions::AdsWatched);
    if (eng::Text* text = goText.Get()) text->SetText(SOText::Of(isAd ? watch : go));
    SetShown(goAd.image, isAd);
    // `player` needs no check here, because `Missions` has already returned non-null.
    goAd.Show(player->Data().Benefits().Get().RemoveAds());
    if (eng::Image* image = rewardImage.Get())
        image->sprite = data.Reward.type == Product::Type::MissionMedal ? medalIcon : gemIcon;
    if (eng::Text* text = rewardCounter.Get()) text->SetText(std::to_string(data.Reward.amount));
    const int value = missions->GetValue(data.StatKey);
    const float ratio = data.Ratio(value);
    if (eng::Slider* bar = progress.Get()) bar->SetValue(ratio);
    if (eng::Text* text = progressText.Get())
        text->SetText(fmt::format("{}/{}", std::min(value, data.Count), data.Count));
    // A claimed mission shows only the tick, whatever its progress, so this test comes before the
    // ratio.
    if (IsClaimed()) {
        SetShown(claimButton, false);
        SetShown(goNowButton, false);
        SetShown(checkIcon, true);
        return;
    }
    const bool reached = std::clamp(ratio, 0.f, 1.f) >= 1;
    // The two buttons exclude each other: a ratio of 0.8 shows the go button, and 1 or more shows
    // the claim button.
    SetShown(claimButton, reached);
    SetShown(goNowButton, !reached);
    SetShown(checkIcon, false);
}

void MissionSlot::Claim() {
    SOMissions* missions = Missions();
    MissionsController* owner = controller.Get();
    // Checked again at the press, so a repeated press on a claimed mission or one with too little
    // progress pays nothing.
    if (!missions || !owner || IsClaimed() || Ratio() < 1) return;
    SetShown(claimButton, false);
    SetShown(goNowButton, false);
    SetShown(checkIcon, true);
    const auto flags = ClaimedMissions();
    if (static_cast<std::size_t>(index) < flags.size()) flags[static_cast<std::size_t>(index)] = true;
    // Gems go straight to the player; every other reward kind is counted as medals of a track.
    if (data.Reward.type == Product::Type::Gems) {
        const Product gems(Product::Type::Gems, data.Reward.amount);
        ShowChestPopup({gems}, false, ChestOpenPopup::ChestType::blue);
        player->Data().Reward(gems);
        owner->CheckNotifications(MissionType::Achievements);
    } else {
        // The medals go to the track named by the controller's `ChestType`, not by the slot's own
        // `type`.
        const bool weekly = owner->ChestType() != MissionChestType::Daily;
        if (weekly)
            missions->Weeklies().Reward(data.Reward.amount);
        else
            missions->Daylies().Reward(data.Reward.amount);
        owner->CheckNotifications(weekly ? MissionType::Weeklies : MissionType::Dailies);
        ShowChestPopup({Product(data.Reward.type, data.Reward.amount)}, false, ChestOpenPopup::ChestType::blue);
        // Raised after the medals are added, because `MissionChest::UpdateState` answers by
        // comparing the new total with its cost.
        OnMedalsUpdated();
        owner->UpdateChestSlider(true);
    }
    // One save after both the flag and the reward, so that the stored profile holds the two
    // together.
    player->Save();
    OnMissionClaimed();
    OnClaimed(type, index);
}

void MissionSlot::GoNow() {
    // An ad mission is played from the open popup; for the others the popup closes before
    // `OnStart` tells listeners which mission to go to.
    if (isAd) {
        ShowAd();
        return;
    }
    if (MissionsController* owner = controller.Get()) owner->ClosePopup();
    OnStart(type, index);
}

void MissionSlot::ShowAd() {
    SOMissions* missions = Missions();
    if (!missions) return;
    // `GoNow` gets here only with `isAd` set, which `SetupSlot` grants to daily and weekly
    // missions alone, so the other branch means daily.
    if (type == MissionType::Weeklies)
        missions->Weeklies().ShowAd();
    else
        missions->Daylies().ShowAd();
}

}  // namespace Drovenix::UI
