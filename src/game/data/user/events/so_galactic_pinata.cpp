#include "game/data/user/events/so_galactic_pinata.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/stats/so_gameplay_stats.h"

namespace Brackenspire::Data::User {

namespace {
const auto registered = RegisterClass<SOGalacticPinata>("SOGalacticPinata");
using Drovenix::OnlineDateTime;
using R = GalacticPinataRequirements;

enum class Kind { Signin, Level, Ingame, Kills, Chapters, Gold, Gems, SpecialOps, SupplyCrates, Challenges };
struct Rule {
    Kind kind;
    int n;
};

/// One rule per requirement, in the order of the values.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = [] {
        struct Group {
            Kind kind;
            std::vector<int> numbers;
        };
        const Group groups[] = {
            {Kind::Signin, {1, 2, 3, 4, 5, 6, 7}},
            {Kind::Level, {21, 22, 24, 26, 28, 30, 32}},
            {Kind::Ingame, {63, 66, 72, 78, 84, 90, 96}},
            {Kind::Kills,
             {20000, 40000, 60000, 80000, 100000, 120000, 160000, 200000, 250000, 300000, 350000, 400000, 500000,
              600000}},
            {Kind::Chapters, {11, 12, 13, 14, 15}},
            {Kind::Gold,
             {40000, 80000, 120000, 160000, 200000, 250000, 300000, 400000, 600000, 800000, 1000000, 1200000, 1500000}},
            {Kind::Gems, {200, 500, 800, 1000, 1200, 1500, 1800, 2000, 2100, 2500, 3000, 5000, 8000, 10000, 15000}},
            {Kind::SpecialOps, {5, 10, 15, 21, 28, 35, 45, 50}},
            {Kind::SupplyCrates, {1, 3, 5, 10, 20, 30, 40, 50, 60, 80}},
            {Kind::Challenges, {2, 4, 6, 8, 10, 12, 14, 16}},
        };
        std::vector<Rule> all;
        for (const Group& group : groups)
            for (int n : group.numbers) all.push_back({group.kind, n});
        return all;
    }();
    return rules;
}

const Rule* RuleOf(R requirement) {
    auto i = static_cast<std::size_t>(requirement);
    return i < Rules().size() ? &Rules()[i] : nullptr;
}

void CheckDay(int day) {
    if (day < 1 || day > SOGalacticPinata::Days) throw std::out_of_range("galactic pinata day");
}
}  // namespace

std::string GalacticPinata::ToString() const {
    return "GalacticPinata { requirement = " + std::string(eng::NameOf(requirement)) +
           ", day = " + std::to_string(day) + ", index = " + std::to_string(index) +
           ", medals = " + std::to_string(medals) + " }";
}

void SOGalacticPinata::Reset() {
    unlockDate = DateTime::MaxValue();
    medals = 0;
    chests = {};
    claimed = {};
    daysSignin = {};
}

void SOGalacticPinata::Load() {
    Unsuscribe();
    if (progress && progress->IsUnlocked(Feature::GalacticPinata)) {
        Unlock();
        CheckToday();
        return;
    }
    Suscribe();
}

void SOGalacticPinata::Suscribe() {
    if (progress) progress->OnFeatureUnlocked.Add(this, &SOGalacticPinata::OnFeatureUnlocked);
}

void SOGalacticPinata::Unsuscribe() {
    if (progress) progress->OnFeatureUnlocked.Remove(this, &SOGalacticPinata::OnFeatureUnlocked);
}

void SOGalacticPinata::Unlock() {
    if (unlockDate == DateTime::MaxValue()) unlockDate = OnlineDateTime::Today();
}

void SOGalacticPinata::CheckToday() {
    if (Active()) daysSignin[static_cast<std::size_t>(Day() - 1)] = true;
}

void SOGalacticPinata::OnFeatureUnlocked(Feature feature) {
    if (feature != Feature::GalacticPinata) return;
    Unsuscribe();
    Unlock();
    CheckToday();
}

