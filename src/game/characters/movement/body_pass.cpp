/*
 * Subscribes a manager to body events while it is enabled and tracks one job, which `Finish` waits
 * for at most once per `Schedule`.
 */
#include "game/characters/movement/body_pass.h"

#include "game/characters/movement/body2d.h"

namespace Drovenix::Gameplay {

void BodyPass::OnEnable() {
    subscriptions += Body2D::OnBody2Enabled.Subscribe(this, &BodyPass::OnBodyEnabled);
    subscriptions += Body2D::OnBody2DDisabled.Subscribe(this, &BodyPass::OnBodyDisabled);
}

void BodyPass::OnDisable() {
    subscriptions.Clear();
    Finish();
}

void BodyPass::Schedule(JobHandle handle) {
    jobHandle = std::move(handle);
    scheduled = true;
}

bool BodyPass::Finish() {
    if (!scheduled) return false;
    jobHandle.Wait();
    // A second call, as from `OnDisable` after a late update, then returns false without waiting.
    scheduled = false;
    return true;
}

}  // namespace Drovenix::Gameplay
