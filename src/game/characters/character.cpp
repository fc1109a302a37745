/*
 * Carries a fighting unit from setup to removal. Initialize copies the stats from the data and
 * applies the run's bonuses, so isEnemy has to be set before it. A hit then goes through
 * ModifyStat, which may drop it, scales it, changes life and calls Kill at zero. Kill hands over
 * to Die, which leads to loot, the death event and Destroy, at once or after a death clip.
 * OnEnable clears the flags that mark a unit as dying or removed, while ResetForReuse clears its
 * loot and invulnerability.
 */
#include "game/characters/character.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/items/item_inventory.h"
#include "game/loot/so_loot_drop.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/power_up.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<Character, Enemy>();

using Brackenspire::Pasives::GearPasiveController;

}  // namespace

void Character::Describe(Schema<Character>& schema) {
    schema.Field("spriteRenderer", &Character::spriteRenderer)
        .Field("ShieldScale", &Character::ShieldScale)
        .Field("Targeteable", &Character::Targeteable)
        .Field("WeaponsInventory", &Character::WeaponsInventory)
        .Field("ItemsInventory", &Character::ItemsInventory)
        .Field("PowerUpInventory", &Character::PowerUpInventory)
        .Field("criticProb", &Character::criticProb)
        .Field("criticDamageFactor", &Character::criticDamageFactor)
        .Field("superCriticDamageFactor", &Character::superCriticDamageFactor)
        .Field("godmodeCooldown", &Character::godmodeCooldown)
        .Field("externalShadow", &Character::externalShadow)
        .Field("body", &Character::body)
        .Field("controller", &Character::controller);
}

void Character::SetInput(CharacterInput* value) { input = value; }

void Character::Awake() {
    if (controller) controller->SetCharacter(this);
}

void Character::OnEnable() {
    killing = false;
    destroying = false;
    infected = false;
    AreaCount.clear();
}

Stat* Character::GetStat(Stat::StatType type) { return Stats.Get(type); }

const Stat* Character::GetStat(Stat::StatType type) const { return Stats.Get(type); }

float Character::Life() const {
    const Stat* life = GetStat(Stat::StatType::life);
    return life ? life->Value() : 0;
}

void Character::SetLife(float value) {
    if (Stat* life = GetStat(Stat::StatType::life)) life->SetValue(value);
}

void Character::ApplyRunBonuses(Stat::StatType type, const StatTerms& terms) {
    Stat* stat = GetStat(type);
    if (!stat) return;
    stat->SetMaxValue(stat->MaxValue() + terms.bonus);
    stat->SetValue(stat->Value() + terms.bonus);
    stat->SetMaxValue(stat->MaxValue() * terms.factor);
    stat->SetValue(stat->Value() * terms.factor);
}

void Character::Initialize(SOCharacterData& data, std::optional<float> baseLife) {
    Stats.clear();
    if (data.Stats)
        for (const Stat& stat : data.Stats->Stats) Stats.emplace(stat.Type(), Stat(stat));
    ShieldScale = data.ShieldScale;
    if (WeaponsInventory) WeaponsInventory->Initialize(*this, data.Weapons);
    if (ItemsInventory) ItemsInventory->Initialize(*this, data.Items);
    if (PowerUpInventory) PowerUpInventory->Initialize(*this, data.PowerUps);
    isElite = data.Elite;
    // The unit holds a clone of the data's loot. Data without loot leaves the field as it was,
    // which is why ResetForReuse empties it.
    if (data.Loot) loot.reset(static_cast<Loot::SOLootDrop*>(&data.Loot->Clone()));
    const GameplayStats* stats = RunContext::SheetOf(*this);
    const GameplayStats neutral;
    const GameplayStats& s = stats ? *stats : neutral;
    if (!isEnemy) {
        ApplyRunBonuses(Stat::StatType::speed, s.PlayerSpeed);
        ApplyRunBonuses(Stat::StatType::life, s.PlayerLife);
        return;
    }
    // Replaces the data's life before the run's terms apply: a baseLife of 50 with no bonus and a
    // factor of 2 gives 100.
    if (baseLife) {
        if (Stat* life = GetStat(Stat::StatType::life)) {
            life->SetMaxValue(*baseLife);
            life->SetValue(*baseLife);
        }
    }
    ApplyRunBonuses(Stat::StatType::life, s.EnemiesLife);
    ApplyRunBonuses(Stat::StatType::speed, s.EnemiesSpeed);
}

