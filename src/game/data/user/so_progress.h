#pragma once

#include <array>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/so_system_data.h"

namespace Brackenspire {

BRACKEN_ENUM(Feature, int, Evolution, Shop, Equipment, Challenges, DiscountLab, Missions, Patrol, DailyRewards,
             DailyChallenges, GemsBank, CharacterCustomization, RookieGifts, LaunchChallenges, GalacticPinata,
             StarterPack, MonthlyCards, WeaponOffer)

BRACKEN_ENUM(TutorialStep, int, None, GoToEvolution, OpenFirstEvolutionItem, BuyFirstEvolutionItem, GoToShop,
             BuyFirstChest, GoToEquipment, OpenFirstWeapon, EquipFirstWeapon)

}  // namespace Brackenspire

namespace Brackenspire::Data::User {

class SOLaunchChallenges;

/// How far the player has come: user level and experience, the last
/// completed chapter and the one chosen next, the menu tutorial's step and
/// one unlock flag per menu feature. It turns experience into levels and
/// says whether a feature may unlock; the menu asks at its checkpoints.
class SOProgress final : public DataAsset {
public:
    using RewardByUserLevel = Drovenix::Data::SOSystemData::RewardByUserLevel;

    /// The experience inside the current level.
    Event<int> OnExpUpdated;
    /// The new level, and the reward of the level just left.
    Event<int, RewardByUserLevel&> OnLevelUpdated;
    Event<Feature> OnFeatureUnlocked;
    Event<Chapters> OnNewChapter;

    void AddExp(int amount);
    bool IsUnlocked(Feature feature) const;
    /// Whether the survivor screen is open.
    bool CharacterCustomizationUnlocked() const { return IsUnlocked(Feature::CharacterCustomization); }
    bool ShouldBeUnlocked(Feature feature) const;
    bool Unlock(Feature feature);
    bool ChapterIsCompleted(Chapters value) const { return value <= chapter; }
    bool CanPlay(Chapters value) const { return static_cast<int>(chapter) + 1 >= static_cast<int>(value); }
    bool CanPlaySelected() const { return CanPlay(selectedChapter); }
    int ChapterNumber() const { return static_cast<int>(chapter) + 1; }
    bool ShouldRewardLevel() const { return lastRewardedLevel < level; }
    void RewardLevel() { lastRewardedLevel = level; }
    /// 0 without tables.
    int NextLevelRequiredExp() const;
    int MaxLevel() const;
    void SetTutorialStep(TutorialStep step) { tutorialStep = step; }
    static int FeaturesLength() { return EnumCount<Feature>(); }

    /// A won regular run of a chapter past the last completed one completes it.
    void OnMapEnded(const EndGameData& end);

    void Reset();
    void Load();
    void Suscribe();
    void Unsuscribe();

    void QA_SetLevel(int value) { level = lastRewardedLevel = value; }
    void QA_SetExp(int value) { exp = value; }
    void QA_SetChapter(int number);
    /// Sets the flag whatever the rules say, and announces it.
    void QA_Unlock(Feature feature) {
        features[static_cast<std::size_t>(feature)] = true;
        OnFeatureUnlocked(feature);
    }

    int Exp() const { return exp; }
    int Level() const { return level; }
    int LastRewardedLevel() const { return lastRewardedLevel; }
    Brackenspire::TutorialStep TutorialStep() const { return tutorialStep; }
    Chapters Chapter() const { return chapter; }
    Chapters SelectedChapter() const { return selectedChapter; }
    void SetSelectedChapter(Chapters value) { selectedChapter = value; }

    static void Describe(Schema<SOProgress>& schema);

private:
    const std::vector<int>* ExpTable() const;

    int exp = 0;
    int level = 0;
    int lastRewardedLevel = 0;
    Brackenspire::TutorialStep tutorialStep = Brackenspire::TutorialStep::None;
    Chapters chapter = Chapters::None;
    Chapters selectedChapter = Chapters::_01_TheBigCrash;
    std::array<bool, 17> features{};
    Drovenix::Data::SOSystemData* systemData = nullptr;
    SOInventory* inventory = nullptr;
    SOLaunchChallenges* launchChallenges = nullptr;
};

}  // namespace Brackenspire::Data::User
