/*
 * Runs the launch event on top of SevenDayEvent and adds equipment goals to the sign-in and career
 * ones. While the event is active, a weapon or equipment notice from the inventory leads to
 * CheckEquipmentUnlocks, which latches flags for the gear worn at that moment. CanBeClaimed reads
 * those latches, while Progress counts the gear worn now for the set and two-epic goals, so a task
 * can stay claimable after its pieces come off. EventRuleProblem limits the equipment goals to
 * numbers that have a flag, and later lookups rely on that.
 */
#include "game/data/user/events/so_launch_challenges.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/stats/so_gameplay_stats.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOLaunchChallenges>();
const auto registeredGoals = RegisterClass<SOLaunchChallengesGoals>("SOLaunchChallengesGoals");
using Drovenix::OnlineDateTime;
using Flag = SOLaunchChallenges::Flag;
using R = LaunchChallengesRequirements;

// Each string is the property name under which Describe exposes the flag at the same position, so
// the order must follow Flag.
constexpr const char* FlagNames[] = {
    "CommonItemEquiped",  "UncommonItemEquiped", "RareItemEquiped",    "EpicItemEquiped",    "EpicItemEquipedX2",
    "CommonSetEquiped",   "UncommonSetEquiped",  "RareSetEquiped",     "EpicSetEquiped",     "Level2ItemEquiped",
    "Level5ItemEquiped",  "Level8ItemEquiped",   "Level10ItemEquiped", "Level15ItemEquiped", "Level20ItemEquiped",
    "Level25ItemEquiped", "Level3SetEquiped",    "Level8SetEquiped",   "Level10SetEquiped",  "Level14SetEquiped",
    "Level18SetEquiped",  "Level20SetEquiped"};
static_assert(std::size(FlagNames) == static_cast<std::size_t>(Flag::Count));

using G = EventGoal;

// Takes the level as the goal states it, counted from 1, and not the stored Level() that
// UnlockEquipByLevel takes.
std::optional<Flag> LevelItemFlag(int n) {
    switch (n) {
        case 2:
            return Flag::Level2Item;
        case 5:
            return Flag::Level5Item;
        case 8:
            return Flag::Level8Item;
        case 10:
            return Flag::Level10Item;
        case 15:
            return Flag::Level15Item;
        case 20:
            return Flag::Level20Item;
        case 25:
            return Flag::Level25Item;
        default:
            return std::nullopt;
    }
}

// A level added here also needs a place in the list at the end of CheckEquipmentUnlocks, or that
// check will not set its flag.
std::optional<Flag> LevelSetFlag(int n) {
    switch (n) {
        case 3:
            return Flag::Level3Set;
        case 8:
            return Flag::Level8Set;
        case 10:
            return Flag::Level10Set;
        case 14:
            return Flag::Level14Set;
        case 18:
            return Flag::Level18Set;
        case 20:
            return Flag::Level20Set;
        default:
            return std::nullopt;
    }
}

// The worn pieces plus the weapon, which is counted apart from them.
constexpr int FullSet = SOLaunchChallenges::SetPieces + 1;

}  // namespace

// Equipment goals name latched flags, so only the levels and rarities that
// have a flag can be asked for.
std::string EventRuleProblem(LaunchChallengesRequirements, const EventRule& rule) {
    switch (rule.goal) {
        case G::Item:
        case G::Set:
            return rule.n >= 0 && rule.n <= static_cast<int>(Rarity::Epic) ? "" : "only Common to Epic gear is latched";
        case G::LevelItem:
            return LevelItemFlag(rule.n) ? "" : "no piece level is latched at this number";
        case G::LevelSet:
            return LevelSetFlag(rule.n) ? "" : "no set level is latched at this number";
        case G::EpicX2:
            return rule.n == 2 ? "" : "two epic pieces are latched, no other count";
        case G::SpecialOps:
            return "special operations are not counted";
        default:
            return {};
    }
}

void SOLaunchChallenges::Reset() {
    ResetDays();
    flags = {};
}

void SOLaunchChallenges::Load() {
    Unsuscribe();
    if (progress && progress->IsUnlocked(Feature::LaunchChallenges)) {
        Unlock();
        CheckToday();
    }
    // Listens even when the event has started, because gear changes during the seven days must
    // still set flags.
    Suscribe();
}

void SOLaunchChallenges::Suscribe() {
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &SOLaunchChallenges::OnFeatureUnlocked);
    if (!inventory) return;
    subscriptions += inventory->OnWeaponEquiped.Subscribe(this, &SOLaunchChallenges::OnWeaponUpdated);
    subscriptions += inventory->OnWeaponLevelUp.Subscribe(this, &SOLaunchChallenges::OnWeaponUpdated);
    subscriptions += inventory->OnEquipmentEquip.Subscribe(this, &SOLaunchChallenges::OnEquipmentUpdated);
    subscriptions += inventory->OnEquipmentLevelUp.Subscribe(this, &SOLaunchChallenges::OnEquipmentUpdated);
}

