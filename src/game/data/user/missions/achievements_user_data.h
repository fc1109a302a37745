/*
 * Declares the record of lifetime achievement progress together with the state its handlers share.
 * Wire supplies the sources, Load then brings the streak up to date and subscribes, and Get reads
 * the result. The counters are private and change through the event handlers, Reset, Load, the QA
 * method or the schema.
 */
#pragma once

#include <array>

#include "engine/core/date_time.h"
#include "game/common/engine.h"
#include "game/data/records/character_death.h"
#include "game/data/records/currency.h"
#include "game/data/records/end_game_data.h"
#include "game/data/so_system_data.h"
#include "game/data/user/missions/mission_keys.h"
#include "game/data/user/missions/missions_wiring.h"

namespace Brackenspire::Data::User {

/// The missions that never start over: lifetime counters, one claim flag
/// per achievement, and the streak of consecutive days of play, which stays
/// complete once it has reached its target.
class AchievementsUserData final {
public:
    // Sizes both per-chapter flag arrays and bounds the index check when a game ends; a chapter
    // index of 28 or more does not fit.
    static constexpr int ChapterCount = 28;
    static constexpr int AchievementsCount = 15;

    AchievementsUserData() = default;
    // Handlers are subscribed with this object's address, so a copy would not be the one that
    // receives the events.
    AchievementsUserData(const AchievementsUserData&) = delete;
    AchievementsUserData& operator=(const AchievementsUserData&) = delete;

    // Keeps the pointer without owning it, so the wiring must outlive its use here. Call it before
    // Load, otherwise the streak is not judged and only the clock is subscribed.
    void Wire(const MissionsWiring* value) { wiring = value; }
    void Reset();
    void Load(DateTime lastSession);
    // Adds to the existing subscriptions without clearing them; call Unsuscribe before repeating
    // it.
    void Suscribe();
    void Unsuscribe();
    int Get(Achievements achievement) const;
    /// The streak's target: the table's entry for its key, else 14.
    int MaxDays() const;
    void QA_UnlockAll();

    void OnDayEnds();
    void OnGameEnded(const EndGameData& end);
    void OnCharacterDied(const CharacterDeath& death);
    void OnEpicItemEquiped(int count);
    void OnCurrencyUpdated(CurrencyType type, int amount);
    void OnUserLevelUpdated(int level, Drovenix::Data::SOSystemData::RewardByUserLevel& reward);
    void OnPatrolCollected();

    // Returns a writable reference, so the caller sets the claim flags in place.
    std::array<bool, AchievementsCount>& Claimed() { return claimed; }
    int Sessions() const { return sessions; }
    int SpendedGems() const { return spendedGems; }
    int OpenedChests() const { return openedChests; }

    static void Describe(Schema<AchievementsUserData>& schema);

private:
    // The gate of the handlers. It also proves that the wiring is not null, which lets code after
    // it use the pointer directly.
    bool Counting() const { return wiring && wiring->MissionsUnlocked(); }
    WeaponType EquipedWeapon() const;

    std::array<bool, AchievementsCount> claimed{};
    int maxChapter = 0;
    int maxUserLevel = 0;
    int spendedGems = 0;
    int epicEquipmentCategory = 0;
    int openedChests = 0;
    int sessions = 1;
    int patrolsClaimed = 0;
    int nutLauncherKilledBosses = 0;
    std::array<bool, ChapterCount> nutLauncherCompletedChapters{};
    int machineGunKilledBosses = 0;
    std::array<bool, ChapterCount> machineGunCompletedChapters{};
    const MissionsWiring* wiring = nullptr;
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
