#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "game/weapons/aimed_gun.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// One level of the laser pistol.
struct LaserPistolRow {
    float Damage = 10;
    float ShootTime = 1;
    float BulletSpeed = 14;
    int ProjectileCount = 1;
    float ShootAngle = 30;
    int TotalEnergy = 10;
    int EnergyByShot = 1;
    float EnergyChargeTime = 2;
    float LootChance = 0;
    static void Describe(Schema<LaserPistolRow>& schema);
};
/// Level rows of the laser pistol.
using SOLaserPistolProgression = SOWeaponProgressionOf<LaserPistolRow>;

/// The player's laser pistol. It aims like the machine gun (ahead along the
/// movement, within a cone) but spends energy instead of bullets: each shot
/// costs `energyByShot`, and an emptied cell stops the pistol for
/// `energyChargeTime` game seconds before it refills. Its kills may drop an
/// energy cell that tops the energy up. Shot spacing runs in real time.
class LaserPistol final : public AimedGun {
public:
    static void Describe(Schema<LaserPistol>& schema);

    static inline Event<LaserPistol&> OnLaserEquiped;
    static inline Event<LaserPistol&> OnLaserUnequiped;
    /// Energy left and the full energy, after every shot.
    Event<int, int> OnLaserShoot;
    /// Game seconds of the recharge that starts.
    Event<float> OnLaserEmpty;
    /// Energy now and the full energy, after an energy cell.
    static inline Event<int, int> OnLaserCharged;

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    void ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;

    void UseWeapon(int count);
    void Recharge();
    void OnKilledCharacter(WeaponType weapon, Character& character);
    /// An energy cell was picked up.
    void OnLaserLootTake(int amount);

    int CurrentEnergy() const { return currentEnergy; }
    bool Charging() const { return charging; }
    Vec3 PlayerDirection() const { return playerDirection; }

    SOLaserPistolProgression* progression = nullptr;
    bool playerOriented = false;
    int totalEnergy = 10;
    int energyByShot = 1;
    float energyChargeTime = 2;  ///< Game seconds.
    float lootChance = 0;        ///< In [0, 1].
    Ref<SceneObject> energyLoot;
    Ref<AudioSource> shotAudio;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Fire(Body2D* target);
    Routine Refill();

    Vec2 ownerVector{0, 0};
    std::vector<Ref<Character>> disabledObjetives;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
    int currentEnergy = 0;
    bool charging = false;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Weapons
