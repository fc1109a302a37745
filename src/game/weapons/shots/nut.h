#pragma once

#include "game/weapons/shots/straight_shot.h"

namespace Drovenix::Weapons {

/// The nut launcher's shot: straight along its right axis until its range
/// ends, its range counted at the run's shot speed. Whatever it touches takes
/// the weapon hit damage with the passive weapon bonus and the nut is spent;
/// under the nut-splitting passive it first leaves two halves at ±45°.
class Nut final : public StraightShot {
public:
    static void Describe(Schema<Nut>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    int DivideCount = 1;  ///< Splits left; a fresh copy starts at 1, so halves never split again.
    static constexpr float nutDivideAngle = 45;  ///< Degrees.

private:
    float RangeFactor() const override;
    void Divide();

    float finalDamage = 0;
    float pasiveDamage = 0;
};

}  // namespace Drovenix::Weapons
