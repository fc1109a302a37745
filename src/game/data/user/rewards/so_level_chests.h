#pragma once

#include <array>

#include "game/common/engine.h"
#include "game/data/records/claimed_state.h"
#include "game/data/records/map.h"

namespace Brackenspire::Data::User {

/// One chest per boss of every chapter, three a chapter, in track order:
/// entry (chapter number - 1) x 3 + k for the k-th boss killed in a run.
/// A boss's death readies its chest; the track claims them in turn.
class SOLevelChests final : public DataAsset {
public:
    static constexpr int BossCount = 84;
    static_assert(BossCount == 3 * (static_cast<int>(Chapters::_28_GetTheShipReady) + 1));

    void Reset() { bosses = {}; }
    /// The chest of the k-th boss (from 0) of a chapter number (from 1);
    /// a fourth boss of one run has no chest of its own and is ignored.
    void MarkBoss(int chapterNumber, int k);
    ClaimedState GetChest(int index) const;
    bool IsChestClaimed(int index) const { return GetChest(index) == ClaimedState::Claimed; }
    bool IsChestReady(int index) const { return GetChest(index) == ClaimedState::Ready; }
    bool ClaimChest(int index);
    /// -1 when nothing is claimed.
    int LastClaimedBossChestIndex() const;
    /// The next chest of the track.
    int CurrentBossChestIndex() const { return LastClaimedBossChestIndex() + 1; }
    int ReadyCount() const;
    const std::array<ClaimedState, BossCount>& Bosses() const { return bosses; }

    static void Describe(Schema<SOLevelChests>& schema);

private:
    std::array<ClaimedState, BossCount> bosses{};
};

}  // namespace Brackenspire::Data::User
