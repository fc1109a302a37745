#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/characters/hit.h"
#include "game/characters/stat.h"
#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/enemies/damage_area.h"

namespace Drovenix::Loot {
class SOLootDrop;
}

namespace Drovenix::Gameplay {

/// Makes an object a fighting unit: the player, every enemy, boss and
/// semi-boss, and breakable loot. It owns the unit's stats, points to its
/// inventories, body, controller and movement input, and holds the one
/// damage rule, `ModifyStat`, which every `Hit` goes through (`ApplyHit`).
/// At zero life the unit dies once, drops its loot and is removed at the end
/// of the frame (ordinary enemies back to their pool).
class Character : public Component {
public:
    static void Describe(Schema<Character>& schema);

    Event<float> OnGodModeON;
    static inline Event<Character&> OnRemoveFromObjetives;
    /// (life, lifeDelta)
    Event<float, float> OnThisCharacterDamaged;
    /// (character, damage, criticType: 0 plain, 1 critical, 2 super-critical, weapon)
    static inline Event<Character&, float, int, WeaponType> OnCharacterDamaged;
    static inline Event<Character&> OnCharacterDied;
    static inline Event<> OnAttackDodge;

    virtual void Initialize(SOCharacterData& data, std::optional<float> baseLife = std::nullopt);
    /// Starts the unit's death, once a life: false when it is already dying.
    bool Kill(bool animate);
    /// Removal at the end of the frame, once.
    void Destroy();
    void CreateLoot();
    /// Stops its animator's effects, then raises `OnCharacterDied`.
    void AnnounceDeath();
    void RemoveCharacterFromWeaponObjetives();
    void ClearWeaponsForPooling();
    void PushCharacter(float seconds, float power);
    void UpdateInputTarget(SceneObject* target);
    /// Before a pooled unit is used again: its sprite shown, no loot or
    /// invulnerability left from its last use.
    void ResetForReuse();

    bool IsEnemy() const { return isEnemy; }
    void SetIsEnemy(bool value) { isEnemy = value; }
    bool IsBoss() const { return isBoss; }
    void SetIsBoss(bool value) { isBoss = value; }
    bool IsSemiBoss() const { return isSemiBoss; }
    void SetIsSemiBoss(bool value) { isSemiBoss = value; }
    bool IsElite() const { return isElite; }
    void SetIsElite(bool value) { isElite = value; }
    bool Infected() const { return infected; }
    void SetInfected(bool value) { infected = value; }
    bool Killing() const { return killing; }
    bool GodMode() const { return godMode; }

    Stat* GetStat(Stat::StatType type);
    const Stat* GetStat(Stat::StatType type) const;
    float Life() const;
    void SetLife(float value);

    CharacterInput* Input() const { return input.Get(); }
    void SetInput(CharacterInput* value);
    Body2D* Body() const { return body.Get(); }
    void SetBody(Body2D* value) { body = value; }
    CharacterController* Controller() const { return controller.Get(); }
    Loot::SOLootDrop* Loot() const { return loot.get(); }
    SceneObject* ExternalShadow() const { return externalShadow.Get(); }
    void SetExternalShadow(SceneObject* shadow) { externalShadow = shadow; }

    Ref<SpriteRenderer> spriteRenderer;
    std::map<DamageArea::AreaType, int> AreaCount;
    float ShieldScale = 1;
    bool Targeteable = true;
    StatTable Stats;
    Ref<Weapons::WeaponInventory> WeaponsInventory;
    Ref<Items::ItemInventory> ItemsInventory;
    Ref<Drovenix::PowerUps::PowerUpInventory> PowerUpInventory;
    int CarriedBeaconPart = 0;
    int ExpReward = 1;
    std::string CharacterName;
    float criticProb = 0;
    float criticDamageFactor = 2;
    float superCriticDamageFactor = 10;
    float godmodeCooldown = 5;  ///< Seconds of game time.
    float lastGodmodeTime = 0;

protected:
    friend Hit ApplyHit(Character& target, Hit hit);

    void Awake() override;
    void OnEnable() override;
    /// The damage rule: invulnerability, dodge, filters, resistance, the
    /// kind factors and critical hits, then the change and its events. It
    /// writes what landed into the hit.
    virtual void ModifyStat(Hit& hit);
    /// The death itself, after `Kill` has let it through.
    virtual void Die(bool animate);
    Routine WaitDieAnimationBeforeDestroy(float time);

    bool godMode = false;
    Ref<SceneObject> externalShadow;
    Ref<Body2D> body;
    Ref<CharacterController> controller;
    Ref<CharacterInput> input;
    std::shared_ptr<Loot::SOLootDrop> loot;
    bool killing = false;
    bool destroying = false;
    bool isEnemy = false;
    bool isBoss = false;
    bool isSemiBoss = false;
    bool isElite = false;
    bool infected = false;

private:
    void ApplyRunBonuses(Stat::StatType type, const StatTerms& terms);
    bool TryLastChanceInvulnerability(float value);
    bool Dodged(WeaponType weapon) const;
    void ApplyFilters(Stat::StatType stat, float& value);
    int ApplyEnemyFactors(float& value);
};

/// An enemy, boss or semi-boss: a character on the enemies' layer.
class Enemy final : public Character {
public:
    static void Describe(Schema<Enemy>& schema);

private:
    void Awake() override;
};

}  // namespace Drovenix::Gameplay
