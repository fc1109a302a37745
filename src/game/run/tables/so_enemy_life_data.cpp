/*
 * Scales the life of enemies and bosses by map type, chapter and challenge tier. Both `LifeByTime`
 * overloads first find a chapter row through `EntryOf`, which chooses the table and leaves
 * challenge maps to `ChallengeTier`. From that row an ordinary enemy takes the pair of factors of
 * its kind, and a boss takes the factor of its index. A missing row travels back as a null
 * pointer, and the overloads then return the base life they were given. The pointers handed out
 * point into the tables, so they hold only while those vectors are not resized or replaced.
 */
#include "game/run/tables/so_enemy_life_data.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/run/tables/so_enemy_damage_data.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOEnemyLifeData>();

template <class Entry>
const Entry* At(const std::vector<Entry>& entries, int chapterNumber) {
    // The number is one-based: with 3 entries, chapter 3 reads index 2, while 0 and 4 give null
    // instead of reading outside the vector.
    if (chapterNumber < 1 || chapterNumber > static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<std::size_t>(chapterNumber - 1)];
}

}  // namespace

void SOEnemyLifeData::CharacterData::Describe(Schema<CharacterData>& schema) {
    schema.Field("Kl", &CharacterData::Kl).Field("Kt", &CharacterData::Kt);
}

void SOEnemyLifeData::BossData::Describe(Schema<BossData>& schema) {
    schema.Field("K0", &BossData::K0).Field("K1", &BossData::K1).Field("K2", &BossData::K2);
}

// Indexes count from 0, unlike chapters and tiers, so the third boss is index 2. There is no
// neutral fallback here: an index outside 0 to 2 throws.
float SOEnemyLifeData::BossData::Get(int bossIndex) const {
    switch (bossIndex) {
        case 0:
            return K0;
        case 1:
            return K1;
        case 2:
            return K2;
        default:
            throw std::out_of_range(fmt::format("{} is out of range", bossIndex));
    }
}

void SOEnemyLifeData::ChapterData::Describe(Schema<ChapterData>& schema) {
    schema.Field("base00", &ChapterData::base00)
        .Field("base01", &ChapterData::base01)
        .Field("base02", &ChapterData::base02)
        .Field("fast00", &ChapterData::fast00)
        .Field("fast01", &ChapterData::fast01)
        .Field("range00", &ChapterData::range00)
        .Field("range01", &ChapterData::range01)
        .Field("semitank00", &ChapterData::semitank00)
        .Field("semitank01", &ChapterData::semitank01)
        .Field("semitank02", &ChapterData::semitank02)
        .Field("tank00", &ChapterData::tank00)
        .Field("tank01", &ChapterData::tank01)
        .Field("tank02", &ChapterData::tank02)
        .Field("bosses", &ChapterData::bosses);
}

// The array turns the number of a kind into a field, so its order must follow the numbering of
// `CharacterType`: 0 reads `base00`, 4 reads `fast01` and 12 reads `tank02`. A kind inserted in
// one place but not in the other would silently give enemies the factors of another kind.
const SOEnemyLifeData::CharacterData* SOEnemyLifeData::ChapterData::GetCharacterData(CharacterType type) const {
    const CharacterData* kinds[] = {&base00,     &base01,     &base02,     &fast00, &fast01, &range00, &range01,
                                    &semitank00, &semitank01, &semitank02, &tank00, &tank01, &tank02};
    const int index = static_cast<int>(type);
    // The bound comes from the array itself, so it follows when a kind is added to the list.
    if (index < 0 || index >= static_cast<int>(std::size(kinds))) return nullptr;
    return kinds[index];
}

void SOEnemyLifeData::ChallengeData::Describe(Schema<ChallengeData>& schema) {
    schema.Field("first", &ChallengeData::first)
        .Field("second", &ChallengeData::second)
        .Field("third", &ChallengeData::third);
}

void SOEnemyLifeData::Describe(Schema<SOEnemyLifeData>& schema) {
    schema.Field("chapters", &SOEnemyLifeData::chapters)
        .Field("dailyChallenges", &SOEnemyLifeData::dailyChallenges)
        .Field("mainChallenges", &SOEnemyLifeData::mainChallenges)
        .Base<VantorelScriptableObject>();
}

// The row count is borrowed from the damage table, which keeps both assets at the same length.
// Fresh rows hold `Kl` 1, `Kt` 0 and boss factors of 1, so an unedited chapter leaves life
// unchanged.
SOEnemyLifeData::SOEnemyLifeData()
    : chapters(static_cast<std::size_t>(SOEnemyDamageData::ChapterCount())),
      dailyChallenges(static_cast<std::size_t>(SOEnemyDamageData::ChapterCount())),
      mainChallenges(static_cast<std::size_t>(SOEnemyDamageData::ChapterCount())) {}

