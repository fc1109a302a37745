#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/end_game_data.h"

namespace Drovenix::Tools {

/// One choice of a gear selector: a portrait and a gear template; without a
/// template it stands for holding none of that kind. The template is looked up
/// the first time it is asked for, so that the run's scene does not build
/// every template it might hand out.
template <class GearT>
struct GearSlotOf {
    std::string portrait;
    std::string gear;  ///< a template, stored under the kind's own name
    const GearT* Gear() const;
    static void Describe(Schema<GearSlotOf>& schema);
};

using ItemSlot = GearSlotOf<Items::Item>;
using PowerUpSlot = GearSlotOf<PowerUps::PowerUp>;
using WeaponSlot = GearSlotOf<Weapons::Weapon>;

/// A tester's panel over a run that cycles the survivor through a list of
/// gear and moves the held one's level up or down, without cards. It shows
/// when the survivor spawns and hides when the run ends. How each kind of
/// gear is held (its inventory, and how it is taken, given and found) and the
/// names it goes by in layouts are the selector's own business.
template <class GearT>
class GearSelectorOf final : public Component {
public:
    using Gear = GearT;
    using Slot = GearSlotOf<Gear>;

    static void Describe(Schema<GearSelectorOf>& schema);

    void ShowSelector(Gameplay::Player& player);
    void HideSelector();
    /// Takes the current slot's gear away and gives the next slot's.
    void Change();
    void Upgrade(int step);
    void LevelUp() { Upgrade(1); }
    void LevelDown() { Upgrade(-1); }
    int Index() const { return index; }

    Ref<SceneObject> selector;
    Ref<eng::Image> portrait;
    Ref<eng::Text> level;
    std::vector<Slot> slots;
    int index = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameEnded(const Brackenspire::Data::EndGameData&) { HideSelector(); }
    void ShowPortrait();
    void ShowLevel(int value);

    Subscriptions run;
};

using ItemSelector = GearSelectorOf<Items::Item>;
using PowerUpSelector = GearSelectorOf<PowerUps::PowerUp>;
using WeaponSelector = GearSelectorOf<Weapons::Weapon>;

}  // namespace Drovenix::Tools
