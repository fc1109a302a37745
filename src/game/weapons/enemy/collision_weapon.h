#pragma once

#include <string>

#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class Projectile;

/// Contact damage: when its owner's body bumps into a character of the other
/// side, that character loses life, at most once every `applyTime` seconds
/// whoever it is. An owner that is frozen, or has no movement input, does not
/// hurt the player, though the bump still restarts the wait.
class CollisionWeapon : public Weapon {
public:
    static void Describe(Schema<CollisionWeapon>& schema);

    /// The contact weapon that `character` holds under `body`; null when the
    /// weapon there is of another kind.
    static CollisionWeapon* Under(const Character& character, const Body2D& body);

    void ApplyEffect(Character& character) override;
    /// A bump into something that is not a character, such as the beacon:
    /// its stat loses `damage` as it stands, once per `applyTime`; true when it did.
    bool ApplyToStat(Gameplay::Stat& stat) override;

    Gameplay::Stat::StatType statName = Gameplay::Stat::StatType::life;
    float applyTime = 1;  ///< Seconds of game time.
    float damage = 1;

protected:
    float lastApplyTime = 0;
};

/// Contact damage that calls in help: each bump into the player or another
/// non-enemy hurts it and puts one new enemy where the owner stands. The
/// first bump counts only `applyTime` after the weapon starts.
class CharacterSpawnerOnContact final : public CollisionWeapon {
public:
    static void Describe(Schema<CharacterSpawnerOnContact>& schema);

    void ApplyEffect(Character& character) override;

    Gameplay::SOCharacterData* characterData = nullptr;
    Ref<Gameplay::CharacterController> controller;

private:
    void Start() override;
};

}  // namespace Drovenix::Weapons
