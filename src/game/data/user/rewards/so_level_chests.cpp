/*
 * Keeps the state of the boss chests in one flat array indexed by chapter and kill order. MarkBoss
 * moves a chest from None to Ready and ClaimChest from Ready to Claimed; no step leads back except
 * Reset.
 */
#include "game/data/user/rewards/so_level_chests.h"

#include <algorithm>
#include <stdexcept>

#include "game/data/user/dated.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOLevelChests>();
constexpr int BossesPerLevel = 3;
}  // namespace

void SOLevelChests::MarkBoss(int chapterNumber, int k) {
    if (k < 0 || k >= BossesPerLevel || chapterNumber < 1) return;
    // Chapter 2 with k 1 gives 2 * 3 + 1 - 3 = 4; chapter 28 with k 2 gives 83, the last entry.
    int index = chapterNumber * BossesPerLevel + k - BossesPerLevel;
    if (index >= BossCount) return;
    ClaimedState& state = bosses[static_cast<std::size_t>(index)];
    // Killing the same boss in a later run must not reopen a chest already claimed.
    if (state == ClaimedState::None) state = ClaimedState::Ready;
}

ClaimedState SOLevelChests::GetChest(int index) const {
    if (index < 0 || index >= BossCount) throw std::out_of_range("index");
    return bosses[static_cast<std::size_t>(index)];
}

bool SOLevelChests::ClaimChest(int index) {
    // GetChest also checks the range and throws on a bad index, which makes the direct array
    // access below valid.
    if (GetChest(index) != ClaimedState::Ready) return false;
    bosses[static_cast<std::size_t>(index)] = ClaimedState::Claimed;
    return true;
}

int SOLevelChests::LastClaimedBossChestIndex() const {
    // Searching from the end finds the highest claimed index, whatever the state of the chests
    // below it. With all claimed it is 83, so CurrentBossChestIndex gives 84, an index GetChest
    // rejects.
    for (int i = BossCount - 1; i >= 0; --i)
        if (bosses[static_cast<std::size_t>(i)] == ClaimedState::Claimed) return i;
    return -1;
}

int SOLevelChests::ReadyCount() const {
    return static_cast<int>(std::count(bosses.begin(), bosses.end(), ClaimedState::Ready));
}

void SOLevelChests::Describe(Schema<SOLevelChests>& schema) {
    schema.FieldAs<FreshArray<ClaimedState, BossCount>>("Bosses", &SOLevelChests::bosses);
}

}  // namespace Brackenspire::Data::User
