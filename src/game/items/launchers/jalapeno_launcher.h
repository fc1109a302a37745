#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/arcing_shots.h"

namespace Drovenix::Items {

/// Lobs burning shots one after another round a circle from a random start
/// angle; each lands `shootdistance` from the player and leaves burning
/// ground, sized by the launcher when it lands. Attacks may overlap and share
/// the angle they turn.
template <class Base>
class ArcingLauncherOf : public Base, public Weapons::ISizesLandingAreas {
public:
    void Shoot(int count) { this->StartRoutine(Throw(count)); }

    int projectileCount = 4;
    float shootTime = 3;   ///< Seconds between attacks.
    float timeOffset = 0;  ///< Seconds of game time between the shots of an attack.
    float shootdistance = 2;
    Ref<Weapons::ParableWithTimedArea> projectile;

protected:
    void OnEnable() override { lastShootTime = -shootTime; }
    void Update() override;
    /// The picture scale of one thrown copy.
    virtual float ShotScale(const Weapons::ParableWithTimedArea& copy) const = 0;
    Routine Throw(int count);

    float lastShootTime = 0;
    float angle = 0;      ///< Radians.
    float angleStep = 0;  ///< Radians.
    Vec2 direction{1, 0};
};

struct JalapenoRow {
    float Damage = 0;
    float ShootRatio = 3;
    float ScaleFactor = 1;
    int Count = 1;
    float Distance = 2;
    static void Describe(Schema<JalapenoRow>& schema);
};
using SOJalapenoProgression = SOItemProgressionOf<JalapenoRow>;

class JalapenoLauncher final : public ArcingLauncherOf<ItemOf<SOJalapenoProgression>> {
public:
    static void Describe(Schema<JalapenoLauncher>& schema);
    Weapons::LandingArea LandingAreaSize() const override;

    float RadioBase = 1;
    float AreaScaleFactorBase = 1;
    float ProjectileScaleFactorBase = 1;
    float scaleFactor = 0;  ///< The ground areas' size factor, from the level.

private:
    void Awake() override;
    void ApplyRow(const Row& row) override;
    float ShotScale(const Weapons::ParableWithTimedArea& copy) const override;
};

/// The jalapeno's prestige form: more shots, further out, one after another.
class Hocktail final : public ArcingLauncherOf<Item> {
public:
    static void Describe(Schema<Hocktail>& schema);
    Weapons::LandingArea LandingAreaSize() const override;

    float ScaleFactorBase = 1;

private:
    void Awake() override;
    float ShotScale(const Weapons::ParableWithTimedArea& copy) const override;
};

}  // namespace Drovenix::Items
