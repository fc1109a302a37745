#pragma once

#include "engine/core/jobs.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

class Body2D;

/// What the collision managers share: while enabled they hear of every body
/// enabled or disabled, and each frame's job runs from the updates to the
/// late updates. Disabled, a manager first waits its job out, so that no
/// worker still reads its buffers.
class BodyPass : public Component {
public:
    virtual void OnBodyEnabled(Body2D& body) = 0;
    virtual void OnBodyDisabled(Body2D& body) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Hands over this frame's job.
    void Schedule(JobHandle handle);
    /// Waits for this frame's job; false when none was handed over.
    bool Finish();

private:
    JobHandle jobHandle;
    bool scheduled = false;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Gameplay
