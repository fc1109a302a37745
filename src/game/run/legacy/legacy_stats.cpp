/*
 * Counts play events into totals and mission counters, and describes both to a Schema. The counter
 * tables carry most of the work: each row pairs a name with a member pointer, so copying, zeroing,
 * describing and the lookup by mission key run over the same lists. SOStats holds the plain
 * totals; SOMissionStats lets an event through to them only while MapRequirement() holds, and for
 * some events also raises daily, weekly or lifetime counters. SOVantorelStats takes a snapshot of
 * the mission totals in UpdateData, and a flag keeps it from being taken again before Reset. Table
 * order matters, because GetValue turns keys into row numbers.
 */
#include "game/run/legacy/legacy_stats.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/common/online_date_time.h"

namespace Drovenix::Data {

namespace {

// Reaches int members only. Chapter lists and reset times are not in the tables, so the reset
// methods handle them separately.
template <class T, std::size_t N>
void Zero(T& stats, const std::array<std::pair<std::string_view, int T::*>, N>& counters) {
    for (const auto& [name, member] : counters) stats.*member = 0;
}

template <class T, std::size_t N>
void DescribeCounters(Schema<T>& schema, const std::array<std::pair<std::string_view, int T::*>, N>& counters) {
    for (const auto& [name, member] : counters) schema.Field(name, member);
}

// Counts the true entries, not the size: SetLevelList pads with false, so a list where only level
// 3 is done has three entries but counts 1.
int CountTrue(const std::vector<bool>& values) {
    return static_cast<int>(std::count(values.begin(), values.end(), true));
}

}  // namespace

// Each call raises games and exactly one of the three outcomes. The parameters time and gametime
// hide the members of the same name, hence this->.
void ChapterStats::Ended(bool finished, bool victory, float time, float gametime) {
    ++games;
    this->time += time;
    this->gametime += gametime;
    // The conditional yields the chosen member itself, not a copy, so the increment lands in it.
    // An unfinished game is a dropout whatever victory says.
    ++(!finished ? dropouts : victory ? victories : losses);
}

std::string ChapterStats::ToString() const {
    // Doubled braces are fmt's escape for a literal brace, so the text has one pair around the
    // fields.
    return fmt::format(
        "ChapterStats {{ number = {}, name = {}, games = {}, victories = {}, losses = {}, dropouts = {}, time = {}, "
        "gametime = {} }}",
        number, name, games, victories, losses, dropouts, time, gametime);
}

void ChapterStats::Describe(Schema<ChapterStats>& schema) {
    schema.Field("number", &ChapterStats::number)
        .Field("name", &ChapterStats::name)
        .Field("games", &ChapterStats::games)
        .Field("victories", &ChapterStats::victories)
        .Field("losses", &ChapterStats::losses)
        .Field("dropouts", &ChapterStats::dropouts)
        .Field("time", &ChapterStats::time)
        .Field("gametime", &ChapterStats::gametime);
}

// Copy and Describe work from this table, so a new int total must be listed here to be copied,
// reset and described. The array size has to grow with it: a size above the number of rows would
// leave null member pointers at the end.
const std::array<SOStats::Counter, 19>& SOStats::Totals() {
    static constexpr std::array<Counter, 19> totals{{
        {"Total_Games", &SOStats::Total_Games},
        {"Total_Victories", &SOStats::Total_Victories},
        {"Total_Losses", &SOStats::Total_Losses},
        {"Total_Dropouts", &SOStats::Total_Dropouts},
        {"Total_PlayedMinutes", &SOStats::Total_PlayedMinutes},
        {"Total_EnemiesKilled", &SOStats::Total_EnemiesKilled},
        {"Total_ElitesKilled", &SOStats::Total_ElitesKilled},
        {"Total_BossesKilled", &SOStats::Total_BossesKilled},
        {"Total_GreenCrystalsObtained", &SOStats::Total_GreenCrystalsObtained},
        {"Total_OrangeCrystalsObtained", &SOStats::Total_OrangeCrystalsObtained},
        {"Total_PurpleCrystalsObtained", &SOStats::Total_PurpleCrystalsObtained},
        {"Total_GoldObtained", &SOStats::Total_GoldObtained},
        {"Total_SpecialBoxesClaimed", &SOStats::Total_SpecialBoxesClaimed},
        {"Total_BurgersConsumed", &SOStats::Total_BurgersConsumed},
        {"Total_BombsUsed", &SOStats::Total_BombsUsed},
        {"Total_MagnetsUsed", &SOStats::Total_MagnetsUsed},
        {"Total_EnergySpent", &SOStats::Total_EnergySpent},
        {"Total_ChallengesCompleted", &SOStats::Total_ChallengesCompleted},
        {"Total_MegachallengesCompleted", &SOStats::Total_MegachallengesCompleted},
    }};
    return totals;
}

// Levels count from 1, so level must be at least 1. An empty list given level 3 becomes false,
// false, true; a later call with level 1 sets the first entry and keeps the length, since the list
// is only ever grown.
void SOStats::SetLevelList(int level, std::vector<bool>& values) {
    if (values.size() < static_cast<std::size_t>(level)) values.resize(static_cast<std::size_t>(level), false);
    values[static_cast<std::size_t>(level) - 1] = true;
}

// The base Reset comes through here with null. The chapter list is not an int member, so it is
// copied apart from the table.
void SOStats::Copy(const SOStats* stat) {
    for (const auto& [name, member] : Totals()) this->*member = stat ? stat->*member : 0;
    Total_Chapters = stat ? stat->Total_Chapters : std::vector<ChapterStats>{};
}

// Spending arrives as a negative delta, so subtracting it adds: -5 raises the total by 5. Gains
// and zero change nothing.
void SOStats::UpdateEnergy(int deltaEnergy) {
    if (deltaEnergy < 0) Total_EnergySpent -= deltaEnergy;
}

// At the edges, 5 is green, 6 and 25 are orange, and 26 is purple.
void SOStats::LootExperience(int experience) {
    ++(experience <= 5    ? Total_GreenCrystalsObtained
       : experience <= 25 ? Total_OrangeCrystalsObtained
                          : Total_PurpleCrystalsObtained);
}

// The amount is ignored: a life change counts as one whatever its size or sign.
void SOStats::ApplyStat(Gameplay::Stat::StatType type, float) {
    if (type == Gameplay::Stat::StatType::life) ++Total_BurgersConsumed;
}

// An elite raises both counters, so the enemy total includes the elites.
void SOStats::EnemyKill(bool elite) {
    ++Total_EnemiesKilled;
    if (elite) ++Total_ElitesKilled;
}

void SOStats::Describe(Schema<SOStats>& schema) {
    schema.Wiring("userData", &SOStats::userData);
    DescribeCounters(schema, Totals());
    schema.Field("Total_Chapters", &SOStats::Total_Chapters);
}

// GetValue reads rows 0 to 4 for keys 0 to 4 and rows 5 to 7 for keys 6 to 8. Moving or inserting
// a row would change which counter a mission reads.
const std::array<SOMissionStats::Counter, 8>& SOMissionStats::Dailies() {
    static constexpr std::array<Counter, 8> counters{{
        {"Today_GamesPlayed", &SOMissionStats::Today_GamesPlayed},
        {"Today_KilledEnemies", &SOMissionStats::Today_KilledEnemies},
        {"Today_ShopProducts", &SOMissionStats::Today_ShopProducts},
        {"Today_ShopChests", &SOMissionStats::Today_ShopChests},
        {"Today_KilledBosses", &SOMissionStats::Today_KilledBosses},
        {"Today_UpgradedItems", &SOMissionStats::Today_UpgradedItems},
        {"Today_EnergyAds", &SOMissionStats::Today_EnergyAds},
        {"Today_Gold", &SOMissionStats::Today_Gold},
    }};
    return counters;
}

// Row r answers key r + 9 in GetValue, so the order is fixed here too.
const std::array<SOMissionStats::Counter, 10>& SOMissionStats::Weeklies() {
    static constexpr std::array<Counter, 10> counters{{
        {"ThisWeek_KilledEnemies", &SOMissionStats::ThisWeek_KilledEnemies},
        {"ThisWeek_KilledBosses", &SOMissionStats::ThisWeek_KilledBosses},
        {"ThisWeek_ShopProducts", &SOMissionStats::ThisWeek_ShopProducts},
        {"ThisWeek_ShopChests", &SOMissionStats::ThisWeek_ShopChests},
        {"ThisWeek_EnergyAds", &SOMissionStats::ThisWeek_EnergyAds},
        {"ThisWeek_Gold", &SOMissionStats::ThisWeek_Gold},
        {"ThisWeek_MaxLevel", &SOMissionStats::ThisWeek_MaxLevel},
        {"ThisWeek_ClaimedPatrols", &SOMissionStats::ThisWeek_ClaimedPatrols},
        {"ThisWeek_BeaconLevels", &SOMissionStats::ThisWeek_BeaconLevels},
        {"ThisWeek_Sessions", &SOMissionStats::ThisWeek_Sessions},
    }};
    return counters;
}

// Row r answers key r + 19 in GetValue. The two lifetime chapter lists are not int members and
// have keys of their own.
const std::array<SOMissionStats::Counter, 9>& SOMissionStats::Lifetimes() {
    static constexpr std::array<Counter, 9> counters{{
        {"Global_MaxChapter", &SOMissionStats::Global_MaxChapter},
        {"Global_MaxUserLevel", &SOMissionStats::Global_MaxUserLevel},
        {"Global_SpendedStars", &SOMissionStats::Global_SpendedStars},
        {"Global_EpicEquipmentCategory", &SOMissionStats::Global_EpicEquipmentCategory},
        {"Global_OpenedChests", &SOMissionStats::Global_OpenedChests},
        {"Global_Sessions", &SOMissionStats::Global_Sessions},
        {"Global_PatrolsClaimed", &SOMissionStats::Global_PatrolsClaimed},
        {"Global_NutLauncherKilledBosses", &SOMissionStats::Global_NutLauncherKilledBosses},
        {"Global_LeverKilledBosses", &SOMissionStats::Global_LeverKilledBosses},
    }};
    return counters;
}

// The three chapter setters call this virtual method, so a chapter ended before the map
// requirement is met is not marked.
void SOMissionStats::SetLevelList(int level, std::vector<bool>& values) {
    if (MapRequirement()) SOStats::SetLevelList(level, values);
}

// The base reset copies from null, which zeroes the totals because this class does not override
// Copy. Resets do not depend on the map requirement.
void SOMissionStats::Reset() {
    SOStats::Reset();
    ResetDailies();
    ResetWeeklies();
    ResetArchivements();
}

// This and the one-line overrides below share one gate: without a linked user, or with Map at 1 or
// less, the event is dropped and not made up later.
void SOMissionStats::UpdateEnergy(int deltaEnergy) {
    if (MapRequirement()) SOStats::UpdateEnergy(deltaEnergy);
}
void SOMissionStats::LootExperience(int experience) {
    if (MapRequirement()) SOStats::LootExperience(experience);
}
void SOMissionStats::ApplyStat(Gameplay::Stat::StatType type, float amount) {
    if (MapRequirement()) SOStats::ApplyStat(type, amount);
}
void SOMissionStats::LootSpecialBox() {
    if (MapRequirement()) SOStats::LootSpecialBox();
}
void SOMissionStats::LootMagnet() {
    if (MapRequirement()) SOStats::LootMagnet();
}
void SOMissionStats::LootGold(int gold) {
    if (MapRequirement()) SOStats::LootGold(gold);
}
void SOMissionStats::BombExplode() {
    if (MapRequirement()) SOStats::BombExplode();
}
void SOMissionStats::EndGame(const Brackenspire::Data::EndGameData& data) {
    if (MapRequirement()) SOStats::EndGame(data);
}

// Checking the gate first keeps the total, daily and weekly kill counters in step. Elites are told
// apart only in the base totals.
void SOMissionStats::EnemyKill(bool elite) {
    if (!MapRequirement()) return;
    SOStats::EnemyKill(elite);
    ++Today_KilledEnemies;
    ++ThisWeek_KilledEnemies;
}

void SOMissionStats::ShopProductBought() {
    if (!MapRequirement()) return;
    ++Today_ShopProducts;
    ++ThisWeek_ShopProducts;
}

// The lifetime count of opened chests rises here too, and outlasts the daily and weekly resets.
void SOMissionStats::ShopCrateBought() {
    if (!MapRequirement()) return;
    ++Today_ShopChests;
    ++ThisWeek_ShopChests;
    ++Global_OpenedChests;
}

void SOMissionStats::LevelLaunched() {
    if (MapRequirement()) ++Today_GamesPlayed;
}

int SOMissionStats::Today_EndedChapters() const { return CountTrue(today_EndedChapters); }
int SOMissionStats::Global_NutLauncherCompletedChapters() const {
    return CountTrue(global_NutLauncherCompletedChapters);
}
int SOMissionStats::Global_LeverCompletedChapters() const { return CountTrue(global_LeverCompletedChapters); }

// Clearing the list as well makes key 5 read 0 again. The totals and the weekly and lifetime
// counters stay as they are.
void SOMissionStats::ResetDailies() {
    Zero(*this, Dailies());
    today_EndedChapters.clear();
    resetTimeDAY = OnlineDateTime::Today().AddDays(1);
}

void SOMissionStats::ResetWeeklies() {
    Zero(*this, Weeklies());
    resetTimeWEEK = OnlineDateTime::Today().AddDays(7);
}

void SOMissionStats::ResetArchivements() {
    Zero(*this, Lifetimes());
    global_NutLauncherCompletedChapters.clear();
    global_LeverCompletedChapters.clear();
}

// The list at key 5 has no row in Dailies(), so later daily keys sit one row lower: key 7 reads
// row 6, Today_EnergyAds. Key 15 reads weekly row 6, ThisWeek_MaxLevel, and key 23 lifetime row 4,
// Global_OpenedChests. Key 30 gives a constant 1.
int SOMissionStats::GetValue(int key) const {
    // Keys follow the counters' order, with the chapter lists at 5, 28 and 29.
    if (key >= 0 && key <= 4) return this->*Dailies()[static_cast<std::size_t>(key)].second;
    if (key == 5) return Today_EndedChapters();
    if (key >= 6 && key <= 8) return this->*Dailies()[static_cast<std::size_t>(key - 1)].second;
    if (key >= 9 && key <= 18) return this->*Weeklies()[static_cast<std::size_t>(key - 9)].second;
    if (key >= 19 && key <= 27) return this->*Lifetimes()[static_cast<std::size_t>(key - 19)].second;
    if (key == 28) return Global_NutLauncherCompletedChapters();
    if (key == 29) return Global_LeverCompletedChapters();
    return key == 30 ? 1 : 0;
}

// Fields follow the order in which the class declares them, so the lists and reset times are added
// between the tables.
void SOMissionStats::Describe(Schema<SOMissionStats>& schema) {
    schema.Base<SOStats>();
    DescribeCounters(schema, Dailies());
    schema.Field("today_EndedChapters", &SOMissionStats::today_EndedChapters)
        .Field("resetTimeDAY", &SOMissionStats::resetTimeDAY);
    DescribeCounters(schema, Weeklies());
    schema.Field("resetTimeWEEK", &SOMissionStats::resetTimeWEEK);
    DescribeCounters(schema, Lifetimes());
    schema.Field("global_NutLauncherCompletedChapters", &SOMissionStats::global_NutLauncherCompletedChapters)
        .Field("global_LeverCompletedChapters", &SOMissionStats::global_LeverCompletedChapters);
}

void SOVantorelStats::Reset() {
    SOStats::Reset();
    created = false;
}

// Without a source, both the totals and the flag stay as they were. A copy from a real source sets
// the flag, so a later UpdateData does nothing.
void SOVantorelStats::Copy(const SOStats* stat) {
    if (!stat) return;
    SOStats::Copy(stat);
    created = true;
}

// While created is false, userData must be linked, since it is dereferenced. The flag is set here
// as well because Copy returns early on null; counts the missions gain afterwards are not picked
// up until a Reset.
void SOVantorelStats::UpdateData() {
    if (created) return;
    Copy(userData->MissionStats());
    created = true;
}

void SOVantorelStats::Describe(Schema<SOVantorelStats>& schema) {
    schema.Base<SOStats>().Field("created", &SOVantorelStats::created);
}

}  // namespace Drovenix::Data