// A short table stays in use; the chapters past its end play unscaled.
void SOEnemyLifeData::OnEnableAsset() {
    // Only tables that are too short are reported; extra rows pass without a message.
    const auto count = static_cast<std::size_t>(SOEnemyDamageData::ChapterCount());
    if (chapters.size() < count) LogError("{} Chapters values length does not match with Chapters count", AssetName());
    if (dailyChallenges.size() < count)
        LogError("{} DailyChallenges values length does not match with Chapters count", AssetName());
    if (mainChallenges.size() < count)
        LogError("{} MainChallenges values length does not match with Chapters count", AssetName());
}

// A missing chapter and a tier outside 1 to 3 both end in null, so callers need a single check for
// either case.
const SOEnemyLifeData::ChapterData* SOEnemyLifeData::ChallengeTier(int chapterNumber, int challenge) const {
    const ChallengeData* entry = At(mainChallenges, chapterNumber);
    if (!entry) return nullptr;
    if (challenge == 1) return &entry->first;
    if (challenge == 2 || challenge == 3) return &entry->second;
    return nullptr;
}

// Gives the same answer as `GetCharacterData` for a challenge map, for callers that have no map
// type at hand.
const SOEnemyLifeData::CharacterData* SOEnemyLifeData::GetChallengeCharacterData(CharacterType type, int chapterNumber,
                                                                                 int challenge) const {
    const ChapterData* tier = ChallengeTier(chapterNumber, challenge);
    return tier ? tier->GetCharacterData(type) : nullptr;
}

// The choice of table by map type is made only here, and enemy and boss lookups both pass through
// it. The tier matters only for challenge maps; the other cases ignore it.
const SOEnemyLifeData::ChapterData* SOEnemyLifeData::EntryOf(Data::MapType map, int chapterNumber,
                                                             int challenge) const {
    switch (map) {
        case Data::MapType::Challenge:
            return ChallengeTier(chapterNumber, challenge);
        case Data::MapType::DailyChallenge:
            return At(dailyChallenges, chapterNumber);
        case Data::MapType::Regular:
            return At(chapters, chapterNumber);
        default:
            return nullptr;
    }
}

// Null has two sources here, a missing row or a type outside the kinds, and the caller can't tell
// them apart.
const SOEnemyLifeData::CharacterData* SOEnemyLifeData::GetCharacterData(Data::MapType map, CharacterType type,
                                                                        int chapterNumber, int challenge) const {
    const ChapterData* entry = EntryOf(map, chapterNumber, challenge);
    return entry ? entry->GetCharacterData(type) : nullptr;
}

const SOEnemyLifeData::BossData* SOEnemyLifeData::GetChallengeBossData(int chapterNumber, int challenge) const {
    const ChapterData* tier = ChallengeTier(chapterNumber, challenge);
    return tier ? &tier->bosses : nullptr;
}

// Once the row exists the result is never null, because the boss factors are stored inside the
// row.
const SOEnemyLifeData::BossData* SOEnemyLifeData::GetBossData(Data::MapType map, int chapterNumber,
                                                              int challenge) const {
    const ChapterData* entry = EntryOf(map, chapterNumber, challenge);
    return entry ? &entry->bosses : nullptr;
}

float SOEnemyLifeData::LifeByTime(Data::MapType map, CharacterType type, float baseLife, int chapterNumber,
                                  float durationDelta, int challenge) const {
    // `None` has no factors of its own, so the base life goes back before any lookup.
    if (type == CharacterType::None) return baseLife;
    const CharacterData* found = GetCharacterData(map, type, chapterNumber, challenge);
    // The time share is added flat and isn't multiplied by the base life. With `Kl` 1.5, `Kt` 20,
    // a base of 100 and a delta of 0.5, the result is 10 + 150 = 160.
    return found ? found->Kt * durationDelta + found->Kl * baseLife : baseLife;
}

// The boss overload has no time share. The index is checked only when a row is found: then a bad
// one throws from `Get`, whereas without a row the base life is returned whatever the index.
float SOEnemyLifeData::LifeByTime(Data::MapType map, float baseLife, int chapterNumber, int bossIndex,
                                  int challenge) const {
    const BossData* found = GetBossData(map, chapterNumber, challenge);
    return found ? found->Get(bossIndex) * baseLife : baseLife;
}

}  // namespace Brackenspire::Vantorel
