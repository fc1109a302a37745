/*
 * Implements the stored user record: device details, gem bank steps, energy, shop packs, level
 * records, item removal and the field descriptions. Lookups share FindFirst, which takes the first
 * matching entry, while removals share RemoveFromEnd, which works from the back and carries one
 * remaining count across lists. Level records live in two lists, one indexed by level and one by
 * map type, and a missing record reads as 0.
 */
#include "game/run/legacy/legacy_user_data.h"

#include <algorithm>

#include "game/common/online_date_time.h"
#include "game/common/online_localization.h"
#include "game/data/user/device_info.h"

namespace Drovenix::Data {

namespace {

// Update() has to run before the values are read. Each getter below that calls this builds and
// updates a new object, so nothing is cached between calls.
Brackenspire::Data::User::DeviceInfo ReadDevice() {
    Brackenspire::Data::User::DeviceInfo device;
    device.Update();
    return device;
}

// The pointer leads into the vector itself and stops being valid once the vector reallocates or
// the entry is erased.
template <class Entry, class Id>
const Entry* FindFirst(const std::vector<Entry>& entries, Id Entry::*member, Id id) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.*member == id; });
    return found == entries.end() ? nullptr : &*found;
}

/// Removes entries of `id` from the end while `remaining` has not run down
/// to 0; true once it has. A negative `remaining` never runs down.
template <class Entry, class Id>
bool RemoveFromEnd(std::vector<Entry>& entries, Id id, int& remaining) {
    // Going backwards means an erase shifts only entries already visited. With IDs 7, 3, 7, 7 and
    // two removals of 7, the last two go and 7, 3 remain.
    for (auto i = entries.size(); i-- > 0;) {
        if (entries[i].ID != id) continue;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        if (--remaining == 0) return true;
    }
    return false;
}

// A count of zero or less becomes -1, which RemoveFromEnd counts further down without reaching 0,
// so every match is removed.
int Removals(int count) { return count > 0 ? count : -1; }

}  // namespace

std::string DeviceInfo::operatingSystem() const { return ReadDevice().OperatingSystem(); }
std::string DeviceInfo::deviceModel() const { return ReadDevice().DeviceModel(); }
std::string DeviceInfo::resolution() const { return ReadDevice().Resolution(); }
std::string DeviceInfo::processor() const { return ReadDevice().Processor(); }
std::string DeviceInfo::memorySize() const { return ReadDevice().MemorySize(); }
std::string DeviceInfo::systemLanguage() const { return ReadDevice().SystemLanguage(); }
std::string DeviceInfo::ip() const { return OnlineLocalization::Ip(); }
std::string DeviceInfo::country() const { return OnlineLocalization::Country(); }

// Expiry is measured from the timestamp that NextStep sets on the last step, read from the same
// clock. A bank exactly at the limit already counts as expired.
bool SOUserData::GemsBankData::ClaimExpired() const {
    return CanBeClaimed() && OnlineDateTime::Fallback() - timestamp >= TimeSpan(1, 0, 0, 0);
}

// With 5 steps the last is step 4: moving from 3 to 4 stamps the time, and further calls return at
// once, so they cannot push the expiry back.
void SOUserData::GemsBankData::NextStep(int steps) {
    if (step >= steps - 1) return;
    if (++step == steps - 1) timestamp = OnlineDateTime::Fallback();
}

// Starts the next size from step 0 and wraps after the last: with 3 sizes, size 2 goes to 0. sizes
// must not be 0, because it is the divisor.
void SOUserData::GemsBankData::NextSize(int sizes) {
    step = 0;
    size = (size + 1) % sizes;
    timestamp = DateTime::MinValue();
}

// The new value is stored before the event fires, so handlers that read the energy see it. They
// receive the change, not the amount: going from 30 to 25 passes -5, and setting the same value
// still fires, with 0.
void SOUserData::SetEnergy(int value) {
    const int old = energy;
    energy = value;
    OnEnergyUpdated(value - old);
}

