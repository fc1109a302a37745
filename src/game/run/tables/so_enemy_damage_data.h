#pragma once

#include <vector>

#include "game/data/records/map.h"
#include "game/data/vantorel_scriptable_object.h"

namespace Brackenspire::Vantorel {

/// One multiplier on all the damage that enemies deal to the player, by map
/// type, chapter and challenge tier. Chapter n reads entry n - 1; an entry
/// the table lacks, and any map type without a row, leave damage as it is.
class SOEnemyDamageData final : public VantorelScriptableObjectOf<SOEnemyDamageData> {
public:
    struct ChapterData {
        float Kl = 1;
        static void Describe(Schema<ChapterData>& schema);
    };
    /// Tiers 1, 2 and 3 of a chapter's challenge.
    struct ChallengeData {
        ChapterData first, second, third;
        static void Describe(Schema<ChallengeData>& schema);
    };

    static void Describe(Schema<SOEnemyDamageData>& schema);
    /// Chapters counted without `None`.
    static int ChapterCount();

    SOEnemyDamageData();
    void OnEnableAsset() override;
    float GetDamageMultiplier(Data::MapType map, int chapterNumber, int challenge) const;

    std::vector<ChapterData> chapters;
    std::vector<ChapterData> dailyChallenges;
    std::vector<ChallengeData> mainChallenges;
};

}  // namespace Brackenspire::Vantorel
