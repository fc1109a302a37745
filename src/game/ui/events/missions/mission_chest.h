#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/so_system_data.h"
#include "game/ui/events/missions/missions_controller.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
namespace Brackenspire::Vantorel {
class SOVantorelPlayer;
}

namespace Drovenix::UI {

/// A medal chest over the missions list: it opens once the period holds as
/// many medals as it costs, and pays its rewards and some hours' worth of
/// patrol gold. Medals are not spent; the costs are marks along one bar.
class MissionChest final : public Component {
public:
    using Type = MissionChestType;

    static inline Event<> OnChestClaimed;
    static inline Event<MissionChest&> OnShowChestInfo;
    static inline Event<MissionChestType, int, int> OnClaimed;

    void Setup(MissionChestType type, int index, MissionsController& controller);
    void SetupInfo();
    void UpdateState();
    void Claim();
    void ShowInfo();
    bool Interactable() const;
    bool IsClaimed() const;
    /// The gold of `PatrolHoursGoldReward` hours of patrol at the player's chapter.
    int PatrolGold();

    static void Describe(Schema<MissionChest>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnInfoShow(MissionChest& chest);
    void StopEffects();
    const Drovenix::Data::SOSystemData::MissionChestData* Data() const;
    std::span<bool> ClaimedChests() const;
    int Medals() const;

    MissionChestType type = MissionChestType::Daily;
    int index = 0;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Button> button;
    Ref<eng::Image> chestImage;
    Ref<eng::Text> counter;
    Ref<SceneObject> readyShine;
    std::string chestOpen, chestClose;
    Color lockedColor = Color::Hex(0x8a8fb0);
    Ref<SceneObject> showInfoButton, info;
    Ref<SceneObject> gemReward, tokenReward, partReward, keyReward;
    Ref<eng::Text> gemCounter, tokenCounter, partCounter, keyCounter, goldCounter;

    std::vector<Drovenix::Data::SOSystemData::PatrolReward> patrolRewards;
    bool patrolChosen = false;
    Ref<MissionsController> controller;
    Tween vibration, shineBloom, infoClose;
};

}  // namespace Drovenix::UI
