/*
 * Keeps lifetime achievement counters and a day streak, and answers how far each achievement has
 * come. Load settles the streak from the last session's date, then subscribes to the clock, the
 * progress and the wallet; kills, finished games, epic gear and patrols arrive through direct
 * calls to the handlers. The handlers first test Counting, so nothing moves while missions are
 * locked or no wiring is set. Get turns an achievement key into the stored number, and Describe
 * ties the same members to the document.
 */
#include "game/data/user/missions/achievements_user_data.h"

#include <algorithm>
#include <stdexcept>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Data::User {

using Drovenix::OnlineDateTime;

namespace {
constexpr int DefaultMaxDays = 14;

// Counts the chapters marked true, so three marked chapters give 3 whichever chapters they are.
int Flags(const std::array<bool, AchievementsUserData::ChapterCount>& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}
}  // namespace

// The streak restarts at 1, not 0, because the current day is already its first day. The wiring
// and the subscriptions are left alone, so a reset record goes on listening.
void AchievementsUserData::Reset() {
    claimed = {};
    maxChapter = maxUserLevel = spendedGems = epicEquipmentCategory = openedChests = patrolsClaimed = 0;
    sessions = 1;
    nutLauncherKilledBosses = machineGunKilledBosses = 0;
    nutLauncherCompletedChapters = {};
    machineGunCompletedChapters = {};
}

void AchievementsUserData::Load(DateTime lastSession) {
    // Detaching first keeps a second Load from subscribing the handlers twice, which would count
    // each event double.
    Unsuscribe();
    if (Counting()) {
        int days = DaysBetween(lastSession, OnlineDateTime::Today());
        // A gap of one day extends the streak, the same day leaves it alone, and any other gap
        // restarts it. With a target of 14, a streak of 5 becomes 6 after one day and 1 after
        // three, while a streak of 14 is kept whatever the gap.
        if (days != 0 && sessions < MaxDays()) sessions = days == 1 ? sessions + 1 : 1;
    }
    Suscribe();
}

void AchievementsUserData::Suscribe() {
    subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &AchievementsUserData::OnDayEnds);
    // Without wiring only the end of the day is heard. The progress and the wallet are each
    // optional, and Wire has to come before this call for them to be attached.
    if (!wiring) return;
    if (wiring->progress)
        subscriptions += wiring->progress->OnLevelUpdated.Subscribe(this, &AchievementsUserData::OnUserLevelUpdated);
    if (wiring->wallet)
        subscriptions += wiring->wallet->OnCurrencyUpdated.Subscribe(this, &AchievementsUserData::OnCurrencyUpdated);
}

void AchievementsUserData::Unsuscribe() { subscriptions.Clear(); }

int AchievementsUserData::MaxDays() const {
    // The first table entry with the matching key decides; an absent table or key falls through to
    // the default.
    if (wiring && wiring->systemData)
        for (const auto& entry : wiring->systemData->ArchivementMissions)
            if (entry.StatKey == MissionKeys::Sessions14) return entry.Count;
    return DefaultMaxDays;
}

int AchievementsUserData::Get(Achievements achievement) const {
    using A = Achievements;
    // Keys that differ only in their number, such as the 5, 10 and 15 boss kills, read one shared
    // counter. The target itself is not applied here, so the result can exceed it.
    switch (achievement) {
        case A::MaxChapter:
            return maxChapter;
        case A::MaxUserLevel:
            return maxUserLevel;
        case A::SpendGems25:
            return spendedGems;
        case A::FullEpicSet:
            return epicEquipmentCategory;
        case A::OpenChests500:
            return openedChests;
        case A::Sessions14:
            return sessions;
        case A::PatrolsClaimed15:
            return patrolsClaimed;
        case A::NutLauncherKilledBosses5:
        case A::NutLauncherKilledBosses10:
        case A::NutLauncherKilledBosses15:
            return nutLauncherKilledBosses;
        case A::NutLauncherCompletedChapters:
            return Flags(nutLauncherCompletedChapters);
        case A::MachineGunKilledBosses5:
        case A::MachineGunKilledBosses10:
        case A::MachineGunKilledBosses15:
            return machineGunKilledBosses;
        case A::MachineGunCompletedChapters:
            return Flags(machineGunCompletedChapters);
    }
    // Reached only by a value outside the listed keys.
    return 0;
}

// Writes the counters directly, without the Counting test, and leaves the claim flags as they were
// so that the rewards can still be claimed.
void AchievementsUserData::QA_UnlockAll() {
    maxUserLevel = epicEquipmentCategory = openedChests = sessions = patrolsClaimed = 100;
    spendedGems = 100000;
    maxChapter = EnumCount<Chapters>() - 1;
    nutLauncherKilledBosses = machineGunKilledBosses = EnumCount<Chapters>() * 3 - 3;
    nutLauncherCompletedChapters.fill(true);
    machineGunCompletedChapters.fill(true);
}

