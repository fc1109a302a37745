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

namespace Drovenix::UI {

/// The results that close every won or lost run. It works out the run's
/// rewards (experience by the level's table, body parts on a win, the run's
/// gold) and writes them into the profile, reveals the panels and reward
/// tiles one after another, saves the profile and raises
/// `OnEndGamePopupFinish`; "Let's go" closes it.
class EndGamePopUp final : public Component {
public:
    static void Describe(Schema<EndGamePopUp>& schema);

    static inline Event<int, int> OnRewarded;
    static inline Event<> OnEndGamePopupFinish;

    void Setup();
    void CreateRewardsData();
    void Close();

    int Exp() const { return exp; }
    int Parts(int bodyPart) const { return parts[static_cast<std::size_t>(bodyPart)]; }

    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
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
    Routine ShowData();
    void PopIn(SceneObject& object, bool isReward);
    void AddTile(const std::string& icon, int count);

    int exp = 0;
    std::array<int, 6> parts{};
    bool closing = false;
};

}  // namespace Drovenix::UI
