#pragma once

#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"

namespace Drovenix::UI {

/// The arrow on the ground at the survivor's feet that points the way it
/// moves, drawn for the weapon it holds. With the nut launcher it shows
/// only while moving; with any other weapon it stays and keeps pointing the
/// last way moved.
class DirectionIndicator final : public Component {
public:
    BRACKEN_NESTED_ENUM(IndicatorMode, int, SmallJustMoving, SmallAlways)

    static void Describe(Schema<DirectionIndicator>& schema);

    /// Takes the look and the mode of the survivor's weapons.
    void Setup();
    IndicatorMode Mode() const { return mode; }
    SceneObject* CurrentSignal() const { return currentSignal.Get(); }
    Vec2 Direction() const { return direction; }

    Ref<SceneObject> signal;
    Ref<SceneObject> defaultSignal;
    Ref<SceneObject> nutLauncher;
    Ref<SceneObject> lever;
    Ref<SceneObject> sword;
    Ref<SceneObject> laserPistol;
    Ref<SceneObject> bazooka;
    Ref<SceneObject> infectator;
    Ref<SceneObject> machineGun;
    Ref<SceneObject> gatlin;
    Ref<Gameplay::Body2D> playerBody;

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnWeaponEquiped(Weapons::Weapon& weapon);
    Weapons::WeaponInventory* Inventory() const;
    void Point(Vec2 velocity);

    Ref<SceneObject> currentSignal;
    Vec2 direction{0, 0};
    IndicatorMode mode = IndicatorMode::SmallAlways;
    Subscription equipped;
};

}  // namespace Drovenix::UI
