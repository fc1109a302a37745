/*
 * Runs the pinata event on top of SevenDayEvent, judging its goals from sign-in days and career
 * totals alone. Load either starts the event or waits for the feature to unlock; both paths call
 * Unlock before CheckToday, because Active needs a first day. CanBeClaimed, Required and Progress
 * all go through the rule of the requirement, and without a goal table nothing can be claimed.
 */
#include "game/data/user/events/so_galactic_pinata.h"

#include <algorithm>

#include "game/common/online_date_time.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/stats/so_gameplay_stats.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOGalacticPinata>();
const auto registeredGoals = RegisterClass<SOGalacticPinataGoals>("SOGalacticPinataGoals");
using Drovenix::OnlineDateTime;
using G = EventGoal;

}  // namespace

std::string EventRuleProblem(GalacticPinataRequirements, const EventRule& rule) {
    switch (rule.goal) {
        case G::Item:
        case G::EpicX2:
        case G::Set:
        case G::LevelItem:
        case G::LevelSet:
            return "the pinata latches no equipped gear";
        default:
            return {};
    }
}

void SOGalacticPinata::Reset() { ResetDays(); }

void SOGalacticPinata::Load() {
    // Drops earlier subscriptions so that loading again does not listen twice.
    Unsuscribe();
    if (progress && progress->IsUnlocked(Feature::GalacticPinata)) {
        Unlock();
        CheckToday();
        return;
    }
    Suscribe();
}

void SOGalacticPinata::Suscribe() {
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &SOGalacticPinata::OnFeatureUnlocked);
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
    // MarkSignin indexes seven slots by Day() - 1, so this must hold to days 1 to 7; day 8 would
    // land past the end.
    return progress && progress->IsUnlocked(Feature::GalacticPinata) && Started() &&
           UnlockDate() <= OnlineDateTime::Now() && Day() < Days + 1;
}

bool SOGalacticPinata::CanBeClaimed(GalacticPinataRequirements requirement) const {
    const EventRule* rule = Rule(requirement);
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
    const EventRule* rule = Rule(requirement);
    // The fallback of 1 keeps Percent from dividing by zero when there is no rule.
    return !rule || rule->goal == G::Signin ? 1 : rule->n;
}

int SOGalacticPinata::Progress(GalacticPinataRequirements requirement) const {
    const EventRule* rule = Rule(requirement);
    if (!rule) return 0;
    // CanBeClaimed answers sign-in goals without calling Progress, so the two do not recurse.
    const int value = rule->goal == G::Signin ? (CanBeClaimed(requirement) ? 1 : 0) : CareerProgress(rule->goal);
    return std::clamp(value, 0, Required(requirement));
}

void SOGalacticPinata::Describe(Schema<SOGalacticPinata>& schema) { schema.Base<SevenDayEvent<GalacticPinata, 11>>(); }

}  // namespace Brackenspire::Data::User
