#pragma once

#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/end_game_data.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Weapons {
class LaserPistol;
}

namespace Drovenix::UI {

/// The life bar that floats under the player: coloured by the share of life
/// left, narrower when the maximum drops, with a shield icon while the
/// last-chance invulnerability lasts. It follows each player once, however
/// often the run announces them.
class PlayerLife final : public Component {
public:
    static void Describe(Schema<PlayerLife>& schema);
    /// Red when empty, yellow at half, green when full.
    static Color LifeColor(float share);

    /// A dropping maximum narrows the bar by new over old; the fill keeps its
    /// inset by its anchors. A rising one leaves the width.
    void OnLifeUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);

    /// The run's player came: the bar follows its life and its last chance.
    void OnPlayerSpaned(Gameplay::Player& player);

    Vec3 positionOffset{0, -1.3f, 0};
    Ref<eng::RectTransform> bar;
    Ref<eng::Image> barFill;
    /// The fill's rectangle, kept as much narrower than the bar as it was
    /// drawn when the bar narrows; may be none when the fill stretches.
    Ref<eng::RectTransform> barFillRect;
    Ref<SceneObject> godModeIcon;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void HandleGodModeOn(float time);
    void Release();

    Subscriptions run;
    Subscriptions followed;  ///< The followed player's life and last chance.
    Ref<Gameplay::Player> player;
    float fillInset = 0;
};

/// One bullet icon per round left in the machine gun's magazine, under the
/// life bar; hidden while the main weapon is something else.
class MinigunBullets final : public Component {
public:
    static void Describe(Schema<MinigunBullets>& schema);

    void Reset(Weapons::Weapon& weapon);
    void OnMagazineUpdated(int magazine);
    /// Set once the gauge first hears a machine gun's magazine; never cleared.
    bool SuscribedToMagazineUpdate() const { return suscribedToMagazineUpdate; }

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<SceneObject> bulletsContainer;
    std::vector<Ref<SceneObject>> bullets;
    Vec3 positionOffset{0, -1.7f, 0};

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void HandlePlayerSpawned(Gameplay::Player& player);
    void HandleWeaponEquiped(Weapons::Weapon& weapon) { Reset(weapon); }
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void Release();

    Subscriptions run;
    Subscription equipped;
    Subscription magazine;
    Ref<Gameplay::Player> player;
    bool suscribedToMagazineUpdate = false;
};

/// The laser pistol's energy beside the survivor: it drains with each shot
/// and, once the cell runs empty, refills in the charge colour over the
/// recharge. The reload bar hides while it shows, and the gauge while the
/// survivor rides the mech.
class LaserEnergyBar final : public Component {
public:
    static void Describe(Schema<LaserEnergyBar>& schema);

    void OnLaserEquiped(Weapons::LaserPistol& pistol);
    void OnLaserUnequiped(Weapons::LaserPistol& pistol);
    void OnLaserShoot(int value, int total);
    void OnLaserCharged(int value, int total) { OnLaserShoot(value, total); }
    void OnLaserEmpty(float chargeTime);
    void OnMechActivation(bool riding);

    Ref<SceneObject> playerMainWeaponSpeed;
    Vec3 positionOffset{0, -1.45f, 0};
    Ref<SceneObject> bar;
    Ref<eng::Image> barFill;
    Color chargeColor = Color::Hex(0x5ff2d0);
    float dischargeTime = 0.05f;  ///< Seconds.

private:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Follow(Weapons::LaserPistol* pistol);
    Routine Refill(float chargeTime);

    Color defaultColor = Color::White();
    Tween fillTween;
    Subscriptions lasers;
    Subscriptions followed;  ///< The followed pistol's shots.
    Ref<Weapons::LaserPistol> laserPistol;
    Ref<Gameplay::Player> player;
    bool refilling = false;
    bool riding = false;
};

/// The reload bar beside the survivor: it fills over the main weapon's time
/// between shots. The gatling and the electric nuts fire too often to need it.
class PlayerMainWeaponSpeed final : public Component {
public:
    static void Describe(Schema<PlayerMainWeaponSpeed>& schema);

    void OnNewWeaponEquiped(Weapons::Weapon& weapon);
    void OnMainWeaponShoot(float time);
    static bool GetStartState(const Weapons::Weapon& weapon);
    static bool UsesBar(const Weapons::Weapon& weapon);

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Vec3 positionOffset{0, -1.45f, 0};
    Ref<SceneObject> bar;
    Ref<eng::Image> barFill;
    Color prestigeColor = Color::Hex(0xffd84a);

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void HandlePlayerSpawned(Gameplay::Player& player);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void HandleWeaponEquiped(Weapons::Weapon& weapon);
    void Unfollow();

    Subscriptions run;
    Subscriptions equipped;
    Subscription shots;
    Ref<Weapons::Weapon> mainWeapon;
    Ref<Gameplay::Player> player;
    Tween fillTween;
};

/// A "+N" that rises over the survivor when its life grows, at most one a
/// quarter of a second of game time.
class PlayerLifeChargeUI final : public Component {
public:
    static void Describe(Schema<PlayerLifeChargeUI>& schema);

    void OnStatUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);
    void OnPlayerHealed(float life);
    /// "+3" for a heal of 2.2.
    static std::string HealText(float life);

    float textTime = 1;       ///< Seconds the text rises.
    float textRatio = 0.25f;  ///< Game seconds between two texts.
    Ref<eng::Text> textPrefab;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerSpawn(Gameplay::Player& player);

    float lastTextTime = 0;
    Subscription spawn;
    Subscriptions life;
    Ref<Gameplay::Player> player;
};

}  // namespace Drovenix::UI
