#pragma once

#include "game/data/records/gear_types.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// A shot that turns after the run's player every step and is spent after
/// `maxTime` game seconds, whatever way it has come. Enemies it touches take
/// the weapon hit damage; the player and other units the enemy hit damage.
class PlayerFollowBullet final : public Projectile {
public:
    static void Describe(Schema<PlayerFollowBullet>& schema);

    /// The heading is not used: the shot finds the player itself.
    void SetupProjectile(Weapon* weapon, Vec2 direction) override;
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    Vec2 Direction() const { return direction; }

    float maxTime = 4;  ///< Game seconds.
    bool destroyOnCollison = true;

private:
    void Update() override;

    Brackenspire::WeaponType weaponType = Brackenspire::WeaponType::NotNeeded;
    Vec2 direction{0, 0};
    float finalDamage = 0;
    float startTime = 0;
};

}  // namespace Drovenix::Weapons
