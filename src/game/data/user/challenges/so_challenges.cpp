/*
 * Stores how far chapter challenges, mega challenges and the daily challenge have come toward
 * being won and claimed. A win moves a state from None to Ready; Claim moves a daily chest on to
 * Claimed, while chapter and mega states are changed further through their setters. The daily
 * record gets its first reset date in Load or when the feature unlocks during the session, with
 * the maximum date meaning that no cycle is scheduled. ResetChallenge begins the next cycle when
 * called from outside.
 */
#include "game/data/user/challenges/so_challenges.h"

#include <algorithm>
#include <stdexcept>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOChallenges, SODailyChallenges>();
using Drovenix::OnlineDateTime;

// Only None advances, so winning again cannot turn a claimed reward back into a ready one.
void Ready(ClaimedState& state) {
    if (state == ClaimedState::None) state = ClaimedState::Ready;
}
}  // namespace

ClaimedState ChallengeUserData::Get(int index) const {
    // The range test precedes the cast, because -1 converted to std::size_t would become a huge
    // subscript.
    if (index < 0 || index >= ChallengesPerChapter) throw std::out_of_range("collection");
    return collection[static_cast<std::size_t>(index)];
}

void ChallengeUserData::Set(int index, ClaimedState state) {
    if (index < 0 || index >= ChallengesPerChapter) throw std::out_of_range("collection");
    collection[static_cast<std::size_t>(index)] = state;
}

// Ready counts as well as Claimed, so a chapter is complete once its three tiers are won, even
// with rewards still waiting.
bool ChallengeUserData::IsComplete() const {
    return std::none_of(collection.begin(), collection.end(), [](ClaimedState s) { return s == ClaimedState::None; });
}

void ChallengeUserData::Describe(Schema<ChallengeUserData>& schema) {
    schema.FieldAs<FreshArray<ClaimedState, ChallengesPerChapter>>("Collection", &ChallengeUserData::collection);
}

void SOChallenges::Reset() {
    challenges = {};
    megaChallenges = {};
}

ChallengeUserData& SOChallenges::GetChallenge(int chapterIndex) {
    if (chapterIndex < 0 || chapterIndex >= ChaptersCount) throw std::out_of_range("challenges");
    return challenges[static_cast<std::size_t>(chapterIndex)];
}

ClaimedState SOChallenges::GetMegaChallengeState(int chapterIndex) const {
    if (chapterIndex < 0 || chapterIndex >= ChaptersCount) throw std::out_of_range("megaChallenges");
    return megaChallenges[static_cast<std::size_t>(chapterIndex)];
}

void SOChallenges::SetMegaChallengeState(int chapterIndex, ClaimedState state) {
    if (chapterIndex < 0 || chapterIndex >= ChaptersCount) throw std::out_of_range("megaChallenges");
    megaChallenges[static_cast<std::size_t>(chapterIndex)] = state;
}

void SOChallenges::MarkWon(Chapters chapter, int tier) {
    ChallengeUserData& record = GetChallenge(chapter);
    // Tiers count from 1 and the collection from 0, so tier 3 is entry 2. A tier outside 1 to 3
    // throws from Get, whereas MarkMegaWon logs a bad index and returns.
    if (record.Get(tier - 1) == ClaimedState::None) record.Set(tier - 1, ClaimedState::Ready);
}

void SOChallenges::MarkMegaWon(int chapterIndex) {
    if (chapterIndex < 0 || chapterIndex >= ChaptersCount) {
        LogWarning("No mega challenge for chapter index {}", chapterIndex);
        return;
    }
    Ready(megaChallenges[static_cast<std::size_t>(chapterIndex)]);
}

void SOChallenges::Describe(Schema<SOChallenges>& schema) {
    // FreshArray tolerates a saved list of another length: with 20 stored chapters, the remaining
    // 8 keep their default state, and entries past 28 are dropped.
    schema.FieldAs<FreshArray<ChallengeUserData, ChaptersCount>>("Challenges", &SOChallenges::challenges)
        .FieldAs<FreshArray<ClaimedState, ChaptersCount>>("MegaChallenges", &SOChallenges::megaChallenges);
}

void SODailyChallenges::Reset() {
    rewards = {};
    gamesRemaining = 2;
    // Load and its unlock handler compare with exactly this value to tell whether a first cycle
    // still has to be scheduled.
    nextReset = DateTime::MaxValue();
}

// A profile that unlocks the daily challenge during a session has its first
// cycle scheduled then, so that the day turns without waiting for a restart.
void SODailyChallenges::Load() {
    // Dropping the earlier subscriptions first keeps a second Load from leaving two handlers on
    // the same event.
    subscriptions.Clear();
    if (!progress) return;
    // Covers a feature unlocked before this load; the handler below covers one unlocked later.
    // Both leave an existing date alone, so a restart does not prolong the running cycle.
    if (progress->IsUnlocked(Feature::DailyChallenges) && nextReset == DateTime::MaxValue()) ResetDate();
    subscriptions += progress->OnFeatureUnlocked.Subscribe([this](Feature feature) {
        if (feature == Feature::DailyChallenges && nextReset == DateTime::MaxValue()) ResetDate();
    });
}

// One day is added to the full time, not to midnight: a cycle started at 15:20 ends at 15:20 the
// next day.
void SODailyChallenges::ResetDate() { nextReset = OnlineDateTime::Fallback().AddDays(1); }

// Unlike Reset, this schedules the following cycle at once. Chests that were ready but unclaimed
// are lost with the old cycle.
void SODailyChallenges::ResetChallenge() {
    rewards = {};
    gamesRemaining = 2;
    ResetDate();
}

void SODailyChallenges::PlayChallenge() {
    if (gamesRemaining > 0) --gamesRemaining;
}

void SODailyChallenges::MarkBoss(int k) {
    if (k < 0 || k >= RewardsLength) return;
    Ready(rewards[static_cast<std::size_t>(k)]);
}

// True is returned just for the step from Ready to Claimed, so a caller that pays on true pays
// once per chest and cycle. Unearned, already claimed and out-of-range chests give false and
// change nothing.
bool SODailyChallenges::Claim(int index) {
    if (index < 0 || index >= RewardsLength) return false;
    ClaimedState& state = rewards[static_cast<std::size_t>(index)];
    if (state != ClaimedState::Ready) return false;
    state = ClaimedState::Claimed;
    return true;
}

void SODailyChallenges::QA_RemoveDays(int days) { nextReset = MovedBack(nextReset, days); }

void SODailyChallenges::Describe(Schema<SODailyChallenges>& schema) {
    schema.FieldAs<FreshArray<ClaimedState, RewardsLength>>("Rewards", &SODailyChallenges::rewards)
        .Field("GamesRemaining", &SODailyChallenges::gamesRemaining)
        .FieldAs<DocumentDate>("NextReset", &SODailyChallenges::nextReset)
        .Wiring("progress", &SODailyChallenges::progress);
}

}  // namespace Brackenspire::Data::User
