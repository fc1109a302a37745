#pragma once

#include <span>
#include <string>

#include "game/common/engine.h"
#include "game/ui/events/missions/missions_controller.h"
#include "game/ui/kit/forward.h"
#include "game/ui/kit/video_mark.h"

namespace Drovenix::UI {

/// One row of the missions popup: what to do, how far it is, the medals or
/// gems it pays, and a button to claim it or to go and do it (an ad row
/// plays its ad from there).
class MissionSlot final : public Component {
public:
    using MissionType = MissionsController::MissionType;

    static inline Event<> OnMedalsUpdated;
    static inline Event<> OnMissionClaimed;
    static inline Event<MissionType, int> OnClaimed;
    static inline Event<MissionType, int> OnStart;

    void SetupSlot(MissionsController& controller, const MissionsController::MissionData& data, MissionType type,
                   int index);
    void SetupSlot();
    void Claim();
    void GoNow();
    void ShowAd();
    /// Button-used reports: the event's name, the mission type's name, "_" and the row's table index.
    void LaunchClaimAnalyticsEvent();
    void LaunchGoNowAnalyticsEvent();
    bool IsAd() const { return isAd; }
    bool IsClaimed() const;
    float Ratio() const;
    int Index() const { return index; }

    static void Describe(Schema<MissionSlot>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    Brackenspire::Data::User::SOMissions* Missions() const;
    std::span<bool> ClaimedMissions() const;

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Image> rewardImage;
    Ref<eng::Text> rewardCounter, description, progressText;
    Ref<eng::Slider> progress;
    Ref<SceneObject> claimButton, goNowButton, checkIcon;
    std::string gemIcon, medalIcon;
    Ref<eng::Text> goText;
    /// Shown on the go button of the missions that ask for a video.
    VideoMark goAd;
    Brackenspire::Data::SOText* go = nullptr;
    Brackenspire::Data::SOText* watch = nullptr;
    Ref<Services::Analytics::AnalyticsButtonUsedEvent> analyticsEventLauncher;
    std::string claimEventName, goNowEventName;

    MissionsController::MissionData data;
    int index = 0;
    Ref<MissionsController> controller;
    MissionType type = MissionType::Dailies;
    bool isAd = false;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
