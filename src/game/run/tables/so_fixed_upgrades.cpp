/*
 * Decides which level-up cards are forced for a chapter and player level, and tells whether an
 * item or power-up is forced anywhere in a chapter. `GetFixedUpgrades` translates the listed
 * things into indexes over the joined pools, then shuffles them among the free places. Both kinds
 * of query find their row through `Chapter`, where a missing row means that nothing is fixed.
 */
#include "game/run/tables/so_fixed_upgrades.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOFixedUpgradesByChapter>();

// Gives the first match, or -1 when the id is absent; callers test for 0 or more.
template <class Id>
int IndexOf(const std::vector<Id>& pool, Id id) {
    const auto found = std::find(pool.begin(), pool.end(), id);
    return found == pool.end() ? -1 : static_cast<int>(found - pool.begin());
}
}  // namespace

void SOFixedUpgradesByChapter::LevelUpgrades::Describe(Schema<LevelUpgrades>& schema) {
    schema.Field("Items", &LevelUpgrades::Items).Field("PowerUps", &LevelUpgrades::PowerUps);
}

void SOFixedUpgradesByChapter::ChapterUpgrades::Describe(Schema<ChapterUpgrades>& schema) {
    schema.Field("levelsUpgrades", &ChapterUpgrades::levelsUpgrades);
}

void SOFixedUpgradesByChapter::Describe(Schema<SOFixedUpgradesByChapter>& schema) {
    schema.Field("chaptersUpgrades", &SOFixedUpgradesByChapter::chaptersUpgrades);
}

const SOFixedUpgradesByChapter::ChapterUpgrades* SOFixedUpgradesByChapter::Chapter(int chapter) const {
    if (chapter <= 0 || chapter > static_cast<int>(chaptersUpgrades.size())) return nullptr;
    return &chaptersUpgrades[static_cast<std::size_t>(chapter - 1)];
}

std::vector<int> SOFixedUpgradesByChapter::GetFixedUpgrades(const std::vector<WeaponType>& weaponPool,
                                                            const std::vector<ItemType>& itemPool,
                                                            const std::vector<PowerUpType>& powerUpPool, int cardCount,
                                                            int chapter, int level) const {
    // A negative card count becomes 0 before the cast, which would otherwise ask for a huge
    // vector.
    std::vector<int> result(static_cast<std::size_t>(std::max(cardCount, 0)), -1);
    const ChapterUpgrades* entry = Chapter(chapter);
    // Chapters count from 1 but player levels index from 0, so level 0 reads the first entry.
    if (!entry || level < 0 || level >= static_cast<int>(entry->levelsUpgrades.size())) return result;
    const LevelUpgrades& fixed = entry->levelsUpgrades[static_cast<std::size_t>(level)];
    const int weapons = static_cast<int>(weaponPool.size());
    const int items = static_cast<int>(itemPool.size());
    std::size_t next = 0;
    // Items are placed before power-ups, so they win when cards run short. `next` moves only on a
    // hit, so a thing missing from its pool uses up no card. With 5 weapons and 4 items, item
    // index 2 becomes 7 and power-up index 1 becomes 10.
    for (ItemType item : fixed.Items)
        if (next < result.size())
            if (const int at = IndexOf(itemPool, item); at >= 0) result[next++] = at + weapons;
    for (PowerUpType powerUp : fixed.PowerUps)
        if (next < result.size())
            if (const int at = IndexOf(powerUpPool, powerUp); at >= 0) result[next++] = at + weapons + items;
    // Without this shuffle the fixed cards would always fill the first places. Each place swaps
    // with itself or a later one, so the upper bound must be exclusive: index `cardCount` lies
    // past the end.
    for (int m = 0; m < cardCount; ++m) std::swap(result[m], result[Random::Range(m, cardCount)]);
    return result;
}

// The last argument is ignored, and a match at any player level of the chapter is enough.
bool SOFixedUpgradesByChapter::IsFixed(ItemType item, int chapter, int) const {
    const ChapterUpgrades* entry = Chapter(chapter);
    return entry && std::any_of(entry->levelsUpgrades.begin(), entry->levelsUpgrades.end(),
                                [item](const LevelUpgrades& l) { return IndexOf(l.Items, item) >= 0; });
}

bool SOFixedUpgradesByChapter::IsFixed(PowerUpType powerUp, int chapter, int) const {
    const ChapterUpgrades* entry = Chapter(chapter);
    return entry && std::any_of(entry->levelsUpgrades.begin(), entry->levelsUpgrades.end(),
                                [powerUp](const LevelUpgrades& l) { return IndexOf(l.PowerUps, powerUp) >= 0; });
}

}  // namespace Drovenix::Gameplay
