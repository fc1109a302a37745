#pragma once

#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"

namespace Drovenix::Gameplay {

/// One blow or heal on a unit, and what came of it. Every change of life or
/// speed in a run is a `Hit` handed to `ApplyHit`, which runs the unit's
/// damage rule, pushes, adds the blow to its gear's damage total and tells
/// the gear of the kill.
struct Hit {
    /// Whose total the hit adds to.
    enum class Source { None, Weapon, Item };

    /// The change before the unit's own rules: negative for damage. A speed
    /// hit gives the new speed.
    float amount = 0;
    Source source = Source::None;
    /// The `WeaponType` or `ItemType` of the source.
    int sourceId = 0;
    /// A knock-back after the blow, in seconds and power.
    bool pushes = false;
    float pushTime = 0;
    float pushPower = 0;
    /// What the damage rule is told of the hitter: `EnemyProjectil` makes
    /// the player's projectile dodge count.
    Brackenspire::WeaponType weapon = Brackenspire::WeaponType::NotNeeded;
    Stat::StatType stat = Stat::StatType::life;

    /// Set by the damage rule: 0 plain, 1 critical, 2 super-critical.
    int critical = 0;
    /// Set by the damage rule: the change that reached the stat (0 when the
    /// blow was blocked, dodged or filtered away).
    float landed = 0;
    /// Set by the damage rule: this hit started the unit's death.
    bool killed = false;

    static Hit Of(float amount, Brackenspire::WeaponType weapon = Brackenspire::WeaponType::NotNeeded) {
        Hit hit;
        hit.amount = amount;
        hit.weapon = weapon;
        return hit;
    }
    static Hit FromWeapon(Brackenspire::WeaponType weapon, float amount) {
        Hit hit = Of(amount);
        hit.source = Source::Weapon;
        hit.sourceId = static_cast<int>(weapon);
        return hit;
    }
    static Hit FromItem(Brackenspire::ItemType item, float amount) {
        Hit hit = Of(amount);
        hit.source = Source::Item;
        hit.sourceId = static_cast<int>(item);
        return hit;
    }
    /// The new speed of a unit, through the same filters as a blow.
    static Hit Speed(float speed) {
        Hit hit = Of(speed);
        hit.stat = Stat::StatType::speed;
        return hit;
    }
    Hit& On(Stat::StatType type) {
        stat = type;
        return *this;
    }
    Hit& Pushing(bool pushes, float seconds, float power) {
        if (pushes) {
            this->pushes = true;
            pushTime = seconds;
            pushPower = power;
        }
        return *this;
    }
};

/// The one way damage and healing reach a unit: its damage rule
/// (`Character::ModifyStat`), then the push, then the gear's total (the
/// amount before the unit's critical hit, as the pause menu counts it; the
/// number over the unit shows the landed change) and, for the hit that
/// starts a death, the weapon's kill event.
Hit ApplyHit(Character& target, Hit hit);

/// Life taken straight off the stat, past the damage rule (standing still
/// under a challenge's rule); at 0 the unit dies the ordinary way, once.
/// True when it started the death.
bool ApplyDirectLoss(Character& target, float loss);

}  // namespace Drovenix::Gameplay
