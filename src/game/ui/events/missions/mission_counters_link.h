#pragma once

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// Carries what the menu's screens report to the mission and achievement
/// counters of the profile, which know nothing of the screens: a collected
/// patrol, a piece of gear levelled up, Epic pieces worn.
class MissionCountersLink final : public Component {
public:
    static void Describe(Schema<MissionCountersLink>& schema);

    Brackenspire::Data::User::SOUserData* profile = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandlePatrolCollected();
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
