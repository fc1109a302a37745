/*
 * Turns designer-set rules into values on the run's stat sheet and keeps the collections that hold
 * those rules. Each modifier writes its own fields of the sheet when applied, and a composite
 * passes the same sheet to its children in turn. Writes replace what was there, so where two
 * modifiers touch one field the later one decides. The collection carries a run's modifiers and
 * looks up the daily ones by kind, while the library translates between a modifier and its stored
 * number.
 */
#include "game/run/gameplay_modifiers.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/data/so_text.h"
#include "game/enemies/damage_area.h"
#include "game/items/item.h"
#include "game/weapons/item_shots/straight_to_area_bullet.h"

namespace Drovenix::Gameplay {

namespace {
// Only the concrete classes are listed; the shared bases SOGameplayModifier and
// SOCharacterModifier are reached through them.
const bool registered =
    RegisterClasses<SOModifier_CharacterDamage, SOModifier_CharacterLife, SOModifier_CharacterSpeed,
                    SOModifier_Composite, SOModifier_FreeItemsAtStart, SOModifier_CharacterSize,
                    SOModifier_DisableEvolution, SOModifier_DuplicateBosses, SOModifier_EnemiesShield,
                    SOModifier_FreeUpgradesAndNoExp, SOModifier_IncreaseEnemySpawn, SOModifier_LevelRandomDamageAreas,
                    SOModifier_LootReduction, SOModifier_LevelRandomFallingProjectiles, SOModifier_NoBurguers,
                    SOModifier_PlayerAttackSpeed, SOModifier_PlayerDamageByDirection, SOModifier_PlayerDamageByLife,
                    SOModifier_PlayerDamageBySpeed, SOModifier_PlayerDamageByTime, SOModifier_PlayerExtraBullet,
                    SOModifier_PlayerFullLifeCharge, SOModifier_PlayerLifeAfterBoss, SOModifier_PlayerNotMovingDamage,
                    SOModifier_PrestigeWeapon, SOModifier_PushPower, SOModifier_UpgradesByLevel,
                    SOModifier_UseCameraCoockie, SOModifiersCollection, SOModifiersLibrary>();
}  // namespace

void SOGameplayModifier::Describe(Schema<SOGameplayModifier>& schema) {
    schema.Field("Positive", &SOGameplayModifier::Positive).Field("Description", &SOGameplayModifier::Description);
}

void SOCharacterModifier::Describe(Schema<SOCharacterModifier>& schema) {
    schema.Base<SOGameplayModifier>().Field("Type", &SOCharacterModifier::Type);
}

// Each test excludes the opposite side, so All passes both and writes the terms twice, while
// Player or Enemies leaves the other side's stat untouched. The terms overwrite the stat and do
// not stack with earlier ones.
void SOCharacterModifier::ApplyTo(GameplayStats& stats, SheetTerms player, SheetTerms enemies, StatTerms terms) const {
    if (Type != CharacterType::Enemies) stats.*player = terms;
    if (Type != CharacterType::Player) stats.*enemies = terms;
}

void SOModifier_CharacterDamage::ApplyModifier(GameplayStats& stats) {
    // The terms go bonus first, then factor. Both are floats, so a swapped pair would still
    // compile.
    ApplyTo(stats, &GameplayStats::PlayerDamage, &GameplayStats::EnemiesDamage, {DamageBonus, DamageFactor});
}

void SOModifier_CharacterDamage::Describe(Schema<SOModifier_CharacterDamage>& schema) {
    schema.Base<SOCharacterModifier>()
        .Field("DamageFactor", &SOModifier_CharacterDamage::DamageFactor)
        .Field("DamageBonus", &SOModifier_CharacterDamage::DamageBonus);
}

void SOModifier_CharacterLife::ApplyModifier(GameplayStats& stats) {
    ApplyTo(stats, &GameplayStats::PlayerLife, &GameplayStats::EnemiesLife, {LifeBonus, LifeFactor});
}

void SOModifier_CharacterLife::Describe(Schema<SOModifier_CharacterLife>& schema) {
    schema.Base<SOCharacterModifier>()
        .Field("LifeFactor", &SOModifier_CharacterLife::LifeFactor)
        .Field("LifeBonus", &SOModifier_CharacterLife::LifeBonus);
}

void SOModifier_CharacterSpeed::ApplyModifier(GameplayStats& stats) {
    ApplyTo(stats, &GameplayStats::PlayerSpeed, &GameplayStats::EnemiesSpeed, {SpeedBonus, SpeedFactor});
}

void SOModifier_CharacterSpeed::Describe(Schema<SOModifier_CharacterSpeed>& schema) {
    schema.Base<SOCharacterModifier>()
        .Field("SpeedFactor", &SOModifier_CharacterSpeed::SpeedFactor)
        .Field("SpeedBonus", &SOModifier_CharacterSpeed::SpeedBonus);
}

void SOModifier_Composite::ApplyModifier(GameplayStats& stats) {
    // Empty slots are skipped. Nested composites recurse, so a composite must not contain itself,
    // directly or through a child.
    for (SOGameplayModifier* modifier : modifiers)
        if (modifier) modifier->ApplyModifier(stats);
}

void SOModifier_Composite::Describe(Schema<SOModifier_Composite>& schema) {
    schema.Base<SOGameplayModifier>().Field("modifiers", &SOModifier_Composite::modifiers);
}

// A count above the pool would draw from nothing: the draws stop with the pool.
void SOModifier_FreeItemsAtStart::ApplyModifier(GameplayStats& stats) {
    // Drawing from a copy leaves the asset's own pool whole for the next run.
    std::vector<Brackenspire::ItemType> pool = itemPool;
    // Items chosen by an earlier modifier are dropped, so the sheet holds one draw and not a sum.
    stats.FreeStartItems.clear();
    for (int i = 0; i < itemCount && !pool.empty(); ++i) {
        const int pick = Random::Range(0, static_cast<int>(pool.size()));
        stats.FreeStartItems.push_back(pool[static_cast<std::size_t>(pick)]);
        // Removing the drawn entry keeps it from coming up again: a pool of 3 with a count of 5
        // gives 3 items. An item listed twice in the pool is two entries and can be drawn twice.
        pool.erase(pool.begin() + pick);
    }
}

void SOModifier_FreeItemsAtStart::Describe(Schema<SOModifier_FreeItemsAtStart>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("itemCount", &SOModifier_FreeItemsAtStart::itemCount)
        .Field("itemPool", &SOModifier_FreeItemsAtStart::itemPool);
}

void SOModifier_DisableEvolution::ApplyModifier(GameplayStats& stats) { stats.SetupEvolution(false); }

void SOModifier_DisableEvolution::Describe(Schema<SOModifier_DisableEvolution>& schema) {
    schema.Base<SOGameplayModifier>();
}

void SOModifiersCollection::ModifierEnumRelation::Describe(Schema<ModifierEnumRelation>& schema) {
    schema.Field("EnumValue", &ModifierEnumRelation::EnumValue).Field("Modifier", &ModifierEnumRelation::Modifier);
}

const std::unordered_map<SOModifiersCollection::DailyKind, SOGameplayModifier*>&
SOModifiersCollection::DailyChallengeModifiers() {
    // The lookup is built from the serialized table on the first call and reused afterwards, so
    // later changes to the table do not reach it.
    if (!dailyBuilt) {
        dailyBuilt = true;
        for (const ModifierEnumRelation& pair : DailyChallengeModifiersValues)
            if (!dailyChallengeModifiers.emplace(pair.EnumValue, pair.Modifier).second)
                throw std::invalid_argument("the daily table names one kind twice");
    }
    return dailyChallengeModifiers;
}

// The modifier list is replaced even by an empty one, but rewards survive when the other
// collection has none. The pointers are copied, so both collections share the same modifier
// objects. The challenge numbers and the daily table stay as they were.
void SOModifiersCollection::CopyModifiersAndRewards(const SOModifiersCollection& other) {
    Modifiers = other.Modifiers;
    if (!other.rewards.empty()) rewards = other.rewards;
}

// The built lookup and its flag are left out because they are derived from
// DailyChallengeModifiersValues.
void SOModifiersCollection::Describe(Schema<SOModifiersCollection>& schema) {
    schema.Field("MainChallengeTier", &SOModifiersCollection::MainChallengeTier)
        .Field("MegaChallenge", &SOModifiersCollection::MegaChallenge)
        .Field("Modifiers", &SOModifiersCollection::Modifiers)
        .Field("rewards", &SOModifiersCollection::rewards)
        .Field("DailyChallengeModifiersValues", &SOModifiersCollection::DailyChallengeModifiersValues);
}

// Compares addresses, not contents, so an equal copy of a modifier is not found. The index becomes
// the enum value directly, which requires the list to follow the enum's order: index 0 is
// MainCameraCookie and index 2 is MainEnemiesDamage.
SOModifiersLibrary::ModifierType SOModifiersLibrary::GetType(const SOGameplayModifier* modifier) const {
    for (std::size_t i = 0; i < Modifiers.size(); ++i)
        if (Modifiers[i] == modifier) return static_cast<ModifierType>(i);
    return ModifierType::NotFound;
}

SOGameplayModifier* SOModifiersLibrary::At(int type) const {
    // The inverse of GetType. NotFound is -1 and fails the first test, so it comes back as null,
    // as does a number equal to the list's size.
    return type >= 0 && type < static_cast<int>(Modifiers.size()) ? Modifiers[static_cast<std::size_t>(type)] : nullptr;
}

void SOModifiersLibrary::Describe(Schema<SOModifiersLibrary>& schema) {
    schema.Field("Modifiers", &SOModifiersLibrary::Modifiers);
}

}  // namespace Drovenix::Gameplay