// Opens a short invulnerability when a loss of life reaches a non-enemy whose life is already
// under three tenths of its maximum: of 100, 29 qualifies and 31 does not. It reads life before
// the hit is applied, and ModifyStat has tested godMode by then, so the window covers the hits
// that follow.
bool Character::TryLastChanceInvulnerability(float value) {
    const GameplayStats* stats = RunContext::SheetOf(*this);
    const Stat* life = GetStat(Stat::StatType::life);
    if (value >= 0 || isEnemy || !stats || !life || stats->GodTimeBeforeDeath <= 0) return false;
    if (!(life->Value() < 0.3f * life->MaxValue())) return false;
    const float now = GameNow();
    // The cooldown counts from the start of the last window: with a cooldown of 5 seconds and 2 of
    // protection, at least 3 unprotected seconds follow.
    if (!(now > lastGodmodeTime + godmodeCooldown)) return false;
    OnGodModeON(stats->GodTimeBeforeDeath);
    godMode = true;
    lastGodmodeTime = now;
    DelayedCall(this, stats->GodTimeBeforeDeath, [this] { godMode = false; });
    return true;
}

bool Character::Dodged(WeaponType weapon) const {
    float chance = PowerUps::SmokeBomb::SmokeBombDodgeProb;
    if (weapon == WeaponType::EnemyProjectil) chance += GearPasiveController::PasiveProjectilDodge;
    return Random::Value() < chance;
}

void Character::ApplyFilters(Stat::StatType stat, float& value) {
    // Filters run only for a stat the unit has. Each one gets the value the one before it left,
    // items first and then power-ups, so their order can change the result.
    if (!GetStat(stat)) return;
    if (ItemsInventory)
        for (const auto& [type, item] : ItemsInventory->Items())
            if (item) item->FilterStatModification(stat, value);
    if (PowerUpInventory)
        for (const auto& [type, powerUp] : PowerUpInventory->PowerUps())
            if (powerUp) powerUp->FilterStatModification(stat, value);
}

int Character::ApplyEnemyFactors(float& value) {
    // Only the first matching kind counts, so an elite boss takes the boss factor alone.
    if (isBoss)
        value *= GearPasiveController::BossDamageFactor;
    else if (isElite)
        value *= GearPasiveController::EliteDamageFactor;
    else if (isSemiBoss)
        value *= GearPasiveController::SemibossDamageFactor;
    else
        value *= GearPasiveController::DefaultDamageFactor;

    const Player* player = RunContext::PlayerOf(*this);
    const GameplayStats* stats = RunContext::SheetOf(*this);
    const float playerCriticProb = player ? player->criticProb : 0;
    // One roll settles both questions, so a super-critical hit has to pass the critical test too.
    // With a chance of 0.2 and an x10DamageChance of 0.05, a roll of 0.03 is super-critical, 0.12
    // an ordinary critical and 0.5 plain.
    const float r = Random::Value();
    const float chance =
        playerCriticProb * (stats ? stats->CriticChanceFactor : 1) * GearPasiveController::CriticProbFactor;
    if (!(r < chance)) return 0;
    const bool super = r < (stats ? stats->x10DamageChance : 0);
    const int criticType = super ? 2 : 1;
    const float factor =
        super ? (player ? player->superCriticDamageFactor : 10) : (player ? player->criticDamageFactor : 2);
    float critical = factor * value * GearPasiveController::CriticDamageFactor;
    if (input && input->SpeedFactor < 1) critical *= GearPasiveController::SlowedCriticDamageFactor;
    if (critical != 0) value = critical;
    return criticType;
}

