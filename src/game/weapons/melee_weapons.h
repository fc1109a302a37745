#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/character_fwd.h"
#include "game/weapons/shots/slash_projectile.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// One level of the region melee weapon.
struct RegionMeleeRow {
    float Damage = 10;
    float AttackTime = 1;
    AreaAndPush areaAndPush{1, {0, 0}, 2, 0.3f};
    static void Describe(Schema<RegionMeleeRow>& schema);
};
/// Level rows of the region melee weapon.
using SORegionMeleeWeaponProgression = SOWeaponProgressionOf<RegionMeleeRow>;

/// One level of the sword: the region weapon's columns, a harder and faster
/// blow, and the combo's length.
struct SwordRow : RegionMeleeRow {
    SwordRow() {
        Damage = 50;
        AttackTime = 0.5f;
    }
    int Slashes = 1;
    static void Describe(Schema<SwordRow>& schema);
};
/// Level rows of the sword.
using SOSwordWeaponProgression = SOWeaponProgressionOf<SwordRow>;

/// What the melee weapons share: a blow of `damage` every `attackTime`, the
/// drawn `weapon` that swings out by `rotationAngle` and back, and the
/// attack's sound.
class MeleeWeapon : public Weapon {
public:
    static void Describe(Schema<MeleeWeapon>& schema);

    /// The attack sound's name: the weapon's `Name`.
    static inline Event<const std::string&> OnRegionMeleeAttack;

    float Damage() const { return damage; }
    float AttackTime() const { return attackTime; }

    float damage = 1;
    float attackTime = 1;
    Ref<SceneObject> weapon;
    float rotationAngle = 1;

protected:
    /// Raises `OnRegionMeleeAttack` for this weapon.
    void AnnounceAttack() const;
    /// Turns `weapon` from `defaultRotation` out by `rotationAngle` over half
    /// of `duration`, and back by the shortest way.
    void Swing(float duration);

    float defaultRotation = 0;  ///< The drawn weapon's rest angle.
};

/// A melee weapon held in sight: its sprite is drawn `spriteOrderOffset`
/// above its holder's, and an attack swings it over `rotationTime`.
class HeldMeleeWeapon : public MeleeWeapon {
public:
    static void Describe(Schema<HeldMeleeWeapon>& schema);

    Ref<SpriteRenderer> weaponSprite;
    float rotationTime = 1;
    int spriteOrderOffset = 1;

protected:
    /// Lays the sprite over the holder's, which moves in the sort each frame.
    void KeepAboveHolder();
    void SwingOnce() { Swing(rotationTime); }
};

/// Strikes every objective close enough to its melee area when its cooldown
/// has run out; the damage lands `attackDelay` real seconds later. With a
/// stat other than life it is a scream that slows the player for a while.
class RegionMeleeWeapon final : public HeldMeleeWeapon {
public:
    BRACKEN_NESTED_ENUM(AnimationType, int, none, byCode, ByAnimator2D)
    static void Describe(Schema<RegionMeleeWeapon>& schema);

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }

    void SetDamage(float value) { damage = value; }
    void SetAttackTime(float value) { attackTime = value; }

    Gameplay::Stat::StatType statType = Gameplay::Stat::StatType::life;
    float speedEffectDuration = 1;
    float attackDelay = 0;
    bool playerOriented = false;
    SORegionMeleeWeaponProgression* progression = nullptr;
    AnimationType animationType = AnimationType::none;
    Ref<Gameplay::Animator2D> animator;
    float animationDelay = 0;
    std::string ownerAnimation;
    bool hasSlash = true;
    Ref<SceneObject> slash;
    Ref<Gameplay::Animator2D> slashAnimator;

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Attack();
    void Animate();
    void HitAll();

    float lastAttackTime = 0;
    float minDistance = 0;  ///< The area's radius, squared.
    float dist = 0;         ///< The last squared distance measured.
    Vec3 playerDirection{0, 0, 0};
    float distanceToPlayer = 0;
    bool isPlayerTriggered = false;
};

/// Swings a combo of `slashes` flying cuts ahead of its owner, the first the
/// farthest, fanned to alternate sides; it swings whether or not anything is near.
class SwordWeapon final : public MeleeWeapon {
public:
    static void Describe(Schema<SwordWeapon>& schema);

    /// A sword strikes harder and faster than the other melee weapons.
    SwordWeapon() {
        damage = 50;
        attackTime = 0.5f;
    }

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }

    bool CanAttack() const;
    float TimeSinceLastAttack() const;
    bool HasObjectives() const { return !objetives.Empty(); }
    bool IsAttacking() const { return isAttacking; }
    int Slashes() const { return slashes; }
    void SetSlashes(int value) { slashes = value; }

    Ref<SlashProjectile> slashTemplate;
    int slashes = 1;
    float slashStartDistance = 0.75f;
    float slashSpace = 0.75f;
    float slashInterval = 0.15f;  ///< Game seconds between two slashes.
    float slashAngle = 20;        ///< Degrees, 0 to 90.
    SOSwordWeaponProgression* progression = nullptr;

private:
    void Start() override;
    void Update() override;
    Routine Attack();
    void CreateProjectile(Vec2 position, Vec2 heading, float speed, bool inverted);
    void PlaySwordAnimation(float duration);

    float attackEndTime = 0;
    bool isAttacking = false;
};

}  // namespace Drovenix::Weapons