void SOLaunchChallenges::CheckToday() {
    // Outside the window, Day() - 1 may not be a valid slot for MarkSignin.
    if (!Active()) return;
    MarkSignin();
    CheckEquipmentUnlocks();
}

void SOLaunchChallenges::OnFeatureUnlocked(Feature feature) {
    if (feature != Feature::LaunchChallenges) return;
    // The first day must be set before CheckToday, which does nothing while the event is not
    // started. The subscriptions stay, since clearing them would also drop the gear ones.
    Unlock();
    CheckToday();
}

void SOLaunchChallenges::OnWeaponUpdated(WeaponUserData&) {
    if (Active()) CheckEquipmentUnlocks();
}

void SOLaunchChallenges::OnEquipmentUpdated(EquipmentUserData&) {
    if (Active()) CheckEquipmentUnlocks();
}

bool SOLaunchChallenges::Active() const {
    // Answers first for an event that has not started, so no days are added to the maximum date.
    if (!Started()) return false;
    DateTime today = OnlineDateTime::Today();
    // The end is exclusive: unlocked on the 1st, the event runs through the 7th and is over on the
    // 8th, when Day() gives 8.
    return today >= UnlockDate() && today < UnlockDate().AddDays(Days);
}

bool SOLaunchChallenges::Finished() const { return Started() && OnlineDateTime::Today() >= UnlockDate().AddDays(Days); }

std::vector<EquipmentUserData*> SOLaunchChallenges::GetEquipedParts() const {
    std::vector<EquipmentUserData*> pieces;
    if (!inventory) return pieces;
    for (BodyPart part : {BodyPart::Armor, BodyPart::Belt, BodyPart::Boots, BodyPart::Gloves, BodyPart::Necklace})
        if (EquipmentUserData* piece = inventory->GetEquipedPart(part)) pieces.push_back(piece);
    return pieces;
}

bool SOLaunchChallenges::SameRarity(const WeaponUserData* weapon, const std::vector<EquipmentUserData*>& pieces) {
    // An incomplete set must fail here, because all_of looks only at the pieces present and would
    // accept two matching ones.
    if (!weapon || pieces.size() < static_cast<std::size_t>(SetPieces)) return false;
    return std::ranges::all_of(pieces,
                               [&](const EquipmentUserData* piece) { return piece->Rarity() == weapon->Rarity(); });
}

// Gives the lowest level across the full set, counted from 1, or 0 when a piece or the weapon is
// lacking. A weapon at stored level 9 with a weakest piece at 7 gives 8.
int SOLaunchChallenges::GetMinLevel(const WeaponUserData* weapon, const std::vector<EquipmentUserData*>& pieces) {
    if (!weapon || pieces.size() < static_cast<std::size_t>(SetPieces)) return 0;
    int lowest = weapon->Level();
    for (const EquipmentUserData* piece : pieces) lowest = std::min(lowest, piece->Level());
    return lowest + 1;
}

int SOLaunchChallenges::CountEquiped(Rarity rarity) const {
    auto pieces = GetEquipedParts();
    int count = static_cast<int>(std::ranges::count_if(pieces, [&](auto* piece) { return piece->Rarity() == rarity; }));
    const WeaponUserData* weapon = inventory ? inventory->GetEquipedWeapon() : nullptr;
    return count + (weapon && weapon->Rarity() == rarity ? 1 : 0);
}

int SOLaunchChallenges::CountEquiped(int level) const {
    auto pieces = GetEquipedParts();
    // The level asked for starts at 1 and the stored one at 0, so level 8 counts gear whose
    // Level() is 7 or more.
    int count =
        static_cast<int>(std::ranges::count_if(pieces, [&](auto* piece) { return piece->Level() >= level - 1; }));
    const WeaponUserData* weapon = inventory ? inventory->GetEquipedWeapon() : nullptr;
    return count + (weapon && weapon->Level() >= level - 1 ? 1 : 0);
}

void SOLaunchChallenges::UnlockEquipByRarity(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            Set(Flag::CommonItem);
            break;
        case Rarity::Uncommon:
            Set(Flag::UncommonItem);
            break;
        case Rarity::Rare:
            Set(Flag::RareItem);
            break;
        case Rarity::Epic:
            Set(Flag::EpicItem);
            break;
        default:
            break;
    }
}

// Each case is a stored level, one below the number in the flag: 4 sets Level5Item. Values between
// the cases set nothing.
void SOLaunchChallenges::UnlockEquipByLevel(int levelValue) {
    switch (levelValue) {
        case 1:
            Set(Flag::Level2Item);
            break;
        case 4:
            Set(Flag::Level5Item);
            break;
        case 7:
            Set(Flag::Level8Item);
            break;
        case 9:
            Set(Flag::Level10Item);
            break;
        case 14:
            Set(Flag::Level15Item);
            break;
        case 19:
            Set(Flag::Level20Item);
            break;
        case 24:
            Set(Flag::Level25Item);
            break;
        default:
            break;
    }
}

