#pragma once

#include "engine/audio/audio_source.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// The machine gun's prestige form. No magazine, no targets and no levels:
/// while its holder lives it pours one bullet every `burstTime` game seconds
/// along the last movement, at most one a frame.
class Gatlin final : public Weapon, public ITransistor {
public:
    static void Describe(Schema<Gatlin>& schema);

    void IncreaseAttackDistance(float factor) override;
    void ApplyTransistorScale(float scale) override { ProjectileScale = scale; }
    void Shot();

    float ProjectileScale = 1;
    Ref<Projectile> projectile;
    Ref<SceneObject> bulletSpawnPoint;
    Ref<SceneObject> weaponPivot;
    float burstTime = 0.05f;  ///< Game seconds between bullets.
    Ref<Gameplay::Animator2D> muzzleFlash;
    Ref<AudioSource> shotAudio;

private:
    void Awake() override;
    void Start() override;
    void Update() override;

    Vec2 ownerVector{0, 0};
    float lastShootTime = 0;
    Vec3 playerDirection{0, 0, 0};
    float distanceToPlayer = 0;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
};

}  // namespace Drovenix::Weapons
