#pragma once

#include <array>
#include <string>

#include "game/common/engine.h"

namespace eng {
class Text;
}

namespace Brackenspire::Data {
class SOText;
}

namespace Brackenspire::Vantorel {
class SOVantorelPlayer;
}

namespace Drovenix::Data {
class SOSystemData;
}

namespace Brackenspire::Data::User {
class SOUserData;
}

namespace Drovenix::Services::Ads {
class SOAdvertisement;
struct AdReward;
}  // namespace Drovenix::Services::Ads

namespace Drovenix::UI {

/// The results that close every won or lost run. It works out the run's
/// rewards (experience by the level's table, body parts on a win, the run's
/// gold) and writes them into the profile, reveals the panels and reward
/// tiles one after another, saves the profile and raises
/// `OnEndGamePopupFinish`; a video then doubles the run's gold, kept with
/// the next save; "Let's go" closes it.
class EndGamePopUp final : public Component {
public:
    static void Describe(Schema<EndGamePopUp>& schema);

    static inline Event<int, int> OnRewarded;
    static inline Event<> OnEndGamePopupFinish;

    void Setup();
    void CreateRewardsData();
    void Close();
    void ReRollWithAds();
    void OnAdFinished(const Services::Ads::AdReward& reward);
    void ApplyX2Reward();

    int Exp() const { return exp; }
    int Parts(int bodyPart) const { return parts[static_cast<std::size_t>(bodyPart)]; }

    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Services::Ads::SOAdvertisement* rewardedAd = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
    Ref<SceneObject> rerollAdsButton;
    Ref<SceneObject> headerPanel, timesPanel, congratulationsPanel, killsPanel, resultContainer, rewardsContainer,
        letsGoButton;
    Ref<eng::Text> title, chapter, mainTime, killsCounter, resultNormal;
    Ref<SceneObject> gridContainer;
    Ref<SceneObject> tileTemplate;
    /// Tile icons: one per body part in their order, then gold, then experience.
    std::vector<std::string> rewardIcons;
    Brackenspire::Data::SOText *victoryText = nullptr, *defeatText = nullptr, *chapterText = nullptr,
                               *youSurvivedText = nullptr, *youDiedText = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Routine ShowData();
    void PopIn(SceneObject& object, bool isReward);
    SceneObject* AddTile(const std::string& icon, int count);

    int exp = 0;
    std::array<int, 6> parts{};
    bool closing = false;
    bool adWatched = false;
    bool doubled = false;
    Ref<SceneObject> goldItemView;
};

}  // namespace Drovenix::UI