// Sets the flags that the gear worn now earns. One piece or the weapon is enough for an item flag,
// while a set flag needs the weapon and a full set of pieces.
void SOLaunchChallenges::CheckEquipmentUnlocks() {
    auto pieces = GetEquipedParts();
    const WeaponUserData* weapon = inventory ? inventory->GetEquipedWeapon() : nullptr;
    for (const EquipmentUserData* piece : pieces) UnlockEquipByRarity(piece->Rarity());
    if (weapon) UnlockEquipByRarity(weapon->Rarity());
    for (const EquipmentUserData* piece : pieces) UnlockEquipByLevel(piece->Level());
    if (weapon) UnlockEquipByLevel(weapon->Level());

    auto epicPieces = std::ranges::count_if(pieces, [](auto* piece) { return piece->Rarity() == Rarity::Epic; });
    // Two epic pieces suffice, or one together with an epic weapon; the weapon is not in pieces,
    // so it needs its own test.
    if (epicPieces > 1 || (weapon && weapon->Rarity() == Rarity::Epic && epicPieces > 0)) Set(Flag::EpicItemX2);

    if (!weapon) return;
    if (SameRarity(weapon, pieces)) {
        switch (weapon->Rarity()) {
            case Rarity::Common:
                Set(Flag::CommonSet);
                break;
            case Rarity::Uncommon:
                Set(Flag::UncommonSet);
                break;
            case Rarity::Rare:
                Set(Flag::RareSet);
                break;
            case Rarity::Epic:
                Set(Flag::EpicSet);
                break;
            default:
                break;
        }
    }
    int lowest = GetMinLevel(weapon, pieces);
    // An incomplete set gives 0 and passes no step, while a lowest level of 8 sets both Level3Set
    // and Level8Set. The dereference needs each number here to have a case in LevelSetFlag.
    for (int n : {3, 8, 10, 14, 18, 20})
        if (lowest >= n) Set(*LevelSetFlag(n));
}

bool SOLaunchChallenges::CanBeClaimed(R requirement) const {
    const EventRule* rule = Rule(requirement);
    if (!rule) return false;
    switch (rule->goal) {
        case G::Signin:
            return SignedIn(rule->n);
        case G::Item:
            // Adds the rarity number to the first item flag, so Flag must list Common to Epic in
            // the order of Rarity. A number past Epic would reach a neighbouring flag, which
            // EventRuleProblem rules out.
            return Has(static_cast<Flag>(static_cast<int>(Flag::CommonItem) + rule->n));
        case G::EpicX2:
            return Has(Flag::EpicItemX2);
        case G::Set:
            return Has(static_cast<Flag>(static_cast<int>(Flag::CommonSet) + rule->n));
        case G::LevelItem:
            // EventRuleProblem refuses numbers without a flag when the table is read, so the
            // optional holds a value.
            return Has(*LevelItemFlag(rule->n));
        case G::LevelSet:
            return Has(*LevelSetFlag(rule->n));
        default:
            return Progress(requirement) >= rule->n;
    }
}

int SOLaunchChallenges::Required(R requirement) const {
    const EventRule* rule = Rule(requirement);
    if (!rule) return 1;
    switch (rule->goal) {
        case G::Signin:
        case G::Item:
        case G::LevelItem:
            return 1;
        case G::EpicX2:
            return 2;
        case G::Set:
        case G::LevelSet:
            return FullSet;
        default:
            return rule->n;
    }
}

int SOLaunchChallenges::Progress(R requirement) const {
    const EventRule* rule = Rule(requirement);
    if (!rule) return 0;
    int value = 0;
    switch (rule->goal) {
        case G::Signin:
        case G::Item:
        case G::LevelItem:
            value = CanBeClaimed(requirement) ? 1 : 0;
            break;
        case G::EpicX2:
            value = CountEquiped(Rarity::Epic);
            break;
        case G::Set:
            // The cast chooses the rarity overload of CountEquiped; a plain int would be taken as
            // a level.
            value = CountEquiped(static_cast<Rarity>(rule->n));
            break;
        case G::LevelSet:
            value = CountEquiped(rule->n);
            break;
        default:
            value = CareerProgress(rule->goal);
            break;
    }
    // Five epic pieces for the two-epic goal read as 2, so Percent stays at 1.
    return std::clamp(value, 0, Required(requirement));
}

void SOLaunchChallenges::Describe(Schema<SOLaunchChallenges>& schema) {
    schema.Base<SevenDayEvent<LaunchChallenge, 8>>();
    // The index is captured by value because the accessors are used after their turn of the loop
    // has ended.
    for (std::size_t i = 0; i < std::size(FlagNames); ++i)
        schema.Property(
            FlagNames[i], [i](const SOLaunchChallenges& event) { return event.flags[i]; },
            [i](SOLaunchChallenges& event, bool value) { event.flags[i] = value; });
    schema.Wiring("inventory", &SOLaunchChallenges::inventory);
}

}  // namespace Brackenspire::Data::User
