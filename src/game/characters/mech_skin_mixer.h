#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/common/engine.h"

namespace eng {
class RigRenderer;
class SpriteRenderer;
}  // namespace eng

namespace Drovenix::Gameplay {

/// Dresses the mech's rig: one chassis and one pair of legs from the rig's
/// skins, worn together, and one weapon shown on both of its renderers.
/// Each part steps forward or back through its list and wraps round.
class MechSkinMixer final : public Component {
public:
    BRACKEN_NESTED_ENUM(MechWeapon, int, RocketLauncher, FlameThrower, Laser, Gun)

    static void Describe(Schema<MechSkinMixer>& schema);

    /// The skin made of the chosen chassis and legs.
    static constexpr const char* CharacterSkin = "character-base";
    /// The skin the rig wears.
    static constexpr const char* CombinedSkin = "character-combined";

    void UpdateCharacterSkin();
    void UpdateCombinedSkin();
    void NextBodySkin();
    void PrevBodySkin();
    void NextLegsSkin();
    void PrevLegsSkin();
    void NextWeapon();
    void PrevWeapon();

    int ActiveBody() const { return activeBodyIndex; }
    int ActiveLegs() const { return activeLegsIndex; }
    MechWeapon ActiveWeapon() const { return static_cast<MechWeapon>(activeWeaponIndex); }
    /// The rig's skins that the chassis and legs are made of, in wearing order.
    const std::vector<std::string>& CharacterSkinParts() const { return characterSkin; }

    std::vector<std::string> Legs{"LEGS/LEGS_Todoterreno", "LEGS/LEGS_Hidráulica", "LEGS/LEGS_Cadenas",
                                  "LEGS/LEGS_Velocista"};
    std::vector<std::string> Body{"CHASIS/CHASIS-Standar", "CHASIS/CHASIS-Blindado", "CHASIS/CHASIS-Deterioro",
                                  "CHASIS/CHASIS-Ligero"};
    Ref<RigRenderer> skeleton;
    /// One per `MechWeapon`.
    std::vector<Sprite> weapons;
    Ref<SpriteRenderer> weaponFront;
    Ref<SpriteRenderer> weaponBack;

private:
    void Start() override;
    /// Rebuilds the chosen chassis and legs and puts them on the rig.
    void Redress();
    /// Steps `index` through `skins` by `by`, wrapping round, and redresses.
    void TurnSkin(int& index, const std::vector<std::string>& skins, int by);
    void TurnWeapon(int by);
    void ShowWeapon();

    int activeLegsIndex = 0;
    int activeBodyIndex = 0;
    int activeWeaponIndex = 0;
    std::vector<std::string> characterSkin;
};

}  // namespace Drovenix::Gameplay
