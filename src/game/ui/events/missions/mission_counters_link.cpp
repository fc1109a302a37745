/*
 * Forwards three menu events to the profile's mission counters while the component is enabled.
 * Gear upgrades reach the daily and weekly counters, patrols the weekly ones and the achievements,
 * and worn Epic pieces the achievements alone.
 */
#include "game/ui/events/missions/mission_counters_link.h"

#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/events/patrol/patrol_controller.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MissionCountersLink>();
}

void MissionCountersLink::Describe(Schema<MissionCountersLink>& schema) {
    schema.Field("profile", &MissionCountersLink::profile);
}

void MissionCountersLink::OnEnable() {
    subscriptions += PatrolController::OnPatrolCollected.Subscribe(this, &MissionCountersLink::HandlePatrolCollected);
    subscriptions += EquipmentItemPopup::OnItemUpgraded.Subscribe([this](int level, int maxLevel) {
        // The profile is tested when the event arrives and not on subscribing, so it may be
        // assigned after the component is enabled; events before that are dropped.
        if (!profile) return;
        profile->Missions().Daylies().EquipmentItemUpgraded(level, maxLevel);
        profile->Missions().Weeklies().EquipmentItemUpgraded(level, maxLevel);
    });
    subscriptions += EquipmentMenuController::OnEpicItemEquiped.Subscribe([this](int count) {
        if (profile) profile->Missions().Achievements().OnEpicItemEquiped(count);
    });
}

// Ends the subscriptions whose lambdas hold `this`, and keeps a second enable from counting each
// event twice.
void MissionCountersLink::OnDisable() { subscriptions.Clear(); }

void MissionCountersLink::HandlePatrolCollected() {
    if (!profile) return;
    profile->Missions().Weeklies().OnPatrolCollected();
    profile->Missions().Achievements().OnPatrolCollected();
}

}  // namespace Drovenix::UI
