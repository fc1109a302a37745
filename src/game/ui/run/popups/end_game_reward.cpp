/*
 * Fills one reward tile: each Setup finds a picture, from the icon list by kind or from a gear
 * table by id, and passes it with a count to Show, which writes the image and the label. A failed
 * lookup is logged and still ends in Show, so the tile keeps its count and gets an empty picture
 * name.
 */
#include "game/ui/run/popups/end_game_reward.h"

#include <fmt/core.h>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/run/tables/so_equipment_data_base.h"
#include "game/run/tables/so_objects_data_base.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EndGameReward>();
}  // namespace

void EndGameReward::Describe(Schema<EndGameReward>& schema) {
    schema.Field("icon", &EndGameReward::icon)
        .Field("background", &EndGameReward::background)
        .Field("counter", &EndGameReward::counter)
        .Field("rewardIcons", &EndGameReward::rewardIcons)
        .Field("weaponsData", &EndGameReward::weaponsData)
        .Field("equipmentData", &EndGameReward::equipmentData);
}

void EndGameReward::Show(const std::string& sprite, int count) {
    // The two widgets are set independently, so a tile without a label still gets its picture.
    if (eng::Image* image = icon.Get()) image->sprite = sprite;
    if (eng::Text* label = counter.Get()) label->SetText(fmt::format("x{}", count));
}

void EndGameReward::Setup(RewardType rewardType, int count) {
    const auto index = static_cast<std::size_t>(rewardType);
    // The list is filled through the schema and may be shorter than the enum, so the index is
    // checked before it is used.
    if (index >= rewardIcons.size()) LogWarning("{}: no icon for the reward {}", Object().Path(), NameOf(rewardType));
    Show(index < rewardIcons.size() ? rewardIcons[index] : std::string(), count);
}

// A piece the tables lack still counts as one, without a portrait.
void EndGameReward::Setup(Data::WeaponEnum weapon) {
    if (weaponsData) {
        const auto& table = weaponsData->Weapons();
        if (const auto found = table.find(weapon); found != table.end()) return Show(found->second.WeaponPortrait, 1);
    }
    LogWarning("{}: the object table has no weapon {}", Object().Path(), NameOf(weapon));
    Show({}, 1);
}

void EndGameReward::Setup(Data::EquipmentEnum equipment) {
    if (equipmentData) {
        const auto& table = equipmentData->EquipmentPieces();
        // A row can exist with a null Data, which is treated like a missing row.
        if (const auto found = table.find(equipment); found != table.end() && found->second.Data)
            return Show(found->second.Data->Icon, 1);
    }
    LogWarning("{}: the equipment table has no piece {}", Object().Path(), NameOf(equipment));
    Show({}, 1);
}

}  // namespace Drovenix::UI
