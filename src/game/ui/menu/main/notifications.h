#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The missions button's dot and number: the missions done and not claimed
/// and the medal chests that can be opened.
class MissionsNotificationCounter final : public Component {
public:
    static inline Event<> OnMissionsRewarReady;

    void Recount();
    int LastCount() const { return count; }

    static void Describe(Schema<MissionsNotificationCounter>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    /// What the dot counts in the profile and the tables as they stand.
    int Count() const;

    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> notificationDot;
    Ref<eng::Text> notificationCounter;
    int count = 0;
    bool cancelled = false;
    Subscriptions listening;
};

/// The patrol button's dot: on once the patrol has run longer than its first step.
class PatrolNotification final : public Component {
public:
    void Check();
    static void Describe(Schema<PatrolNotification>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Ref<SceneObject> notificationDot;
    Subscriptions listening;
};

/// The login rewards button's dot: on while a calendar day is ready.
class DailyRewardsNotification final : public Component {
public:
    static inline Event<> OnDailyRewardReady;
    void Check();
    static void Describe(Schema<DailyRewardsNotification>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SODailyRewards* dailyRewards = nullptr;
    Ref<SceneObject> notificationDot;
    Subscriptions listening;
};

class DailyChallengeButton;
class ChallengeModeController;

/// The daily challenge switch's dot: on while a chest of the day is ready,
/// off at once while the daily panel is open.
class DailyChallengeNotification final : public Component {
public:
    void Check();
    static void Describe(Schema<DailyChallengeNotification>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleStateUpdated(bool active);

    Brackenspire::Data::User::SODailyChallenges* dailyChallenges = nullptr;
    Ref<SceneObject> notificationDot;
    Ref<DailyChallengeButton> dailyChallengeButton;
    Subscriptions listening;
};

/// The challenges tab's dot: on while a won tier or mega challenge waits to be claimed.
class ChallengesNotification final : public Component {
public:
    void CheckChallenges();
    void CheckMegaChallenges();
    static void Describe(Schema<ChallengesNotification>& schema);

private:
    void Start() override;
    void SetDot();

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> notificationDot;
    Ref<ChallengeModeController> challengeModeController;
    bool rewardReady = false;
    bool megaRewardReady = false;
    Subscription claimed;  ///< Heard while a reward waits.
    Subscription megaClaimed;
};

}  // namespace Drovenix::UI
