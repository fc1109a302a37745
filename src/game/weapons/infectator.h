#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "game/common/character_fwd.h"
#include "game/common/ref_set.h"
#include "game/enemies/damage_area.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class Infectator;

/// One level of the Infectator.
struct InfectatorRow {
    float Damage = 5;
    float InfectationDamage = 4;
    float ShootTime = 1;
    float BulletSpeed = 9;
    float ShootAngle = 60;  ///< Degrees each side of the movement.
    float ScaleFactor = 1;
    float InfectationTime = 3;
    static void Describe(Schema<InfectatorRow>& schema);
};
/// Level rows of the Infectator.
using SOInfectatorProgression = SOWeaponProgressionOf<InfectatorRow>;

/// The poison an infecting shot or area puts on a character: it ticks on the
/// game clock for a while, tints the character, and when the character dies
/// it leaves an infection area that passes the poison on.
class InfectationEffect final : public Component {
public:
    static void Describe(Schema<InfectationEffect>& schema);

    /// Marks `character` infected; `infectOnFirstContact` drops a short area at once.
    void Setup(Infectator* weapon, Character& character, float damage, float time, bool infectOnFirstContact);

    float InfectationTime() const { return infectationTime; }
    Gameplay::DamageArea* VirusDamageArea() const { return virusDamageArea.Get(); }
    Character* InfectedCharacter() const { return character.Get(); }

    float infectationTime = 3;
    float damageApplyTime = 1;  ///< Game seconds between two ticks.
    Ref<Gameplay::DamageArea> virusDamageArea;
    float areaDuration = 4;

private:
    void Update() override;
    void OnDisable() override;
    void HandleDamaged(float life, float lifeDelta);
    void CreateArea(float duration);
    void End();

    float damageBySecond = 0;
    Ref<Character> character;
    Ref<Infectator> weapon;
    float nextDamageTime = 0;
    float infectationStartTime = 0;
    Subscription damageWatch;
};

/// Puts the poison of `effect` on `character` unless it is already infected
/// or is a breakable container.
void Infect(const SceneObject& effect, Infectator* weapon, Character& character, float damage, float time,
            bool infectOnFirstContact);

/// Fires bursts of infecting shots at the characters ahead along the
/// movement that are not yet infected, and lobs the rest of a burst straight
/// ahead. Its level sets the size of its shots and of the areas they spread.
class Infectator final : public AimedGun {
public:
    static void Describe(Schema<Infectator>& schema);

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    void ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;
    void UseWeapon(int count);

    float InfectationTime() const { return infectationTime; }
    float ScaleFactor() const { return scaleFactor; }
    float AreaRadioBase = 1;
    float AreaScaleFactorBase = 1;
    float ProjectileScaleFactorBase = 1;
    float ProjectilRadioBase = 0.2f;
    /// Sizes an infection area made for this weapon.
    void SizeArea(Gameplay::DamageArea& area) const;

    float InfectationDamage = 0;
    SOInfectatorProgression* progression = nullptr;
    float infectationTime = 3;
    float scaleFactor = 1;
    Ref<AudioSource> shotAudio;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Fire(Character* target);

    Vec3 lookScaleBase{1, 1, 1};
    Vec2 ownerVector{1, 0};
    RefSet<Character> disabledObjetives;
};

/// The Infectator's shot: flies straight, and at its first contact hurts,
/// infects and bursts.
class InfectatorBullet final : public Projectile {
public:
    static void Describe(Schema<InfectatorBullet>& schema);

    void SetupProjectile(Infectator* weapon, const SceneObject& target);
    void SetupProjectile(Infectator* weapon, Vec3 direction);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    Gameplay::Animator2D* Animator() const { return animator.Get(); }
    SceneObject* InfectationEffectTemplate() const { return infectationEffect.Get(); }
    bool Exploding() const { return exploding; }

    Ref<Gameplay::Animator2D> animator;
    Ref<Body2D> body;
    Ref<SceneObject> infectationEffect;
    float maxDistance = 10;
    bool useExplosionAnimation = true;

private:
    void Update() override;
    Routine Explode();

    Ref<Infectator> infectator;
    Vec2 direction{0, 0};
    float distance = 0;
    bool exploding = false;
};

}  // namespace Drovenix::Weapons
