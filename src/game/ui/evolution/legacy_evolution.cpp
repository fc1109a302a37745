/*
 * Fills catalogue entries through schemas and turns a LegacyPasive value into either a list
 * position or a change on a user record. The two uses are independent: GetPasive is static and
 * reads no catalogue entry, so levels, prices and saving are left to its caller.
 */
#include "game/ui/evolution/legacy_evolution.h"

namespace Drovenix::UI {

namespace {
// The registered name is spelled out and differs from the C++ class name, so renaming the class
// does not change it.
const auto registered = RegisterClass<SOEvolution>("LegacySOEvolution");
}

void EvolutionIngameElementData::Describe(Schema<EvolutionIngameElementData>& schema) {
    schema.Field("Type", &EvolutionIngameElementData::Type)
        .Field("Points", &EvolutionIngameElementData::Points)
        .Field("Level", &EvolutionIngameElementData::Level)
        .Field("Currency", &EvolutionIngameElementData::Currency)
        .Field("Price", &EvolutionIngameElementData::Price);
}

void EvolutionPasiveElementData::Describe(Schema<EvolutionPasiveElementData>& schema) {
    schema.Field("Level", &EvolutionPasiveElementData::Level)
        .Field("Pasive", &EvolutionPasiveElementData::Pasive)
        .Field("Price", &EvolutionPasiveElementData::Price)
        .Field("Icon", &EvolutionPasiveElementData::Icon)
        .Field("Title", &EvolutionPasiveElementData::Title)
        .Field("Bonus", &EvolutionPasiveElementData::Bonus)
        .Field("Description", &EvolutionPasiveElementData::Description);
}

// Cases assign and do not add, so applying an ability twice leaves the same record as applying it
// once: ExpFactor stays 1.1 and does not become 1.21. Whatever the field held before is
// overwritten, even a higher value. There is no default branch, so a number outside the enum
// changes nothing, just like None.
void EvolutionPasiveElementData::GetPasive(Drovenix::Data::SOUserData& user, LegacyPasive ability) {
    using P = LegacyPasive;
    switch (ability) {
        case P::UpgradesBeforeGameStart:
            user.UpgradesBeforeGameStart = 1;
            break;
        case P::UpgradesAfterResurrection:
            user.UpgradesAfterResurrection = 1;
            break;
        case P::SpeedBonus:
            user.SpeedBonus = 1;
            break;
        case P::BurguerFactor:
            user.BurguerFactor = 1.1f;
            break;
        case P::EndLevelEquipment:
            user.EndLevelEquipment = 3;
            break;
        case P::DarkVisionFactor:
            user.DarkVisionFactor = 1.3f;
            break;
        case P::AliensGiveFoodChance:
            user.AliensGiveFoodChance = 0.03f;
            break;
        case P::GodTimeBeforeDeath:
            user.GodTimeBeforeDeath = 2;
            break;
        case P::AliensGiveGoldChance:
            user.AliensGiveGoldChance = 0.05f;
            break;
        case P::HealOnLevelUp:
            user.HealOnLevelUp = 0.2f;
            break;
        case P::WeaponsRatioFactor:
            user.WeaponsRatioFactor = 1.1f;
            break;
        case P::CriticPossibilityFactor:
            // The enumerator and the field have different names here: CriticPossibilityFactor
            // lands in CriticChanceFactor.
            user.CriticChanceFactor = 1.08f;
            break;
        case P::x10DamageChance:
            user.x10DamageChance = 0.008f;
            break;
        case P::EquipmentFactor:
            user.EquipmentFactor = 1.05f;
            break;
        case P::ProjectilSizeFactor:
            user.ProjectilSizeFactor = 1.05f;
            break;
        case P::ProjectilSpeedFactor:
            user.ProjectilSpeedFactor = 1.05f;
            break;
        case P::ItemsDamageFactor:
            user.ItemsDamageFactor = 1.05f;
            break;
        case P::ItemsCooldownFactor:
            // The one factor in this switch that is below 1.
            user.ItemsCooldownFactor = 0.95f;
            break;
        case P::SpeedFactor:
            user.SpeedFactor = 1.1f;
            break;
        case P::ExpFactor:
            user.ExpFactor = 1.1f;
            break;
        case P::PrestigeWeapon:
            user.PrestigeWeaponPasive = true;
            break;
        case P::FreeResurrections:
            user.FreeResurrections = 2;
            break;
        case P::None:
            break;
    }
}

// Scans in list order, so a later duplicate of an ability is not reached. The result is a position
// in Pasives and holds only until that vector changes. Test for -1 before indexing with it.
int SOEvolution::GetPasiveIndex(LegacyPasive ability) const {
    for (std::size_t i = 0; i < Pasives.size(); ++i)
        if (Pasives[i].Pasive == ability) return static_cast<int>(i);
    return -1;
}

void SOEvolution::Describe(Schema<SOEvolution>& schema) {
    schema.Base<Brackenspire::Vantorel::VantorelScriptableObject>()
        .Field("IngameElements", &SOEvolution::IngameElements)
        .Field("Pasives", &SOEvolution::Pasives);
}

}  // namespace Drovenix::UI
