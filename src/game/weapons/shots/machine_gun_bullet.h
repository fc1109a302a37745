#pragma once

#include "game/weapons/shots/straight_shot.h"

namespace Drovenix::Weapons {

/// The machine gun's bullet: straight along its right axis until its range
/// ends; enemies take the weapon hit damage with the passive weapon bonus.
class MachineGunBullet final : public StraightShot {
public:
    static void Describe(Schema<MachineGunBullet>& schema);

    MachineGunBullet() { maxDistance = 12; }

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    bool DestroyOnCollison() const { return destroyOnCollison; }
    void SetDestroyOnCollison(bool value) { destroyOnCollison = value; }

    bool destroyOnCollison = true;

private:
    float RangeFactor() const override;

    float finalDamage = 0;
    float pasiveDamage = 0;
};

}  // namespace Drovenix::Weapons
