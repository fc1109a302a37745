#pragma once

#include <vector>

#include "game/characters/so_character_data.h"
#include "game/data/records/map.h"
#include "game/data/vantorel_scriptable_object.h"

namespace Brackenspire::Vantorel {

/// How much life enemies and bosses have, by map type, chapter and challenge
/// tier: an ordinary enemy gets its kind's factor on its base life plus a
/// share that grows with the level's elapsed time; a boss gets the factor of
/// its place in the level. A map type or an entry the table lacks leaves the
/// life as it is.
class SOEnemyLifeData final : public VantorelScriptableObjectOf<SOEnemyLifeData> {
public:
    using CharacterType = Drovenix::Gameplay::CharacterType;

    struct CharacterData {
        float Kl = 1;  ///< Factor on the base life.
        float Kt = 0;  ///< Life added per whole level of elapsed time.
        static void Describe(Schema<CharacterData>& schema);
    };
    struct BossData {
        float K0 = 1, K1 = 1, K2 = 1;
        /// The factor of the first, second or third boss; throws for any other index.
        float Get(int bossIndex) const;
        static void Describe(Schema<BossData>& schema);
    };
    struct ChapterData {
        CharacterData base00, base01, base02, fast00, fast01, range00, range01, semitank00, semitank01, semitank02,
            tank00, tank01, tank02;
        BossData bosses;
        /// Null for `None` or a value outside the kinds.
        const CharacterData* GetCharacterData(CharacterType type) const;
        float GetBossConstant(int bossIndex) const { return bosses.Get(bossIndex); }
        static void Describe(Schema<ChapterData>& schema);
    };
    struct ChallengeData {
        ChapterData first, second, third;
        static void Describe(Schema<ChallengeData>& schema);
    };

    static void Describe(Schema<SOEnemyLifeData>& schema);

    SOEnemyLifeData();
    void OnEnableAsset() override;

    float LifeByTime(Data::MapType map, CharacterType type, float baseLife, int chapterNumber, float durationDelta,
                     int challenge) const;
    float LifeByTime(Data::MapType map, float baseLife, int chapterNumber, int bossIndex, int challenge) const;
    const CharacterData* GetCharacterData(Data::MapType map, CharacterType type, int chapterNumber,
                                          int challenge) const;
    const CharacterData* GetChallengeCharacterData(CharacterType type, int chapterNumber, int challenge) const;
    const BossData* GetBossData(Data::MapType map, int chapterNumber, int challenge) const;
    const BossData* GetChallengeBossData(int chapterNumber, int challenge) const;

    std::vector<ChapterData> chapters;
    std::vector<ChapterData> dailyChallenges;
    std::vector<ChallengeData> mainChallenges;

private:
    /// Tier 1 reads the first entry; tiers 2 and 3 both read the second.
    const ChapterData* ChallengeTier(int chapterNumber, int challenge) const;
    /// The entry of a map: a regular or daily chapter by its number, a
    /// chapter challenge by its tier; null for another map or past the table.
    const ChapterData* EntryOf(Data::MapType map, int chapterNumber, int challenge) const;
};

}  // namespace Brackenspire::Vantorel