bool SOGalacticPinata::Active() const {
    return progress && progress->IsUnlocked(Feature::GalacticPinata) && unlockDate != DateTime::MaxValue() &&
           unlockDate <= OnlineDateTime::Now() && Day() < Days + 1;
}

int SOGalacticPinata::Day() const { return DaysBetween(unlockDate, OnlineDateTime::Today()) + 1; }

bool SOGalacticPinata::IsClaimed(int day, int index) const {
    CheckDay(day);
    return ClaimedIn(claimed, day, index);
}

bool SOGalacticPinata::Claim(const GalacticPinata& task) {
    CheckDay(task.day);
    if (task.index < 0) throw std::out_of_range("galactic pinata index");
    if (!CanBeClaimed(task.requirement) || !MarkClaimed(claimed, task.day, task.index)) return false;
    medals += task.medals;
    OnClaim(task);
    return true;
}

bool SOGalacticPinata::CanBeClaimed(R requirement) const {
    const Rule* rule = RuleOf(requirement);
    if (!rule) return false;
    switch (rule->kind) {
        case Kind::Signin:
            return daysSignin[static_cast<std::size_t>(rule->n - 1)];
        case Kind::SpecialOps:
            return false;
        default:
            return Progress(requirement) >= rule->n;
    }
}

int SOGalacticPinata::Required(R requirement) const {
    const Rule* rule = RuleOf(requirement);
    return !rule || rule->kind == Kind::Signin ? 1 : rule->n;
}

int SOGalacticPinata::Progress(R requirement) const {
    const Rule* rule = RuleOf(requirement);
    if (!rule) return 0;
    int value = 0;
    switch (rule->kind) {
        case Kind::Signin:
            value = CanBeClaimed(requirement) ? 1 : 0;
            break;
        case Kind::Level:
            value = progress ? progress->Level() + 1 : 0;
            break;
        case Kind::Ingame:
            value = evolution ? evolution->IngameElements().LastClaimedElement() + 1 : 0;
            break;
        case Kind::Kills:
            value = stats ? stats->Stats().KilledEnemies() : 0;
            break;
        case Kind::Chapters:
            value = progress ? static_cast<int>(progress->Chapter()) + 1 : 0;
            break;
        case Kind::Gold:
            value = stats ? stats->Stats().GoldEarned() : 0;
            break;
        case Kind::Gems:
            value = stats ? stats->Stats().GemsEarned() : 0;
            break;
        case Kind::SpecialOps:
            value = 0;
            break;
        case Kind::SupplyCrates:
            value = stats ? stats->Stats().SupplyCratesOpened() : 0;
            break;
        case Kind::Challenges:
            value = stats ? stats->Maps()[static_cast<std::size_t>(MapType::Challenge)].Games() : 0;
            break;
    }
    return std::clamp(value, 0, Required(requirement));
}

float SOGalacticPinata::Percent(R requirement) const {
    return static_cast<float>(Progress(requirement)) / static_cast<float>(Required(requirement));
}

void SOGalacticPinata::QA_RemoveDays(int days) {
    if (unlockDate != DateTime::MaxValue()) unlockDate = MovedBack(unlockDate, days);
}

void SOGalacticPinata::Describe(Schema<SOGalacticPinata>& schema) {
    schema.FieldAs<DocumentDate>("UnlockDate", &SOGalacticPinata::unlockDate)
        .Field("Medals", &SOGalacticPinata::medals)
        .FieldAs<FreshArray<bool, ChestCount>>("Chests", &SOGalacticPinata::chests)
        .FieldAs<StoredClaimLists>("Claimed", &SOGalacticPinata::claimed)
        .FieldAs<FreshArray<bool, Days>>("DaysSignin", &SOGalacticPinata::daysSignin)
        .Wiring("progress", &SOGalacticPinata::progress)
        .Wiring("evolution", &SOGalacticPinata::evolution)
        .Wiring("stats", &SOGalacticPinata::stats);
}

}  // namespace Brackenspire::Data::User
