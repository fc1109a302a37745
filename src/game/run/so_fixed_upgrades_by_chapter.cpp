/*
 * Turns the cards a chapter forces at a player level into slots of the level-up offer. The chapter
 * number picks an entry of the table, the level picks one inside it, and each forced piece is then
 * translated from its type to its position in the joined pools. The two IsFixed checks scan the
 * same table across all levels of the chapter. The table itself is only read here.
 */
#include "game/run/so_fixed_upgrades_by_chapter.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<SOFixedUpgradesByChapter>("SOFixedUpgradesByChapter");

// Gives the first match, or -1 when the pool lacks the value, so a forced piece that is not on
// offer can be passed over without using up a slot.
template <class T>
int IndexIn(const std::vector<T>& pool, T value) {
    const auto found = std::find(pool.begin(), pool.end(), value);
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

// Chapters count from 1, so chapter 1 is entry 0. Zero, negative numbers and numbers past the
// table give null, which callers take as nothing forced.
const SOFixedUpgradesByChapter::ChapterUpgrades* SOFixedUpgradesByChapter::Chapter(int chapter) const {
    if (chapter <= 0 || chapter > static_cast<int>(chaptersUpgrades.size())) return nullptr;
    return &chaptersUpgrades[static_cast<std::size_t>(chapter - 1)];
}

std::vector<int> SOFixedUpgradesByChapter::GetFixedUpgrades(const std::vector<Brackenspire::WeaponType>& weaponPool,
                                                            const std::vector<Brackenspire::ItemType>& itemPool,
                                                            const std::vector<Brackenspire::PowerUpType>& powerUpPool,
                                                            int cardCount, int chapter, int level) const {
    std::vector<int> result(static_cast<std::size_t>(std::max(cardCount, 0)), -1);
    const ChapterUpgrades* entry = Chapter(chapter);
    // The level, unlike the chapter, is the index itself: level 3 needs at least four entries.
    // Leaving here keeps every slot at -1.
    if (!entry || level < 0 || static_cast<int>(entry->levelsUpgrades.size()) < level + 1) return result;
    const LevelUpgrades& forced = entry->levelsUpgrades[static_cast<std::size_t>(level)];
    const int weapons = static_cast<int>(weaponPool.size());
    const int items = static_cast<int>(itemPool.size());
    int j = 0;
    for (Brackenspire::ItemType item : forced.Items) {
        if (j >= cardCount) break;
        // Items are placed before power-ups, which get only the slots left over. With 3 weapons
        // and 4 items in the pools, item 2 becomes 5 and power-up 2 becomes 9.
        if (const int at = IndexIn(itemPool, item); at >= 0) result[static_cast<std::size_t>(j++)] = at + weapons;
    }
    for (Brackenspire::PowerUpType powerUp : forced.PowerUps) {
        if (j >= cardCount) break;
        if (const int at = IndexIn(powerUpPool, powerUp); at >= 0)
            result[static_cast<std::size_t>(j++)] = at + weapons + items;
    }
    // The forced cards sit at the front until now; trading each slot with one drawn from m onwards
    // spreads them among the -1 slots.
    for (int m = 0; m < cardCount; ++m) Swap(result, m, Random::Range(m, cardCount));
    return result;
}

bool SOFixedUpgradesByChapter::IsFixed(Brackenspire::ItemType item, int chapter, int) const {
    const ChapterUpgrades* entry = Chapter(chapter);
    if (!entry) return false;
    return std::any_of(entry->levelsUpgrades.begin(), entry->levelsUpgrades.end(), [item](const LevelUpgrades& at) {
        return std::find(at.Items.begin(), at.Items.end(), item) != at.Items.end();
    });
}

bool SOFixedUpgradesByChapter::IsFixed(Brackenspire::PowerUpType powerUp, int chapter, int) const {
    const ChapterUpgrades* entry = Chapter(chapter);
    if (!entry) return false;
    return std::any_of(entry->levelsUpgrades.begin(), entry->levelsUpgrades.end(), [powerUp](const LevelUpgrades& at) {
        return std::find(at.PowerUps.begin(), at.PowerUps.end(), powerUp) != at.PowerUps.end();
    });
}

void SOFixedUpgradesByChapter::Swap(std::vector<int>& array, int a, int b) {
    std::swap(array[static_cast<std::size_t>(a)], array[static_cast<std::size_t>(b)]);
}

}  // namespace Drovenix::Gameplay
