#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/data/records/gear_types.h"

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace eng {
class AudioSource;
}

namespace Drovenix::UI {

/// The results that close every won or lost run. It works out the run's
/// rewards (experience by the level's table, body parts and gear on a win,
/// the challenge marks, the run's gold) and writes them into the profile,
/// reveals the panels and reward tiles one after another, saves the profile
/// and raises `OnEndGamePopupFinish`; a video then doubles the run's gold,
/// kept with the next save; "Let's go" closes it.
class EndGamePopUp final : public Component {
public:
    static void Describe(Schema<EndGamePopUp>& schema);

    static inline Event<int, int> OnRewarded;
    using EndGamePopupFinish = Event<>;
    static inline EndGamePopupFinish OnEndGamePopupFinish;

    void Setup();
    void CreateRewardsData();
    void Close();
    void ReRollWithAds();
    void OnAdFinished(const Services::Ads::AdReward& reward);
    void ApplyX2Reward();

    int Exp() const { return exp; }
    int Parts(int bodyPart) const { return parts[static_cast<std::size_t>(bodyPart)]; }
    /// The drawn places in the gear pools, weapons first, in draw order.
    const std::vector<int>& GearRewards() const { return equipentRewards; }

    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Services::Ads::SORewardedAd* rewardedAd = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
    Ref<SceneObject> rerollAdsButton;
    /// The doubling button's video mark, and what stands there when videos are removed.
    Ref<eng::Image> rerollAdsIcon;
    std::string noAdsIcon;
    Ref<SceneObject> headerPanel, timesPanel, congratulationsPanel, killsPanel, resultContainer, rewardsContainer,
        letsGoButton;
    Ref<eng::Text> title, chapter, victoryChapter, mainTime, recordTime, killsCounter, resultNormal, resultBeacon,
        resultHarvest;
    Ref<SceneObject> newRecord, resultHarvestIcon;
    /// One of them shows the mode's goal.
    Ref<SceneObject> normalResultPanel, beaconResultPanel, harvestResultPanel;
    /// The stars round the title and the gold frame round the panel, on a win only.
    Ref<SceneObject> particles, frame;
    /// Tinted on a win (the rewards' viewport on a loss).
    Ref<eng::Image> header, background, killsContainer, rewardsViewport;
    Color recordTimeColor{1, 0.85f, 0.35f, 1};
    Color headerVictoryColor = Color::White(), backgroundVictoryColor = Color::White(),
          backgroundVictoryDarkColor = Color::White(), rewardsViewportDefeatColor = Color::White();
    /// What a won run can hand out, one of each at most per run.
    std::vector<Brackenspire::WeaponType> weaponRewards;
    std::vector<Brackenspire::EquipmentType> equipmentRewards;
    int dailyChallengeParts = 15;
    int dailyChallengeEquipments = 4;
    Brackenspire::Data::SOLibrary* products = nullptr;
    /// The sting played once the results have sprung in.
    std::string winSound, loseSound;
    /// Each panel of the reveal as it pops in, each reward tile as it lands,
    /// and the gold as a video doubles it.
    std::string panelSound, tileSound, doubleSound;
    /// A music bed that rises under the results once they are all shown,
    /// over `musicFade` seconds, as loud as the player's music setting, and
    /// plays until the results close.
    Ref<eng::AudioSource> music;
    float musicFade = 2;
    Ref<SceneObject> gridContainer;
    Ref<SceneObject> tileTemplate;
    /// The rewards' box is as tall as its rows of tiles plus `rewardsFrame` (its heading and margins); the panel
    /// shrinks with it, by `rewardsGap` more when there is no reward, and by `doubleGoldBand` when there is no
    /// gold to double.
    float rewardsFrame = 130, rewardsGap = 20, doubleGoldBand = 130;
    Brackenspire::Data::SOText *victoryText = nullptr, *defeatText = nullptr, *chapterText = nullptr,
                               *youSurvivedText = nullptr, *youDiedText = nullptr, *dailyChallengeText = nullptr,
                               *tutorialText = nullptr, *fixedText = nullptr, *notFixedText = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Routine ShowData();
    void ShowGemsBankPopup();
    void PopIn(SceneObject& object, bool isReward);
    /// A reward tile on `plate` (the template's own when empty), set up with `reward`.
    template <class... Reward>
    SceneObject* AddTile(const std::string& plate, Reward... reward);
    void DrawGear(int draws);
    bool ShowsGold() const;
    bool OffersDoubleGold() const;
    int PartTiles() const;
    void FitPanelToRewards();
    void ShowTimes();
    void ShowModeResult(bool won);
    void Tint(bool won);
    void PlaySound(const std::string& clip);
    void HandleShown();
    void StartMusic();

    int exp = 0;
    std::array<int, 6> parts{};
    std::vector<int> equipentRewards;
    bool closing = false;
    bool adWatched = false;
    bool doubled = false;
    Ref<SceneObject> goldItemView;
    Tween musicRise;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
