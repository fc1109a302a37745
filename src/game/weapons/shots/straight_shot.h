#pragma once

#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// A player gun's shot that flies straight along its right axis, aimed at a
/// body or given a heading, and is spent once the way it has come passes its
/// range. What it does on a hit is the subclass's.
class StraightShot : public Projectile {
public:
    static void Describe(Schema<StraightShot>& schema);

    void SetupProjectile(Weapon* weapon, Body2D& target) override;
    void SetupProjectile(Weapon* weapon, Vec2 direction) override;

    float maxDistance = 10;

protected:
    /// How much faster than its speed the shot's way counts against its range.
    virtual float RangeFactor() const = 0;

private:
    void Update() override;

    float distance = 0;
};

/// One step of a shot flying straight along its right axis: the way it has
/// come grows by its speed times `rangeFactor`, its body moves at its speed
/// and its picture spins. True once that way passes `range`.
bool FlyStraight(Projectile& shot, float& way, float rangeFactor, float range);

}  // namespace Drovenix::Weapons
