#pragma once

#include "game/characters/character.h"
#include "game/enemies/damage_area.h"
#include "game/items/item.h"
#include "game/weapons/item_shots/arc_flight.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// What a healing flask gives the area it leaves.
struct HealingDose {
    float power = 0;      ///< The area's strength (its `damage`).
    float totalTime = 0;  ///< Seconds the area lasts.
};

/// An item whose flasks leave healing areas of its power, read as each lands.
class IDosesHealing {
public:
    virtual ~IDosesHealing() = default;
    virtual HealingDose Dose() const = 0;
};

/// A healing flask: the whole object arcs from where it was thrown, along
/// its heading, and where it comes down it leaves a healing ground area of
/// the item's power and time.
class MrsHealingProjectile final : public Projectile {
public:
    static void Describe(Schema<MrsHealingProjectile>& schema);

    /// Flies `distance` from `startPosition` along `direction`. Should the
    /// item be gone when the flask lands (a recipe consumed it), the dose it
    /// gave at the throw holds and the area is nobody's.
    void SetupProjectile(Items::Item& item, Vec2 direction, float distance, Vec3 startPosition);
    /// The arrival: leaves the area and spends the flask.
    void Explode();

    bool Exploding() const { return exploding; }
    float CurrentHeight() const { return flight.currentHeight; }

    Ref<Gameplay::DamageArea> damageArea;
    float trajectoryHeight = 3;

private:
    void Update() override;

    ArcFlight flight;
    bool exploding = false;
    Ref<Items::Item> item;
    HealingDose thrown;
};

}  // namespace Drovenix::Weapons
