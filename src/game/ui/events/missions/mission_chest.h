#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/so_system_data.h"
#include "game/ui/events/claims.h"
#include "game/ui/events/missions/missions_controller.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// A medal chest over the missions list: it opens once the period holds as
/// many medals as it costs, and pays its rewards and some hours' worth of
/// patrol gold. Medals are not spent; the costs are marks along one bar.
class MissionChest final : public ClaimChestOf<MissionChest> {
public:
    using Type = MissionChestType;

    static inline Event<> OnChestClaimed;
    static inline Event<MissionChestType, int, int> OnClaimed;

    void Setup(MissionChestType type, int index, MissionsController& controller);
    void SetupInfo();
    /// The chest as its own track stands: `UpdateDailyState` or `UpdateWeeklyState`.
    void UpdateState();
    void UpdateDailyState();
    void UpdateWeeklyState();
    void Claim();
    bool Interactable() const { return Interactable(type); }
    bool IsClaimed() const { return IsClaimed(type); }
    /// The gold of `PatrolHoursGoldReward` hours of patrol at the player's chapter.
    int PatrolGold();

    static void Describe(Schema<MissionChest>& schema);
    MissionChest() : ClaimChestOf(Color::Hex(0x8a8fb0)) {}

private:
    void OnEnable() override;
    /// Open and still once claimed, shaking while it can be claimed, greyed
    /// until then, by the claim flags, medals and chest table of `track`.
    void ShowState(Type track);
    bool Interactable(Type track) const;
    bool IsClaimed(Type track) const;
    const Drovenix::Data::SOSystemData::MissionChestData* Data(Type track) const;
    const Drovenix::Data::SOSystemData::MissionChestData* Data() const { return Data(type); }
    std::span<bool> ClaimedChests(Type track) const;
    std::span<bool> ClaimedChests() const { return ClaimedChests(type); }
    int Medals(Type track) const;

    MissionChestType type = MissionChestType::Daily;
    int index = 0;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<SceneObject> gemReward, tokenReward, partReward, keyReward;
    Ref<eng::Text> gemCounter, tokenCounter, partCounter, keyCounter, goldCounter;

    std::vector<Drovenix::Data::SOSystemData::PatrolReward> patrolRewards;
    bool patrolChosen = false;
    Ref<MissionsController> controller;
};

}  // namespace Drovenix::UI
