#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "game/common/character_fwd.h"
#include "game/common/ref_set.h"
#include "game/weapons/aimed_gun.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// One level of a launcher: its shot's damage and speed, its cooldown, the
/// size and place of its targeting area, its volley and its push.
struct LauncherLevelStats {
    float Damage = 10;
    float ShootTime = 1;
    float BulletSpeed = 10;
    int ProjectileCount = 1;
    AreaAndPush areaAndPush{5, {0, 0}, 2, 0.5f};
    static void Describe(Schema<LauncherLevelStats>& schema);
};

/// Level rows of the generic launcher.
class SOProjectileWeaponProgression final : public SOWeaponProgressionOf<LauncherLevelStats> {
public:
    static void Describe(Schema<SOProjectileWeaponProgression>& schema);
};

/// Level rows of the nut launcher; the same columns as the generic launcher's.
class SONutLauncherProgression final : public SOWeaponProgressionOf<LauncherLevelStats> {
public:
    static void Describe(Schema<SONutLauncherProgression>& schema);
};

/// Writes a launcher row into the shot template, the cooldown, the targeting
/// area and the push; an inactive weapon is left as it is. Returns the level
/// kept: clamped to the rows, 0 without any.
int ApplyLauncherLevel(Weapon& weapon, const std::vector<LauncherLevelStats>* rows, int value, Projectile* shot,
                       float& shootTime, int& projectileCount);

/// What the generic launcher and the nut launcher share: a shot template
/// sized for a player-side owner from the size it comes with, shots of a
/// volley `burstTime` real seconds apart, and level rows that write the
/// shot, the cooldown, the area and the push.
class VolleyLauncher : public ShotWeapon {
public:
    static void Describe(Schema<VolleyLauncher>& schema);

protected:
    void Awake() override;
    /// Writes row `value` of `rows` (see `ApplyLauncherLevel`) and keeps the level it lands on.
    void ApplyLevel(const std::vector<LauncherLevelStats>* rows, int value);

    RefSet<Character> disabledObjetives;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
};

/// The generic launcher: each cooldown, while it has objectives and its
/// owner lives, a volley of shots at the objectives nearest the player.
class ProjectileWeapon : public VolleyLauncher {
public:
    static void Describe(Schema<ProjectileWeapon>& schema);

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    /// One volley of up to `count` shots now.
    virtual void UseWeapon(int count);

    void SetShootTime(float value) { shootTime = value; }
    void SetProjectileCount(int value) { projectileCount = value; }
    const std::vector<Ref<Character>>& OrderedObjetives() const { return orderedObjetives; }

    bool playerOriented = false;
    SOProjectileWeaponProgression* progression = nullptr;
    bool hasVisuals = false;
    Ref<Gameplay::Animator2D> animator;
    Ref<SceneObject> weapon;
    Ref<AudioSource> shotAudio;

protected:
    void Start() override;
    void Update() override;

    /// The objectives nearest the player first; equal distances keep their order.
    void OrderObjetives();
    /// A copy of the shot template at the launcher, sized for a player-side owner.
    Projectile* CreateShot();

    Vec3 playerDirection{0, 0, 0};
    std::vector<Ref<Character>> orderedObjetives;
};

/// The player's default weapon. Its targeting area runs ahead along the
/// movement; each cooldown it fires whether or not anything is near: every
/// nut of a volley at the nearest objective, or along the last movement.
class NutLauncher final : public VolleyLauncher {
public:
    static void Describe(Schema<NutLauncher>& schema);

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    void IncreaseAttackDistance(float factor) override;
    void UseWeapon(int count);

    /// The cooldown now, with every factor that shortens it.
    float Cooldown() const;

    SONutLauncherProgression* progression = nullptr;
    Ref<SceneObject> bulletSpawnPoint;
    Ref<SceneObject> weaponPivot;
    Ref<AudioSource> shotAudio;

private:
    void Start() override;
    void Update() override;
    void Fire();

    /// Facing right until the owner first moves, as the survivor stands.
    Vec2 playerDirection{1, 0};
    Ref<Body2D> target;
};

}  // namespace Drovenix::Weapons
