#include "game/ui/events/missions/mission_counters_link.h"

#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/events/patrol/patrol_controller.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<MissionCountersLink>("MissionCountersLink");
}

void MissionCountersLink::Describe(Schema<MissionCountersLink>& schema) {
    schema.Field("profile", &MissionCountersLink::profile);
}

void MissionCountersLink::OnEnable() {
    PatrolController::OnPatrolCollected.Add(this, &MissionCountersLink::HandlePatrolCollected);
    EquipmentItemPopup::OnItemUpgraded.Add(this, [this](int level, int maxLevel) {
        if (!profile) return;
        profile->Missions().Daylies().EquipmentItemUpgraded(level, maxLevel);
        profile->Missions().Weeklies().EquipmentItemUpgraded(level, maxLevel);
    });
    EquipmentMenuController::OnEpicItemEquiped.Add(this, [this](int count) {
        if (profile) profile->Missions().Achievements().OnEpicItemEquiped(count);
    });
}

void MissionCountersLink::OnDisable() {
    PatrolController::OnPatrolCollected.RemoveAll(this);
    EquipmentItemPopup::OnItemUpgraded.RemoveAll(this);
    EquipmentMenuController::OnEpicItemEquiped.RemoveAll(this);
}

void MissionCountersLink::HandlePatrolCollected() {
    if (!profile) return;
    profile->Missions().Weeklies().OnPatrolCollected();
    profile->Missions().Achievements().OnPatrolCollected();
}

}  // namespace Drovenix::UI