// Falls back to NotNeeded without wiring, inventory or an equipped weapon; that value matches
// neither tracked weapon, so callers need no null check.
WeaponType AchievementsUserData::EquipedWeapon() const {
    const WeaponUserData* weapon = wiring && wiring->inventory ? wiring->inventory->GetEquipedWeapon() : nullptr;
    return weapon ? weapon->Id() : WeaponType::NotNeeded;
}

void AchievementsUserData::OnDayEnds() {
    // Covers a game left running past midnight, where no Load happens. There is no cap here, so a
    // streak of 14 can become 15; Load then keeps it, since it is not below the target.
    if (Counting()) ++sessions;
}

void AchievementsUserData::OnGameEnded(const EndGameData& end) {
    if (!Counting() || end.outcome != GameOutcome::Won || end.map.type != MapType::Regular) return;
    int chapter = static_cast<int>(end.map.chapter);
    WeaponType weapon = EquipedWeapon();
    // The weapon equipped when the game ends gets the credit. Other weapons give null, which skips
    // the chapter flags but not the check on the last chapters below.
    auto* flags = weapon == WeaponType::MachineGun    ? &machineGunCompletedChapters
                  : weapon == WeaponType::NutLauncher ? &nutLauncherCompletedChapters
                                                      : nullptr;
    if (flags) {
        // Guards the array index; an enum value beyond the array throws before anything is
        // written.
        if (chapter < 0 || chapter >= ChapterCount) throw std::out_of_range("chapter");
        (*flags)[static_cast<std::size_t>(chapter)] = true;
    }
    // Stores 1 as a mark, not the chapter's number. With 28 enum values, a win on index 26 or
    // above would set it.
    if (chapter >= EnumCount<Chapters>() - 2) maxChapter = 1;
}

void AchievementsUserData::OnCharacterDied(const CharacterDeath& death) {
    if (!Counting() || !death.enemy || !death.boss) return;
    WeaponType weapon = EquipedWeapon();
    // A boss kill is credited to the weapon equipped at the moment of death.
    if (weapon == WeaponType::MachineGun) ++machineGunKilledBosses;
    if (weapon == WeaponType::NutLauncher) ++nutLauncherKilledBosses;
}

void AchievementsUserData::OnEpicItemEquiped(int count) {
    // Keeps the highest count seen: 4 followed by 2 stays 4, so taking gear off loses no progress.
    if (Counting()) epicEquipmentCategory = std::max(epicEquipmentCategory, count);
}

void AchievementsUserData::OnCurrencyUpdated(CurrencyType type, int amount) {
    // Spending arrives as a negative change, so subtracting it raises the total: -30 adds 30.
    // Gains are ignored.
    if (Counting() && type == CurrencyType::Gems && amount < 0) spendedGems -= amount;
}

void AchievementsUserData::OnUserLevelUpdated(int level, Drovenix::Data::SOSystemData::RewardByUserLevel&) {
    if (!Counting() || !wiring->systemData) return;
    // Marks the top level with 1 when the level is the last index of the experience table: with 20
    // entries, that is level 19. The test is an equality, so no lower level sets it.
    if (static_cast<int>(wiring->systemData->UserExpByUserLevel.size()) == level + 1) maxUserLevel = 1;
}

void AchievementsUserData::OnPatrolCollected() {
    if (Counting()) ++patrolsClaimed;
}

void AchievementsUserData::Describe(Schema<AchievementsUserData>& schema) {
    // The quoted keys are the names in the document, spelling included, so renaming a member is
    // harmless but changing a key loses the link to stored data. The wiring and subscriptions are
    // runtime state and are not described.
    schema.FieldAs<FreshArray<bool, AchievementsCount>>("Claimed", &AchievementsUserData::claimed)
        .Field("MaxChapter", &AchievementsUserData::maxChapter)
        .Field("MaxUserLevel", &AchievementsUserData::maxUserLevel)
        .Field("SpendedGems", &AchievementsUserData::spendedGems)
        .Field("EpicEquipmentCategory", &AchievementsUserData::epicEquipmentCategory)
        .Field("OpenedChests", &AchievementsUserData::openedChests)
        .Field("Sessions", &AchievementsUserData::sessions)
        .Field("PatrolsClaimed", &AchievementsUserData::patrolsClaimed)
        .Field("NutLauncherKilledBosses", &AchievementsUserData::nutLauncherKilledBosses)
        .FieldAs<FreshArray<bool, ChapterCount>>("NutLauncherCompletedChapters",
                                                 &AchievementsUserData::nutLauncherCompletedChapters)
        .Field("MachineGunKilledBosses", &AchievementsUserData::machineGunKilledBosses)
        .FieldAs<FreshArray<bool, ChapterCount>>("MachineGunCompletedChapters",
                                                 &AchievementsUserData::machineGunCompletedChapters);
}

}  // namespace Brackenspire::Data::User
