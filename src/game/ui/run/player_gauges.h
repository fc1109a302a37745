#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/run/so_player_data.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace Drovenix::Gameplay {
class Player;
}

namespace Drovenix::Weapons {
class Weapon;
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

    Vec3 positionOffset{0, -1.3f, 0};
    Ref<eng::RectTransform> bar;
    Ref<eng::Image> barFill;
    Ref<SceneObject> godModeIcon;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void HandlePlayerSpawned(Gameplay::Player& player);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void HandleGodModeOn(float time);
    void Release();

    Ref<Gameplay::Player> player;
};

/// One bullet icon per round left in the machine gun's magazine, under the
/// life bar; hidden while the main weapon is something else.
class MinigunBullets final : public Component {
public:
    static void Describe(Schema<MinigunBullets>& schema);

    void Reset(Weapons::Weapon& weapon);
    void OnMagazineUpdated(int magazine);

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

    Ref<Gameplay::Player> player;
};

}  // namespace Drovenix::UI
