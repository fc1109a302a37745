#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/shop/ranking/so_vantorel_ranking.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

using Brackenspire::Vantorel::SOVantorelRanking;

/// The ranking button of the side row: it switches the menu to the ranking.
class RankingButton final : public Component {
public:
    void OpenRanking();
    static void Describe(Schema<RankingButton>& schema);

private:
    std::string navigationEvent = "ToRanking";
};

/// One row of the ranking: place, alias and kills; the player's own row stands out.
class RankingElement final : public Component {
public:
    void Setup(const SOVantorelRanking::RankingEntry& data);
    void SetLocalPlayerState();
    void OnAliasUpdated(const std::string& newAlias);
    static std::string FormatKills(int kills);
    bool LocalPlayer() const { return localPlayer; }
    static void Describe(Schema<RankingElement>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyPlace(bool frame);

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Text> position, playerName, kills;
    Ref<eng::Image> background, character, playerFrame, playerTag;
    Ref<SceneObject> localPlayerUI;
    Color playerFrameDefaultColor = Color::White(), playerFrameFirstColor = Color::White(),
          playerFrameSecondColor = Color::White(), playerFrameThirdColor = Color::White();
    std::string playerBackgroundDefaultSprite, playerBackgroundFirstSprite, playerBackgroundSecondSprite,
        playerBackgroundThirdSprite;
    bool localPlayer = false;
    int playerPosition = 0;
    eng::Subscriptions subscriptions;
};

/// The rewards of one place in the rewards popup.
class RankingRewardElement final : public Component {
public:
    void Setup(const std::vector<Brackenspire::Data::Product>& rewards);
    void SetLocalPlayer();
    static void Describe(Schema<RankingRewardElement>& schema);

private:
    Ref<ItemAutoView> itemView;
    Ref<SceneObject> rewardsContainer, localPlayerTag;
};

/// "RankingRewardsPopup": what each place earns this week, or last week's
/// rewards with the claim of the player's own.
class RankingRewardsController final : public Component {
public:
    static inline Event<> OnRewardsClaimed;

    void Setup(bool isThisWeek);
    void GetRewards();
    void HideRewards();
    void AnimateTapToClose();
    bool Claimed() const { return claimed; }
    static void Describe(Schema<RankingRewardsController>& schema);

private:
    void OnDisable() override;

    SOVantorelRanking* rankingData = nullptr;
    std::vector<Ref<RankingRewardElement>> rewardElements;
    Ref<SceneObject> claimButton;
    Ref<eng::Text> headerText, placeText;
    Brackenspire::Data::SOText* yourPositionText = nullptr;
    Brackenspire::Data::SOText* thisWeekHeader = nullptr;
    Brackenspire::Data::SOText* lastWeekHeader = nullptr;
    Ref<SceneObject> tapToClose;
    SOVantorelRanking::RewardLists rewards;
    Tween tapToCloseTween;
    bool claimed = false;
};

/// The ranking view: the week's best by kills, the player's own place, the
/// time to the next week, and the rewards of this week and last.
class RankingController final : public Component {
public:
    using RankingRewardWaiting = Event<>;
    static inline RankingRewardWaiting OnRankingRewardWaiting;

    Task<void> DownloadData();
    void SetTimer();
    void ShowDownloading();
    void ShowData();
    void ShowDownloadError();
    void FillData();
    void Exit();
    void OpenRewards(bool isThisWeek);
    void OnRewardsClaimed();
    /// A frame later, scrolls the list so that the row of `place` (1 = first)
    /// is the first one seen.
    Routine CenterOnPlayerplace(int place);
    bool Loading() const { return loading; }
    bool DataLoaded() const { return dataLoaded; }
    static void Describe(Schema<RankingController>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    SOVantorelRanking* rankingData = nullptr;
    Ref<RankingElement> rankingElement, playerRankingElement;
    Ref<SceneObject> RankingContainer, StateUI;
    Ref<eng::Text> stateText, timer;
    Ref<eng::Button> claimButton;
    Ref<eng::Image> claimButtonImage;
    std::string claimButtonEnabledSprite, claimButtonDisabledSprite;
    Brackenspire::Data::SOText* timerLabel = nullptr;
    Brackenspire::Data::SOText* downloadStateMessage = nullptr;
    Brackenspire::Data::SOText* errorStateMessage = nullptr;
    bool dataLoaded = false;
    bool loading = false;
    bool shown = false;
    eng::Subscriptions subscriptions;
};

/// The ranking button's dot: on while last week's reward waits.
class RankingButtonNotification final : public Component {
public:
    static void Describe(Schema<RankingButtonNotification>& schema);

private:
    void Awake() override;
    void OnDestroy() override;
    Ref<SceneObject> notification;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
