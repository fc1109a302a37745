#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/weapons/aimed_gun.h"

namespace Drovenix::Weapons {

/// One level of the machine gun.
struct MachineGunRow {
    float Damage = 10;
    float BulletSpeed = 14;
    float ReloadTime = 1;
    float ShootTime = 1;
    float ShootAngle = 30;
    int ProjectileCount = 1;
    int MagazineCapacity = 2;
    float MagazineScale = 0.2f;
    float BulletStart = -2.6f;
    float BulletSpace = 1;
    static void Describe(Schema<MachineGunRow>& schema);
};
/// Level rows of the machine gun.
using SOMachineGunProgression = SOWeaponProgressionOf<MachineGunRow>;

/// The player's machine gun. Its targeting area is held ahead of the player
/// along the last movement, and only characters within a cone around that
/// direction are targets. Each cooldown it fires a burst from its magazine,
/// the nearest targets first and the rest straight along the movement; an
/// emptied magazine reloads. Bullet spacing and reloading run in real time.
class MachineGun final : public AimedGun {
public:
    static void Describe(Schema<MachineGun>& schema);

    static inline Event<int> OnMachineGunMagazineUpdated;

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    void IncreaseAttackDistance(float factor) override;
    void ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;

    void Shot(int count);
    void Reload();
    bool CanShot() const;
    int Magazine() const { return magazine; }
    Vec3 PlayerDirection() const { return playerDirection; }

    SOMachineGunProgression* progression = nullptr;
    float reloadTime = 1;
    int magazineCapacity = 2;
    bool playerOriented = false;
    Ref<Gameplay::Animator2D> muzzleFlash;
    float magazineScale = 0.2f;
    float bulletStart = -2.6f;
    float bulletSpace = 1;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Fire(Body2D* target);
    void PlayFlash(const char* name);

    Vec2 ownerVector{0, 0};
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
    int magazine = 0;
};

/// Unsigned degrees between two directions; 0 when either is zero.
float AngleBetween(Vec2 from, Vec2 to);

}  // namespace Drovenix::Weapons
