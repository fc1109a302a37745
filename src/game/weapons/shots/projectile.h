#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/weapons/trigger_relay.h"

namespace Drovenix::Weapons {

using Gameplay::Body2D;
using Gameplay::Character;

/// Base of the shots and attack effects that weapons, items and enemies
/// create. A launcher copies a template, places it and calls one of the
/// set-ups in the same frame; the subclass flies it and hits through the
/// trigger calls; a spent shot (`forDestroy`) goes at the end of its frame.
/// A set-up that the class does not override leaves the template's values.
class Projectile : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<Projectile>& schema);

    static inline Event<const std::string&> OnProjectileShoot;
    static inline Event<const std::string&> OnProjectileImpact;
    static inline Event<const std::string&> OnExplosion;

    virtual void SetupProjectile(Weapon* weapon, Body2D& target);
    virtual void SetupProjectile(Weapon* weapon, Body2D& target, Vec3 direction);
    virtual void SetupProjectile(Weapon* weapon, Vec3 targetPosition);
    virtual void SetupProjectile(Weapon* weapon, Vec2 direction);
    virtual void SetupProjectile(Weapon* weapon, const std::vector<Ref<Character>>& targets, int count);
    virtual void SetupProjectile(Items::Item& item, Body2D& target);
    virtual void SetupProjectile(Items::Item& item, Vec3 target);
    virtual void SetupProjectile(Body2D& target);
    virtual void SetupProjectile(Vec3 direction);
    virtual void ApplyEffect();
    virtual void TriggerProjectileSound(const std::string& projectile);
    virtual void TriggerProjectileImpact(const std::string& projectile);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& otherBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void OnExplosionEvent();

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    SpriteRenderer* Visuals() const { return visuals.Get(); }
    Body2D* Trigger() const { return trigger.Get(); }
    void SetTrigger(Body2D* value) { trigger = value; }
    bool ForDestroy() const { return forDestroy; }

    std::string projectileName;
    float speed = 0;  ///< World units per second of game time.
    float rotationSpeed = 0;
    float damage = 0;
    Gameplay::Stat::StatType statType = Gameplay::Stat::StatType::life;
    Ref<SpriteRenderer> visuals;
    Ref<Body2D> trigger;
    bool forDestroy = false;
    Ref<Weapon> weapon;

protected:
    void Start() override;
    void LateUpdate() override;
    /// A player-side shot strikes an enemy: the shot's damage (with the
    /// passive weapon bonus when asked for) times the facing factor comes off
    /// the enemy's stat, and the firing weapon, while there is one, pushes it
    /// when it can and tells of the damage and of a kill. Gives the change.
    float HitEnemy(Character& character, bool withPasiveBonus);
};

/// The picture scale and body radius of a gun's shot template, which its
/// copies are sized from; either is left as it is when the template has none.
void TakeShotSize(const Projectile& model, Vec3& scale, float& radius);
/// Sizes a copy of a shot `factor` times its template's picture and body.
void SizeShot(Projectile& shot, Vec3 scale, float radius, float factor);

/// Sits on a shot's trigger body when that is another object than the shot's.
class ProjectileOnTriggerReference final : public Gameplay::TriggerRelayOf<Projectile> {
public:
    static void Describe(Schema<ProjectileOnTriggerReference>& schema);
};

}  // namespace Drovenix::Weapons
