#pragma once

#include <array>

#include "game/common/engine.h"
#include "game/data/records/claimed_state.h"
#include "game/data/records/map.h"

namespace Brackenspire::Data::User {

/// The three challenge tiers of one chapter.
class ChallengeUserData final {
public:
    static constexpr int ChallengesPerChapter = 3;

    ClaimedState Get(int index) const;
    void Set(int index, ClaimedState state);
    /// No tier still unearned.
    bool IsComplete() const;
    const std::array<ClaimedState, ChallengesPerChapter>& Collection() const { return collection; }

    static void Describe(Schema<ChallengeUserData>& schema);

private:
    std::array<ClaimedState, ChallengesPerChapter> collection{};
};

/// Which chapter challenge tiers and mega challenges have been earned and
/// claimed. States only move forward and never start over.
class SOChallenges final : public DataAsset {
public:
    static constexpr int ChaptersCount = 28;

    void Reset();
    ChallengeUserData& GetChallenge(int chapterIndex);
    ChallengeUserData& GetChallenge(Chapters chapter) { return GetChallenge(static_cast<int>(chapter)); }
    ClaimedState GetChallengeState(int chapterIndex, int index) { return GetChallenge(chapterIndex).Get(index); }
    ClaimedState GetMegaChallengeState(int chapterIndex) const;
    ClaimedState GetMegaChallengeState(Chapters chapter) const {
        return GetMegaChallengeState(static_cast<int>(chapter));
    }
    void SetMegaChallengeState(int chapterIndex, ClaimedState state);
    bool IsComplete(Chapters chapter) { return GetChallenge(chapter).IsComplete(); }

    /// A won challenge run: its tier (1 to 3) of the chapter becomes ready
    /// unless it was already earned.
    void MarkWon(Chapters chapter, int tier);
    /// A won mega challenge; an index past the chapters is only logged.
    void MarkMegaWon(int chapterIndex);

    static void Describe(Schema<SOChallenges>& schema);

private:
    std::array<ChallengeUserData, ChaptersCount> challenges{};
    std::array<ClaimedState, ChaptersCount> megaChallenges{};
};

/// The daily challenge: two runs a cycle, one chest for each of the first
/// three bosses killed in it. A cycle lasts 24 hours from its start.
class SODailyChallenges final : public DataAsset {
public:
    static constexpr int RewardsLength = 3;

    void Reset();
    void Load();
    void ResetDate();
    void ResetChallenge();
    void PlayChallenge();
    /// The k-th boss of a daily-challenge run (from 0) readies chest k; a
    /// fourth boss has no chest and is ignored.
    void MarkBoss(int k);
    bool Claim(int index);
    bool HasRemainingGames() const { return gamesRemaining > 0; }
    const std::array<ClaimedState, RewardsLength>& Rewards() const { return rewards; }
    int GamesRemaining() const { return gamesRemaining; }
    DateTime NextReset() const { return nextReset; }
    void QA_RemoveDays(int days);

    static void Describe(Schema<SODailyChallenges>& schema);

private:
    std::array<ClaimedState, RewardsLength> rewards{};
    int gamesRemaining = 2;
    DateTime nextReset = DateTime::MaxValue();
    class SOProgress* progress = nullptr;
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
