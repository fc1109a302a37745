#pragma once

#include "game/characters/animator_2d.h"
#include "game/items/item_progression.h"
#include "game/weapons/item_shots/portals_monkey.h"

namespace Drovenix::Items {

struct PortalsPistolRow {
    float damage = 0;
    float globalRatio = 4;
    float localRatio = 0.5f;
    int count = 1;
    static void Describe(Schema<PortalsPistolRow>& schema);
};
using SOPortalsPistolProgression = SOItemProgressionOf<PortalsPistolRow>;

/// Opens a portal beside the owner out of which a monkey runs straight
/// across the owner's surroundings, hurting and shoving what it meets; just
/// before it arrives the portal opens again at the far end and the monkey
/// fades into it. Each salvo runs one monkey to the right and, from two
/// monkeys up, a second one downwards a moment later.
class PortalsPistol final : public ItemOf<SOPortalsPistolProgression> {
public:
    using PortalDirection = Weapons::CrossDirection;

    static void Describe(Schema<PortalsPistol>& schema);

    /// Starts a salvo at once, outside the timer.
    void Shoot();
    /// The first portal of a run in `direction`: centred on the owner along
    /// it, shifted sideways by a random amount within `distanceToPlayer`.
    Vec2 GetStartPosition(PortalDirection direction) const;
    /// The current monkey nears its end: the portal opens where it ends.
    void EnableSecondPortal();

    int Count() const { return stats.count; }
    float GlobalRatio() const { return stats.globalRatio; }
    float LocalRatio() const { return stats.localRatio; }
    float Damage() const { return stats.damage; }
    Gameplay::Animator2D* CurrentPortal() const { return currentPortal.Get(); }
    Weapons::PortalsMonkey* CurrentMonkey() const { return currentMonkey.Get(); }

    Ref<Weapons::PortalsMonkey> monkey;
    Ref<Gameplay::Animator2D> portal;
    Vec2 distanceToPlayer{-1, 1};  ///< The least and most sideways offset of a run.
    float portalsDistance = 10;    ///< A run's length, portal to portal.

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ApplyRow(const Row& row) override;
    Routine Salvo();
    void Launch();
    void OpenPortal();
    Routine ClosePortal();

    /// The figures of the level the pistol is at, written whole by its row.
    Row stats;
    float lastShootTime = 0;
    Ref<Gameplay::Animator2D> currentPortal;
    PortalDirection currentDirection = PortalDirection::Right;
    Ref<Weapons::PortalsMonkey> currentMonkey;
};

}  // namespace Drovenix::Items
