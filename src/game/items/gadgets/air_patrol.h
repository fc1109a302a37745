#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/patrol_plane.h"

namespace Drovenix::Items {

using PatrolDirection = Weapons::CrossDirection;

/// Calls in squadrons of planes round the owner every `globalRatio` seconds,
/// whatever the cooldown factors: a row flies up, then (by `flyCount`) a row
/// down, right and left, `localRatio` apart. Patrols may overlap.
template <class Base>
class PatrolOf : public Base {
public:
    /// Starts a patrol at once, outside the timer.
    void Shoot(int) { this->StartRoutine(Patrol()); }
    /// Where plane `patrolIndex` (from 1) of a row flying `direction` starts.
    Vec2 GetStartPosition(int patrolIndex, PatrolDirection direction);

    Ref<Weapons::PatrolPlane> airplane;
    float globalRatio = 8;    ///< Seconds from one patrol's start to the next.
    float localRatio = 0.8f;  ///< Seconds between the rows of a patrol.
    float patrolWidth = 8;
    int planeCount = 3;
    int flyCount = 1;

protected:
    void OnEnable() override { lastShootTime = -globalRatio; }
    void Update() override;
    Routine Patrol();
    void Launch(PatrolDirection direction);

    float lastShootTime = 0;
    float patrolDistance = 0;
    float tripleOffset = 0;
};

struct AirPatrolRow {
    float Damage = 0;
    float GlobalRatio = 8;
    int PlaneCount = 3;
    int FlyCount = 1;
    static void Describe(Schema<AirPatrolRow>& schema);
};
using SOAirPatrolProgression = SOItemProgressionOf<AirPatrolRow>;

class AirPatrol final : public PatrolOf<ItemOf<SOAirPatrolProgression>> {
public:
    static void Describe(Schema<AirPatrol>& schema);

private:
    void ApplyRow(const Row& row) override;
};

/// The air patrol's prestige form: every number from its template.
class Blitzkrieg final : public PatrolOf<Item> {
public:
    static void Describe(Schema<Blitzkrieg>& schema);
};

}  // namespace Drovenix::Items