// Casting const away is sound because this method is not const, so ShopPacks can be modified here.
// Null means no pack has that id.
SOUserData::ShopPack* SOUserData::GetShopPack(int id) {
    return const_cast<ShopPack*>(FindFirst(ShopPacks, &ShopPack::id, id));
}

// Replaces the count rather than adding to it. Adding a new pack may reallocate the list, which
// invalidates pointers obtained earlier from GetShopPack.
void SOUserData::SetShopPack(int id, DateTime date, int count) {
    ShopPack* pack = GetShopPack(id);
    if (!pack) pack = &ShopPacks.emplace_back(ShopPack{.id = id});
    pack->count = count;
    pack->timeStamp = date.ToUnixMilliseconds();
}

int SOUserData::GetItemPartCount(SOSystemData::EquipmentBodyPart part) const {
    const UserItemPart* entry = FindFirst(ItemParts, &UserItemPart::Part, part);
    return entry ? entry->Count : 0;
}

// Takes the list by value so that callers can move it in and assign the result back without
// copying. Index 4 on a list of two gives five entries, with 0 at 2 and 3. The old duration is
// overwritten without comparing, and index must not be negative.
std::vector<float> SOUserData::CreateLevelRecords(std::vector<float> records, int index, float duration) {
    if (records.size() <= static_cast<std::size_t>(index)) records.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    records[static_cast<std::size_t>(index)] = duration;
    return records;
}

// Regular maps use level - 1 as the index, so level starts at 1. Other types ignore level and keep
// one record each, at the number of their enum value.
void SOUserData::SetLevelRecord(MapType type, int level, float duration) {
    if (type == MapType::Regular)
        LevelRecords = CreateLevelRecords(std::move(LevelRecords), level - 1, duration);
    else
        SpecialLevelRecords = CreateLevelRecords(std::move(SpecialLevelRecords), static_cast<int>(type), duration);
}

float SOUserData::GetLevelRecord(int level) const {
    return level >= 1 && static_cast<std::size_t>(level) <= LevelRecords.size()
               ? LevelRecords[static_cast<std::size_t>(level) - 1]
               : 0.0f;
}

float SOUserData::GetSpecialLevelRecord(MapType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < SpecialLevelRecords.size() ? SpecialLevelRecords[index] : 0.0f;
}

// There is only one list to search, so whether the count ran out does not matter here.
void SOUserData::RemoveWeapon(WeaponEnum weaponID, int count) {
    int remaining = Removals(count);
    RemoveFromEnd(Weapons, weaponID, remaining);
}

// The count is shared by the five lists in the order written: with count 3 and two matches among
// the necklaces, one more is taken from the later lists. Once it is used up, the remaining lists
// are left alone.
void SOUserData::RemoveEquipment(EquipmentEnum equipmentID, int count) {
    int remaining = Removals(count);
    for (std::vector<UserEquipment>* list : {&Necklaces, &Gloves, &Armours, &Belts, &Boots})
        if (RemoveFromEnd(*list, equipmentID, remaining)) return;
}

void SOUserData::UserEquipment::Describe(Schema<UserEquipment>& schema) {
    schema.Field("ID", &UserEquipment::ID)
        .Field("Level", &UserEquipment::Level)
        .Field("Equiped", &UserEquipment::Equiped);
}

void SOUserData::UserItemPart::Describe(Schema<UserItemPart>& schema) {
    schema.Field("Part", &UserItemPart::Part).Field("Count", &UserItemPart::Count);
}

void SOUserData::ShopPack::Describe(Schema<ShopPack>& schema) {
    schema.Field("id", &ShopPack::id).Field("count", &ShopPack::count).Field("timeStamp", &ShopPack::timeStamp);
}

void SOUserData::GemsBankData::Describe(Schema<GemsBankData>& schema) {
    schema.Field("size", &GemsBankData::size)
        .Field("step", &GemsBankData::step)
        .Field("timestamp", &GemsBankData::timestamp);
}

