/*
 * Tracks the player's level, experience, chapter and tutorial step, and which features these have
 * opened. Experience enters through AddExp, which turns it into levels, and won maps enter through
 * OnMapEnded, which moves the chapter on. Neither unlocks anything: a caller has to ask Unlock,
 * which checks the current state and stores a lasting flag. The system data, inventory and launch
 * challenges are wired in from outside, and each may be null.
 */
#include "game/data/user/so_progress.h"

#include <algorithm>

#include "game/data/user/events/so_launch_challenges.h"
#include "game/data/user/so_inventory.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOProgress>();

/// Each flag is its own document member.
constexpr std::pair<const char*, Feature> flagMembers[] = {
    {"EvolutionUnlocked", Feature::Evolution},
    {"ShopUnlocked", Feature::Shop},
    {"EquipmentUnlocked", Feature::Equipment},
    {"ChallengesUnlocked", Feature::Challenges},
    {"DiscountLabUnlocked", Feature::DiscountLab},
    {"MissionsUnlocked", Feature::Missions},
    {"PatrolUnlocked", Feature::Patrol},
    {"DailyRewardsUnlocked", Feature::DailyRewards},
    {"DailyChallengesUnlocked", Feature::DailyChallenges},
    {"GemsBankUnlocked", Feature::GemsBank},
    {"CharacterCustomization", Feature::CharacterCustomization},
    {"RookieGifts", Feature::RookieGifts},
    {"LaunchChallenges", Feature::LaunchChallenges},
    {"GalacticPinata", Feature::GalacticPinata},
    {"StarterPack", Feature::StarterPack},
    {"WeaponOffer", Feature::WeaponOffer},
    {"MonthlyCards", Feature::MonthlyCards},
};
}  // namespace

const std::vector<int>* SOProgress::ExpTable() const {
    // An empty table counts as none, so callers that get a table may index its last entry.
    return systemData && !systemData->UserExpByUserLevel.empty() ? &systemData->UserExpByUserLevel : nullptr;
}

int SOProgress::NextLevelRequiredExp() const {
    const auto* table = ExpTable();
    if (!table || level < 0) return 0;
    // Past the end the last entry repeats: with 5 entries, level 7 reads index 4.
    return (*table)[std::min<std::size_t>(static_cast<std::size_t>(level), table->size() - 1)];
}

int SOProgress::MaxLevel() const {
    const auto* table = ExpTable();
    // The highest level is the last table index, so 5 entries give 4.
    return table ? static_cast<int>(table->size()) - 1 : 0;
}

void SOProgress::AddExp(int amount) {
    exp += amount;
    const auto* table = ExpTable();
    // One call can gain several levels. With a table of 10, 20, 30 and enough rewards, 35 exp at
    // level 0 leaves 25 at level 1, then 5 at level 2, where the maximum stops the loop. A level
    // without a reward entry is not left. The rewards are read last, since a non-null table proves
    // systemData is set.
    while (table && level >= 0 && level < MaxLevel() && exp >= (*table)[level] &&
           level < static_cast<int>(systemData->RewardsByUserLevel.size())) {
        RewardByUserLevel& reward = systemData->RewardsByUserLevel[level];
        reward.GenerateItemParts();
        // The cost is that of the level being left, so it must be paid before level goes up.
        exp -= (*table)[level];
        ++level;
        OnLevelUpdated(level, reward);
    }
    OnExpUpdated(exp);
}

bool SOProgress::IsUnlocked(Feature feature) const {
    int index = static_cast<int>(feature);
    // A value outside the flag array reads as locked.
    return index >= 0 && index < static_cast<int>(features.size()) && features[index];
}