// Losses are negative and healing is positive; healing passes godMode, dodging, resistance and the
// damage factors untouched. A hit dropped by an early return keeps landed, critical and killed as
// they came in.
void Character::ModifyStat(Hit& hit) {
    const Stat::StatType stat = hit.stat;
    float value = hit.amount;
    const bool lifeLoss = stat == Stat::StatType::life && value < 0;
    if (lifeLoss && godMode) return;
    if (stat == Stat::StatType::life) TryLastChanceInvulnerability(value);
    const GameManager* manager = RunContext::ManagerOf(*this);
    const bool isPlayer = manager && manager->GetPlayer() == this;
    if (lifeLoss && isPlayer && Dodged(hit.weapon)) {
        OnAttackDodge();
        return;
    }
    ApplyFilters(stat, value);
    // Resistence takes a share off the loss: -20 at 0.25 becomes -15. The cap at 0 keeps a share
    // above 1 from turning damage into healing, and the zero check below then drops the hit.
    if (stat == Stat::StatType::life && isPlayer && value < 0)
        value = std::min(value - value * GearPasiveController::Resistence, 0.0f);
    if (value == 0) return;
    // Speed is replaced by the filtered amount, not changed by it as life is: a hit of -3 sets
    // speed to 3.
    if (stat == Stat::StatType::speed) {
        if (Stat* speed = GetStat(stat)) speed->SetValue(std::abs(value));
        hit.landed = value;
        return;
    }
    if (stat != Stat::StatType::life) return;
    int criticType = 0;
    if (value < 0 && isEnemy) criticType = ApplyEnemyFactors(value);
    if (value < 0 && !isEnemy && manager) value *= manager->EnemyDamageFactor();
    Stat* life = GetStat(Stat::StatType::life);
    if (!life) return;
    life->SetValue(life->Value() + value);
    hit.landed = value;
    hit.critical = criticType;
    if (OnThisCharacterDamaged.HasSubscribers()) OnThisCharacterDamaged(life->Value(), value);
    if (OnCharacterDamaged.HasSubscribers()) OnCharacterDamaged(*this, value, criticType, hit.weapon);
    // On the fatal hit the unit's own listeners hear twice: first with the life just set, then
    // with exactly 0. Later hits on a dying unit still raise the events above but do not enter
    // this branch.
    if (life->Value() <= 0 && !killing) {
        if (OnThisCharacterDamaged.HasSubscribers()) OnThisCharacterDamaged(0, value);
        hit.killed = Kill(true);
    }
}

// The character's own animator hears of it directly: every figure on the
// class-wide event would make each death walk all of them.
void Character::AnnounceDeath() {
    if (Animator2D* animator = controller ? controller->GetAnimator() : nullptr) animator->StopEffectsOnDeath();
    if (OnCharacterDied.HasSubscribers()) OnCharacterDied(*this);
}

// Whoever calls it, a boss's own end or a passive ability, a unit dies once
// a life: the flag clears when it is enabled again or revived.
bool Character::Kill(bool animate) {
    if (killing) return false;
    // Set before Die, so a listener that calls Kill during the death gets false instead of
    // starting it again.
    killing = true;
    Die(animate);
    return true;
}

// Has three endings. A Player only has its controller play the death, with no loot, event or
// removal here. When animate is true, a unit with a death clip has its body disabled and leaves
// the rest to the routine. Otherwise the event, loot and removal follow directly.
void Character::Die(bool animate) {
    if (Is<Player>()) {
        if (controller) controller->Kill();
        return;
    }
    if (externalShadow) eng::Destroy(*externalShadow);
    if (isEnemy && !isBoss) ClearWeaponsForPooling();
    Animator2D* animator = controller ? controller->GetAnimator() : nullptr;
    if (animate && animator && animator->HasDieAnimacion()) {
        controller->Kill();
        if (body) CharacterRemover::DisableBody(*body);
        if (Object().ActiveInHierarchy() && spriteRenderer && spriteRenderer->Object().ActiveInHierarchy())
            StartRoutine(WaitDieAnimationBeforeDestroy(animator->GetCurrentAnimationLength()));
        return;
    }
    AnnounceDeath();
    CreateLoot();
    Destroy();
}

Routine Character::WaitDieAnimationBeforeDestroy(float time) {
    // Only removal waits for the clip; loot and the death event come first, so listeners hear of
    // the kill while it still plays.
    CreateLoot();
    AnnounceDeath();
    co_await WaitForGameTime(time);
    Destroy();
}