void SOUserData::ChallengeCollection::Describe(Schema<ChallengeCollection>& schema) {
    schema.Field("Collection", &ChallengeCollection::Collection);
}

void SOUserData::Describe(Schema<SOUserData>& schema) {
    // Every member under its own name, in the order declared.
#define FIELD(member) Field(#member, &SOUserData::member)
    // The macro turns the member's name into the field name, so FIELD(Map) becomes Field("Map",
    // &SOUserData::Map). Renaming a member therefore renames its field too.
    schema.FIELD(Version).FIELD(TimeStamp).FIELD(UserID).FIELD(Alias).FIELD(DeviceInfo);
    schema.FIELD(Level).FIELD(LastRewardedLevel).FIELD(Exp).FIELD(Map).FIELD(ResurrectionTokens);
    schema.FIELD(EvolutionTokens).FIELD(TutorialStep).FIELD(LifeEquipmentBonus).FIELD(DamageEquipmentBonus);
    schema.FIELD(Weapons).FIELD(Necklaces).FIELD(Gloves).FIELD(Armours).FIELD(Belts).FIELD(Boots);
    schema.FIELD(ItemParts).FIELD(ReadyLevelChest).FIELD(ClaimedLevelChests).FIELD(ShopSlotProductProgression);
    schema.FIELD(ShopPacks).FIELD(GemsBank);
    schema.FIELD(DailyClaimedMissions).FIELD(WeeklyClaimedMissions).FIELD(ArchivementClaimedMissions);
    schema.FIELD(lastInitSessionCounterUpdateDate).FIELD(DailyMedals).FIELD(WeeklyMedals);
    schema.FIELD(DailyClaimedChests).FIELD(WeeklyClaimedChests);
    schema.FIELD(LastClaimedIngameElement).FIELD(LastClaimedPasiveElement).FIELD(BombDamageFactor);
    schema.FIELD(BurguerLifeBonus).FIELD(LifeBonus).FIELD(DamageBonus);
    schema.FIELD(UpgradesBeforeGameStart).FIELD(UpgradesAfterResurrection).FIELD(SpeedBonus).FIELD(BurguerFactor);
    schema.FIELD(EndLevelEquipment).FIELD(DarkVisionFactor).FIELD(AliensGiveFoodChance).FIELD(GodTimeBeforeDeath);
    schema.FIELD(AliensGiveGoldChance).FIELD(HealOnLevelUp).FIELD(WeaponsRatioFactor).FIELD(CriticChanceFactor);
    schema.FIELD(x10DamageChance).FIELD(EquipmentFactor).FIELD(ProjectilSizeFactor).FIELD(ProjectilSpeedFactor);
    schema.FIELD(ItemsDamageFactor).FIELD(ItemsCooldownFactor).FIELD(SpeedFactor).FIELD(ExpFactor);
    // Written out because the field name differs from the member name, which FIELD cannot express.
    schema.Field("PrestigeWeapon", &SOUserData::PrestigeWeaponPasive).FIELD(FreeResurrections);
    schema.FIELD(PatrolLastClaimedTime).FIELD(GameplayTime).FIELD(PatrolQuickNextReset);
    schema.FIELD(PatrolQuickAdRemaining).FIELD(PatrolQuickEnergyRemaining);
    schema.FIELD(LastEnergyTime).FIELD(EnergyTimestamp).FIELD(EnergyAdCount).FIELD(EnergyGemsCount);
    schema.FIELD(ClaimedRewards).FIELD(RewardsNextResetTimeDay).FIELD(SecondDailyRewardClaimed);
    schema.FIELD(LevelRecords).FIELD(SpecialLevelRecords);
    schema.FIELD(Challenges).FIELD(Megachallenges).FIELD(DailyChallengeRewards).FIELD(DailyChallengeResetTime);
    schema.FIELD(DailyChallengeGamesRemaining);
#undef FIELD
}

}  // namespace Drovenix::Data
