/*
 * Applies a change to a unit's stat and reports the outcome to the gear that caused it, with a
 * second path that lowers life directly and starts the death itself.
 */
#include "game/characters/hit.h"

#include "game/characters/character.h"
#include "game/items/item.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

Hit ApplyHit(Character& target, Hit hit) {
    // The target may be gone once the damage rule has run, so this reference is tested before the
    // target is used again.
    Ref<Character> alive(&target);
    target.ModifyStat(hit);
    if (hit.pushes && alive) target.PushCharacter(hit.pushTime, hit.pushPower);
    switch (hit.source) {
        case Hit::Source::Weapon: {
            const auto weapon = static_cast<Brackenspire::WeaponType>(hit.sourceId);
            // The weapon total takes whole numbers: the cast cuts -12.7 to -12, while the item
            // total below keeps the fraction.
            Weapons::Weapon::TriggerWeaponDamageEvent(weapon, static_cast<int>(hit.amount));
            if (hit.killed && alive) Weapons::Weapon::TriggerWeaponKilledCharacterEvent(weapon, target);
            break;
        }
        case Hit::Source::Item:
            Items::Item::LaunchItemDamageEvent(static_cast<Brackenspire::ItemType>(hit.sourceId), hit.amount);
            break;
        case Hit::Source::None:
            break;
    }
    return hit;
}

bool ApplyDirectLoss(Character& target, float loss) {
    Stat* life = target.GetStat(Stat::StatType::life);
    if (!life) return false;
    life->SetValue(life->Value() - loss);
    // With 5 life, a loss of 3 leaves 2 and returns false; a loss of 5 reaches 0 and calls Kill,
    // whose answer is returned.
    return life->Value() <= 0 && target.Kill(true);
}

}  // namespace Drovenix::Gameplay