void Character::Destroy() {
    // A second call in the same life does nothing, which keeps a pooled enemy from being handed
    // back twice.
    if (destroying) return;
    destroying = true;
    if (isEnemy && !isBoss && !isSemiBoss && controller)
        CharacterRemover::DestroyPooledObject(*controller);
    else
        CharacterRemover::DestroyObject(Object());
}

void Character::CreateLoot() {
    const GameManager* manager = RunContext::ManagerOf(*this);
    const GameplayStats* stats = RunContext::SheetOf(*this);
    int count = 0;
    const Vec3 origin = Object().Position();
    auto place = [&](const SceneObject& pickup, bool clamp) {
        // Each pickup placed shifts the next by one unit to the right, so several spread out in a
        // row. A skipped one leaves no gap.
        Vec3 at = origin + Vec3{static_cast<float>(count), 0, 0};
        const auto* map = clamp ? RunContext::MapDataOf(*this) : nullptr;
        if (map) {
            // MapSize is measured from the centre, and these drops stay 2 units inside it: a
            // MapSize.x of 20 allows x from -18 to 18. At the top, MapTopMargin comes off as well.
            if (!map->InfiniteVerticalMap)
                at.y = std::clamp(at.y, 2 - map->MapSize.y, map->MapSize.y - 2 - map->MapTopMargin);
            if (!map->InfiniteHorizontalMap) at.x = std::clamp(at.x, 2 - map->MapSize.x, map->MapSize.x - 2);
        }
        Instantiate(pickup, at);
        ++count;
    };
    if (loot) {
        for (const auto& pickup : loot->GetLoot(Gameplay::RunContext::Of(*this))) {
            if (!pickup) continue;
            if (pickup->Is<Loot::LootExperience>() && manager &&
                (Loot::LootExperience::Count > manager->MaxExpItems() || (stats && stats->DisableExperience)))
                continue;
            place(pickup->Object(), true);
        }
    }
    if (!stats || !(stats->AliensGiveFoodChance > 0) || !manager) return;
    auto pick = [&](const std::vector<Ref<SceneObject>>& choices) {
        if (choices.empty()) return;
        // Scales by the last index, not the count, so even a roll of 1 stays inside the list. With
        // three choices, 0.2 gives index 0, 0.5 gives 1 and 0.8 gives 2.
        const auto index =
            static_cast<std::size_t>(RoundHalfEven(Random::Value() * static_cast<float>(choices.size() - 1)));
        if (const SceneObject* pickup = choices[index].Get()) place(*pickup, false);
    };
    if (Random::Value() < stats->AliensGiveFoodChance) pick(manager->burguerLoot);
    if (Random::Value() < stats->AliensGiveGoldChance) pick(manager->goldLoot);
}

void Character::RemoveCharacterFromWeaponObjetives() {
    if (OnRemoveFromObjetives.HasSubscribers()) OnRemoveFromObjetives(*this);
}

void Character::ClearWeaponsForPooling() {
    if (WeaponsInventory) WeaponsInventory->ClearForPooling();
    if (ItemsInventory) ItemsInventory->ClearForPooling();
}

void Character::PushCharacter(float seconds, float power) {
    if (controller && controller->GetCharacterInput()) controller->GetCharacterInput()->Push(seconds, power);
}

void Character::UpdateInputTarget(SceneObject* target) {
    if (!controller) return;
    if (Animator2D* animator = controller->GetAnimator()) animator->SetTarget(target);
}

void Character::ResetForReuse() {
    if (spriteRenderer) {
        spriteRenderer->Object().SetActive(true);
        spriteRenderer->SetEnabled(true);
    }
    loot.reset();
    godMode = false;
    Targeteable = true;
}

void Enemy::Describe(Schema<Enemy>& schema) { schema.Base<Character>(); }

void Enemy::Awake() {
    // The base version must still run, since it gives the controller its character.
    Character::Awake();
    Object().SetLayer(LayerIndex("Enemies"));
}

}  // namespace Drovenix::Gameplay
