/*
 * Adds sets of benefits into one and answers which apply now. Get starts from an empty sum, adds
 * the permanent set, then whatever the monthly-card source returns, and stores nothing, so a
 * change in either shows on the next call.
 */
#include "game/data/user/offers/so_benefits.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOBenefits>();
}

// Numbers add and the flag is sticky: patrol gains of 10 and 15 give 25, and one set with ads
// removed is enough.
void Benefits::Add(const Benefits& other) {
    removeAds = removeAds || other.removeAds;
    maxEnergy += other.maxEnergy;
    quickAdPatrols += other.quickAdPatrols;
    quickEnergyPatrols += other.quickEnergyPatrols;
    patrolGains += other.patrolGains;
}

Benefits Benefits::Combine(std::initializer_list<Benefits> sets) {
    Benefits sum;
    for (const Benefits& set : sets) sum.Add(set);
    return sum;
}

Benefits Benefits::Combine(const std::vector<Benefits>& sets) {
    Benefits sum;
    for (const Benefits& set : sets) sum.Add(set);
    return sum;
}

void Benefits::Describe(Schema<Benefits>& schema) {
    schema.Field("RemoveAds", &Benefits::removeAds)
        .Field("MaxEnergy", &Benefits::maxEnergy)
        .Field("QuickAdPatrols", &Benefits::quickAdPatrols)
        .Field("QuickEnergyPatrols", &Benefits::quickEnergyPatrols)
        .Field("PatrolGains", &Benefits::patrolGains);
}

Benefits SOBenefits::Get() const {
    Benefits sum;
    sum.Add(benefits);
    sum.Add(GetMonthlyCardsBenefits());
    return sum;
}

Benefits SOBenefits::GetMonthlyCardsBenefits() const {
    // Until SetMonthlyCards supplies a source, the cards contribute an empty set.
    return monthlyCards ? Benefits::Combine(monthlyCards()) : Benefits();
}

void SOBenefits::Load() {
    Unsuscribe();
    Suscribe();
}

void SOBenefits::Describe(Schema<SOBenefits>& schema) { schema.Field("benefits", &SOBenefits::benefits); }

}  // namespace Brackenspire::Data::User
