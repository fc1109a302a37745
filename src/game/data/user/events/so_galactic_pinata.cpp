#include "game/data/user/events/so_galactic_pinata.h"

#include <algorithm>

#include "game/common/online_date_time.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/stats/so_gameplay_stats.h"

namespace Brackenspire::Data::User {

namespace {
const auto registered = RegisterClass<SOGalacticPinata>("SOGalacticPinata");
using Drovenix::OnlineDateTime;
using G = EventGoal;

/// One rule per requirement, in the order of the values.
const std::vector<EventRule>& Rules() {
    static const std::vector<EventRule> rules = EventRules({
        {G::Signin, {1, 2, 3, 4, 5, 6, 7}},
        {G::Level, {21, 22, 24, 26, 28, 30, 32}},
        {G::Ingame, {63, 66, 72, 78, 84, 90, 96}},
        {G::Kills,
         {20000, 40000, 60000, 80000, 100000, 120000, 160000, 200000, 250000, 300000, 350000, 400000, 500000, 600000}},
        {G::Chapters, {11, 12, 13, 14, 15}},
        {G::Gold,
         {40000, 80000, 120000, 160000, 200000, 250000, 300000, 400000, 600000, 800000, 1000000, 1200000, 1500000}},
        {G::Gems, {200, 500, 800, 1000, 1200, 1500, 1800, 2000, 2100, 2500, 3000, 5000, 8000, 10000, 15000}},
        {G::SpecialOps, {5, 10, 15, 21, 28, 35, 45, 50}},
        {G::SupplyCrates, {1, 3, 5, 10, 20, 30, 40, 50, 60, 80}},
        {G::Challenges, {2, 4, 6, 8, 10, 12, 14, 16}},
    });
    return rules;
}
}  // namespace

void SOGalacticPinata::Reset() { ResetDays(); }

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

void SOGalacticPinata::CheckToday() {
    if (Active()) MarkSignin();
}

void SOGalacticPinata::OnFeatureUnlocked(Feature feature) {
    if (feature != Feature::GalacticPinata) return;
    Unsuscribe();
    Unlock();
    CheckToday();
}

bool SOGalacticPinata::Active() const {
    return progress && progress->IsUnlocked(Feature::GalacticPinata) && Started() &&
           UnlockDate() <= OnlineDateTime::Now() && Day() < Days + 1;
}

bool SOGalacticPinata::CanBeClaimed(GalacticPinataRequirements requirement) const {
    const EventRule* rule = RuleOf(Rules(), requirement);
    if (!rule) return false;
    switch (rule->goal) {
        case G::Signin:
            return SignedIn(rule->n);
        case G::SpecialOps:
            return false;
        default:
            return Progress(requirement) >= rule->n;
    }
}

int SOGalacticPinata::Required(GalacticPinataRequirements requirement) const {
    const EventRule* rule = RuleOf(Rules(), requirement);
    return !rule || rule->goal == G::Signin ? 1 : rule->n;
}

int SOGalacticPinata::Progress(GalacticPinataRequirements requirement) const {
    const EventRule* rule = RuleOf(Rules(), requirement);
    if (!rule) return 0;
    const int value = rule->goal == G::Signin ? (CanBeClaimed(requirement) ? 1 : 0)
                                              : CareerCount(rule->goal, progress, evolution, stats);
    return std::clamp(value, 0, Required(requirement));
}

void SOGalacticPinata::Describe(Schema<SOGalacticPinata>& schema) {
    schema.Base<SevenDayEvent<GalacticPinata, 11>>()
        .Wiring("progress", &SOGalacticPinata::progress)
        .Wiring("evolution", &SOGalacticPinata::evolution)
        .Wiring("stats", &SOGalacticPinata::stats);
}

}  // namespace Brackenspire::Data::User
