#include "game/ui/events/missions/mission_counters_link.h"

#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_user_data.h"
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
}

void MissionCountersLink::OnDisable() { PatrolController::OnPatrolCollected.RemoveAll(this); }

void MissionCountersLink::HandlePatrolCollected() {
    if (!profile) return;
    profile->Missions().Weeklies().OnPatrolCollected();
    profile->Missions().Achievements().OnPatrolCollected();
}

}  // namespace Drovenix::UI
