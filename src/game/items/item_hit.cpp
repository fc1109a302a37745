#include "game/items/item_hit.h"

#include "game/characters/character.h"
#include "game/loot/factor_power_ups.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/so_player_data.h"

namespace Drovenix::Items {

float ItemDamageValue(float damage, bool fromItem) {
    Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    const float bonus = manager && manager->PlayerData() ? manager->PlayerData()->DamageBonus : 1;
    const float factor = fromItem && manager && manager->GameStats() ? manager->GameStats()->ItemsDamageFactor : 1;
    return -(damage * bonus * factor * PowerUps::Punchout::DamageBonusPercent);
}

void ApplyItemHit(Character& hit, float damage, const ItemSource& source) {
    Item* item = source.item.Get();
    const float value = ItemDamageValue(damage, item != nullptr);
    Item::OnItemDamage(source.name, value);
    Ref<Character> alive = hit;
    hit.ModifyStat(Gameplay::Stat::StatType::life, value, Brackenspire::WeaponType::NotNeeded);
    if (item && item->CanPush && alive) hit.PushCharacter(item->PushTime, item->PushPower);
}

}  // namespace Drovenix::Items
