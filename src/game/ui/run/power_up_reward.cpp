/*
 * Raises a held power-up by one level, or equips a new one at level 0, writing both to the player
 * data; only a newly equipped model is returned, otherwise null.
 */
#include "game/ui/run/power_up_reward.h"

#include "game/loot/power_up.h"
#include "game/run/so_ingame_gear.h"
#include "game/run/so_player_data.h"

namespace Drovenix::UI {

PowerUps::PowerUp* GivePowerUpReward(Brackenspire::PowerUpType id, PowerUps::PowerUpInventory& inventory,
                                     Brackenspire::Data::Gameplay::SOPlayerData& playerData,
                                     const Gameplay::SOIngameGears* library) {
    if (PowerUps::PowerUp* held = inventory.GetPowerUpByName(id)) {
        held->SetLevel(held->Level() + 1);
        playerData.SetPowerUpLevel(id, held->Level());
        return nullptr;
    }
    const auto* entry = library && library->PowerUps() ? library->PowerUps()->GetPowerUp(id) : nullptr;
    PowerUps::PowerUp* model = entry ? entry->Template() : nullptr;
    // Leaves before anything is recorded, so a missing catalogue, entry or template changes
    // neither player data nor inventory.
    if (!model) return nullptr;
    playerData.PowerUps().push_back({id, 0});
    model->SetLevel(0);
    inventory.EquipPowerUp(*model);
    return model;
}

}  // namespace Drovenix::UI
