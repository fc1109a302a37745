#pragma once

#include "game/enemies/ci_knockback_input.h"

namespace Drovenix::Gameplay {

/// An enemy that charges along a fixed heading through the player and only
/// turns back towards them once it is `distanceToTurn` away or reaches a
/// 5-unit strip along a finite edge of the map, so that it sweeps across
/// the player again and again.
class CIPingPongToPlayer final : public CIKnockbackInput {
public:
    static void Describe(Schema<CIPingPongToPlayer>& schema);

    void SetTarget(SceneObject* value);
    float DistanceToTurn() const { return distanceToTurn; }
    void SetDistanceToTurn(float value) { distanceToTurn = value; }
    /// Within the border strip of a finite axis (the top strip widened by the map's top margin).
    bool IsOutsideMap();

    float distanceToTurn = 10;

protected:
    void Start() override;
    void Update() override;
    /// A completed beacon becomes what it sweeps across.
    void OnBeaconPartCompleted(int part) override;

private:
    bool outside = false;
};

}  // namespace Drovenix::Gameplay
