#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/ref_set.h"
#include "game/weapons/shots/straight_shot.h"

namespace Drovenix::Weapons {

/// The outlaw's bolt: a chain of five equal circles along its heading (its
/// own trigger and the four of `triggers`, two radii apart) that flies
/// straight, pierces and never spins. Each unit it passes is struck once, by
/// whichever circle reaches it first: enemies take the weapon hit damage
/// without the passive bonus, others the enemy hit damage.
class OutlawBullet final : public StraightShot {
public:
    static void Describe(Schema<OutlawBullet>& schema);

    /// Resizes the picture and every circle by `scale` of their first size,
    /// and lays the circles out again along the bolt.
    void SetScale(float scale);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}

    Ref<Gameplay::Animator2D> animator;
    std::vector<Ref<Body2D>> triggers;

private:
    void Awake() override;
    float RangeFactor() const override;

    float finalDamage = 0;
    float scaleFactorBase = 1;
    float radioBase = 0;
    RefSet<Character> struck;
};

}  // namespace Drovenix::Weapons