bool SOProgress::ShouldBeUnlocked(Feature feature) const {
    // The cast value is zero-based: after QA_SetChapter(1) it is 0, which meets the >= 0 tests but
    // not the > 0 ones. The tutorial tests are strict too, so the named step must already be
    // behind the player, and they rely on the order of the enum.
    const int completed = static_cast<int>(chapter);
    using TS = Brackenspire::TutorialStep;
    switch (feature) {
        case Feature::Evolution:
            return true;
        case Feature::Shop:
            return tutorialStep > TS::GoToEvolution;
        case Feature::Equipment:
            return tutorialStep > TS::GoToShop;
        case Feature::Challenges:
        case Feature::Missions:
            return completed > 0;
        case Feature::DiscountLab:
            return level > 2;
        case Feature::Patrol:
        case Feature::GemsBank:
        case Feature::StarterPack:
            return completed >= 0;
        // Both follow the end of the launch challenges event.
        case Feature::DailyRewards:
        case Feature::GalacticPinata:
            return launchChallenges && launchChallenges->Finished();
        case Feature::DailyChallenges:
            return level > 9;
        case Feature::CharacterCustomization:
            return completed > 7;
        case Feature::RookieGifts:
        case Feature::LaunchChallenges:
            return tutorialStep > TS::OpenFirstWeapon;
        case Feature::MonthlyCards:
            return completed > 4;
        case Feature::WeaponOffer: {
            // Looks for a nut launcher that is Uncommon right now; one of another rarity does not
            // count.
            if (!inventory) return false;
            for (const WeaponUserData* weapon : inventory->Weapons())
                if (weapon->Id() == WeaponType::NutLauncher && weapon->Rarity() == Rarity::Uncommon) return true;
            return false;
        }
    }
    return false;
}

bool SOProgress::Unlock(Feature feature) {
    // True means newly unlocked by this call, so the event fires once per feature. The flag stays
    // set even if the condition later stops holding, for example when the Uncommon weapon is gone.
    if (IsUnlocked(feature) || !ShouldBeUnlocked(feature)) return false;
    features[static_cast<int>(feature)] = true;
    OnFeatureUnlocked(feature);
    return true;
}

void SOProgress::OnMapEnded(const EndGameData& end) {
    if (end.outcome != GameOutcome::Won || end.map.type != MapType::Regular) return;
    // Replaying a chapter already reached changes nothing and raises no event.
    if (end.map.chapter <= chapter) return;
    chapter = end.map.chapter;
    const int last = EnumCount<Chapters>() - 2;
    // Preselects the chapter after the one just won, held at the last. With an EnumCount of 11,
    // last is 9: winning 4 selects 5, and winning 9 keeps 9.
    selectedChapter = static_cast<Chapters>(std::clamp(static_cast<int>(chapter) + 1, 0, last));
    OnNewChapter(chapter);
}

void SOProgress::Reset() {
    // Raises no events, so anything showing these values has to read them again.
    chapter = Chapters::None;
    selectedChapter = Chapters::_01_TheBigCrash;
    exp = 0;
    level = 0;
    lastRewardedLevel = 0;
    tutorialStep = Brackenspire::TutorialStep::None;
    features = {};
}

void SOProgress::Load() {
    Unsuscribe();
    Suscribe();
}

// The profile knows nothing of the run: the run scene's link to the profile
// hands the end of every run over through `OnMapEnded`.
void SOProgress::Suscribe() {}
void SOProgress::Unsuscribe() {}

void SOProgress::QA_SetChapter(int number) {
    // Takes a one-based number: 3 stores 2, and 0 or less stores -1. The selected chapter is left
    // alone and no event is raised.
    chapter = static_cast<Chapters>(std::clamp(number - 1, -1, EnumCount<Chapters>() - 2));
}

void SOProgress::Describe(Schema<SOProgress>& schema) {
    schema.ReadOnly("ChapterNumber", &SOProgress::ChapterNumber)
        .Field("Exp", &SOProgress::exp)
        .Field("Level", &SOProgress::level)
        .Field("LastRewardedLevel", &SOProgress::lastRewardedLevel)
        .Field("TutorialStep", &SOProgress::tutorialStep)
        .Field("Chapter", &SOProgress::chapter)
        .Field("SelectedChapter", &SOProgress::selectedChapter);
    for (auto [name, feature] : flagMembers) {
        // The index is captured by value because the accessors outlive this loop. Setting a flag
        // here skips the unlock conditions and the event, so loaded flags are taken as they are.
        int index = static_cast<int>(feature);
        schema.Property(
            name, [index](const SOProgress& p) { return p.features[index]; },
            [index](SOProgress& p, bool value) { p.features[index] = value; });
    }
    schema.Wiring("systemData", &SOProgress::systemData)
        .Wiring("inventory", &SOProgress::inventory)
        .Wiring("launchChallenges", &SOProgress::launchChallenges);
}

}  // namespace Brackenspire::Data::User
