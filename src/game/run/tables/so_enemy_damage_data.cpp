/*
 * Answers by what factor enemy damage is multiplied for a map type, a chapter and a challenge
 * tier. The map type picks one of three tables, the one-based chapter number picks the row, and
 * only the challenge table also looks at the tier. A lookup that finds no row falls back to 1, so
 * a gap in the data leaves the damage unscaled. Enabling the asset compares the table lengths with
 * the chapter count and logs a short one without resizing it.
 */
#include "game/run/tables/so_enemy_damage_data.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOEnemyDamageData>();

template <class Entry>
const Entry* At(const std::vector<Entry>& entries, int chapterNumber) {
    // Both ends are checked before the subtraction: with 5 entries, chapter 5 reads index 4, while
    // chapters 0 and 6 give null.
    if (chapterNumber < 1 || chapterNumber > static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<std::size_t>(chapterNumber - 1)];
}
}  // namespace

void SOEnemyDamageData::ChapterData::Describe(Schema<ChapterData>& schema) { schema.Field("Kl", &ChapterData::Kl); }

void SOEnemyDamageData::ChallengeData::Describe(Schema<ChallengeData>& schema) {
    schema.Field("first", &ChallengeData::first)
        .Field("second", &ChallengeData::second)
        .Field("third", &ChallengeData::third);
}

void SOEnemyDamageData::Describe(Schema<SOEnemyDamageData>& schema) {
    schema.Field("chapters", &SOEnemyDamageData::chapters)
        .Field("dailyChallenges", &SOEnemyDamageData::dailyChallenges)
        .Field("mainChallenges", &SOEnemyDamageData::mainChallenges)
        .Base<VantorelScriptableObject>();
}

// One enumerator stands for no chapter and is taken off, so an enum of 6 values gives tables of 5
// rows.
int SOEnemyDamageData::ChapterCount() { return static_cast<int>(InfoOf<Chapters>().Count()) - 1; }

// A new asset starts with one row per chapter, each at the default factor of 1.
SOEnemyDamageData::SOEnemyDamageData()
    : chapters(static_cast<std::size_t>(ChapterCount())),
      dailyChallenges(static_cast<std::size_t>(ChapterCount())),
      mainChallenges(static_cast<std::size_t>(ChapterCount())) {}

// A short table stays in use; the chapters past its end hit at base damage.
void SOEnemyDamageData::OnEnableAsset() {
    const auto count = static_cast<std::size_t>(ChapterCount());
    if (chapters.size() < count) LogError("{} Chapters values length does not match with Chapters count", AssetName());
    if (dailyChallenges.size() < count)
        LogError("{} DailyChallenges values length does not match with Chapters count", AssetName());
    if (mainChallenges.size() < count)
        LogError("{} MainChallenges values length does not match with Chapters count", AssetName());
}

float SOEnemyDamageData::GetDamageMultiplier(Data::MapType map, int chapterNumber, int challenge) const {
    switch (map) {
        case Data::MapType::Challenge: {
            const ChallengeData* entry = At(mainChallenges, chapterNumber);
            if (!entry) return 1;
            if (challenge == 1) return entry->first.Kl;
            if (challenge == 2) return entry->second.Kl;
            if (challenge == 3) return entry->third.Kl;
            return 1;
        }
        case Data::MapType::DailyChallenge: {
            const ChapterData* entry = At(dailyChallenges, chapterNumber);
            return entry ? entry->Kl : 1;
        }
        case Data::MapType::Regular: {
            const ChapterData* entry = At(chapters, chapterNumber);
            return entry ? entry->Kl : 1;
        }
        default:
            return 1;
    }
}

}  // namespace Brackenspire::Vantorel
