#include "game/data/user/so_evolution.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Brackenspire::Data::Evolution {

void EvolutionIngameElementData::Describe(Schema<EvolutionIngameElementData>& schema) {
    schema.Field("Type", &EvolutionIngameElementData::Type)
        .Field("Points", &EvolutionIngameElementData::Points)
        .Field("Level", &EvolutionIngameElementData::Level)
        .Field("Price", &EvolutionIngameElementData::Price);
}

}  // namespace Brackenspire::Data::Evolution

namespace Brackenspire::Data::User {

namespace {
const auto registered = RegisterClass<SOEvolution>("SOEvolution");

using Evolution::EvolutionElementType;
using Evolution::PasiveAbility;

template <class E>
[[noreturn]] void NotImplemented(const char* type, const char* operation, E value) {
    throw std::logic_error(fmt::format("{}.{} not implements {} option", type, operation, NameOf(value)));
}
}  // namespace

void ClaimedIngameElementsUserData::Claim(const ElementData& data) {
    switch (data.Type) {
        case EvolutionElementType::Attack:
            damageBonus += data.Points;
            break;
        case EvolutionElementType::Life:
            lifeBonus += static_cast<int>(data.Points);
            break;
        case EvolutionElementType::BurguerLife:
            burguerLifeBonus += static_cast<int>(data.Points);
            break;
        case EvolutionElementType::BombDamage:
            bombDamageFactor += data.Points;
            break;
        default:
            NotImplemented("ClaimedIngameElementsUserData", "Claim", data.Type);
    }
    ++lastClaimedElement;
    OnClaimed(*this, data);
}

float ClaimedIngameElementsUserData::Get(EvolutionElementType type) const {
    switch (type) {
        case EvolutionElementType::Attack:
            return damageBonus;
        case EvolutionElementType::Life:
            return static_cast<float>(lifeBonus);
        case EvolutionElementType::BurguerLife:
            return static_cast<float>(burguerLifeBonus);
        case EvolutionElementType::BombDamage:
            return bombDamageFactor;
    }
    NotImplemented("ClaimedIngameElementsUserData", "Get", type);
}

void ClaimedIngameElementsUserData::Describe(Schema<ClaimedIngameElementsUserData>& schema) {
    schema.Field("LastClaimedElement", &ClaimedIngameElementsUserData::lastClaimedElement)
        .Field("DamageBonus", &ClaimedIngameElementsUserData::damageBonus)
        .Field("LifeBonus", &ClaimedIngameElementsUserData::lifeBonus)
        .Field("BombDamageFactor", &ClaimedIngameElementsUserData::bombDamageFactor)
        .Field("BurguerLifeBonus", &ClaimedIngameElementsUserData::burguerLifeBonus);
}

void ClaimedPasiveElementsUserData::Claim(PasiveAbility ability) {
    using P = PasiveAbility;
    auto set = [](auto& member, auto value) { member = value; };
    switch (ability) {
        case P::UpgradesBeforeGameStart:
            set(upgradesBeforeGameStart, 1);
            break;
        case P::UpgradesAfterResurrection:
            set(upgradesAfterResurrection, 1);
            break;
        case P::SpeedBonus:
            set(speedBonus, 1.0f);
            break;
        case P::BurguerFactor:
            set(burguerFactor, 1.1f);
            break;
        case P::EndLevelEquipment:
            set(endLevelEquipment, 3);
            break;
        case P::DarkVisionFactor:
            set(darkVisionFactor, 1.3f);
            break;
        case P::AliensGiveFoodChance:
            set(aliensGiveFoodChance, 0.002f);
            break;
        case P::GodTimeBeforeDeath:
            set(godTimeBeforeDeath, 2.0f);
            break;
        case P::AliensGiveGoldChance:
            set(aliensGiveGoldChance, 0.004f);
            break;
        case P::HealOnLevelUp:
            set(healOnLevelUp, 0.2f);
            break;
        case P::WeaponsRatioFactor:
            set(weaponsRatioFactor, 1.1f);
            break;
        case P::CriticPossibilityFactor:
            set(criticChanceFactor, 1.08f);
            break;
        case P::x10DamageChance:
            set(x10DamageChance, 0.008f);
            break;
        case P::EquipmentFactor:
            set(equipmentFactor, 1.05f);
            break;
        case P::ProjectilSizeFactor:
            set(projectilSizeFactor, 1.05f);
            break;
        case P::ProjectilSpeedFactor:
            set(projectilSpeedFactor, 1.05f);
            break;
        case P::ItemsDamageFactor:
            set(itemsDamageFactor, 1.05f);
            break;
        case P::ItemsCooldownFactor:
            set(itemsCooldownFactor, 0.95f);
            break;
        case P::SpeedFactor:
            set(speedFactor, 1.1f);
            break;
        case P::ExpFactor:
            set(expFactor, 1.1f);
            break;
        case P::PrestigeWeapon:
            set(prestigeWeapon, true);
            break;
        case P::FreeResurrections:
            set(freeResurrections, 2);
            break;
        default:
            NotImplemented("ClaimedPasiveElementsUserData", "Claim", ability);
    }
    // The catalogue lists the passives in this order, so the number names
    // the next one to buy rather than counting purchases.
    lastClaimedElement = static_cast<int>(ability) - 1;
    OnClaimed(*this, ability);
}

float ClaimedPasiveElementsUserData::Get(PasiveAbility ability) const {
    using P = PasiveAbility;
    switch (ability) {
        case P::UpgradesBeforeGameStart:
            return static_cast<float>(upgradesBeforeGameStart);
        case P::UpgradesAfterResurrection:
            return static_cast<float>(upgradesAfterResurrection);
        case P::SpeedBonus:
            return speedBonus;
        case P::BurguerFactor:
            return burguerFactor;
        case P::EndLevelEquipment:
            return static_cast<float>(endLevelEquipment);
        case P::DarkVisionFactor:
            return darkVisionFactor;
        case P::AliensGiveFoodChance:
            return aliensGiveFoodChance;
        case P::GodTimeBeforeDeath:
            return godTimeBeforeDeath;
        case P::AliensGiveGoldChance:
            return aliensGiveGoldChance;
        case P::HealOnLevelUp:
            return healOnLevelUp;
        case P::WeaponsRatioFactor:
            return weaponsRatioFactor;
        case P::CriticPossibilityFactor:
            return criticChanceFactor;
        case P::x10DamageChance:
            return x10DamageChance;
        case P::EquipmentFactor:
            return equipmentFactor;
        case P::ProjectilSizeFactor:
            return projectilSizeFactor;
        case P::ProjectilSpeedFactor:
            return projectilSpeedFactor;
        case P::ItemsDamageFactor:
            return itemsDamageFactor;
        case P::ItemsCooldownFactor:
            return itemsCooldownFactor;
        case P::SpeedFactor:
            return speedFactor;
        case P::ExpFactor:
            return expFactor;
        case P::PrestigeWeapon:
            return prestigeWeapon ? 1.0f : 0.0f;
        case P::FreeResurrections:
            return static_cast<float>(freeResurrections);
        default:
            NotImplemented("ClaimedPasiveElementsUserData", "Get", ability);
    }
}

void ClaimedPasiveElementsUserData::Describe(Schema<ClaimedPasiveElementsUserData>& schema) {
    using C = ClaimedPasiveElementsUserData;
    schema.Field("LastClaimedElement", &C::lastClaimedElement)
        .Field("UpgradesBeforeGameStart", &C::upgradesBeforeGameStart)
        .Field("UpgradesAfterResurrection", &C::upgradesAfterResurrection)
        .Field("SpeedBonus", &C::speedBonus)
        .Field("BurguerFactor", &C::burguerFactor)
        .Field("EndLevelEquipment", &C::endLevelEquipment)
        .Field("DarkVisionFactor", &C::darkVisionFactor)
        .Field("AliensGiveFoodChance", &C::aliensGiveFoodChance)
        .Field("GodTimeBeforeDeath", &C::godTimeBeforeDeath)
        .Field("AliensGiveGoldChance", &C::aliensGiveGoldChance)
        .Field("HealOnLevelUp", &C::healOnLevelUp)
        .Field("WeaponsRatioFactor", &C::weaponsRatioFactor)
        .Field("CriticChanceFactor", &C::criticChanceFactor)
        .Field("X10DamageChance", &C::x10DamageChance)
        .Field("EquipmentFactor", &C::equipmentFactor)
        .Field("ProjectilSizeFactor", &C::projectilSizeFactor)
        .Field("ProjectilSpeedFactor", &C::projectilSpeedFactor)
        .Field("ItemsDamageFactor", &C::itemsDamageFactor)
        .Field("ItemsCooldownFactor", &C::itemsCooldownFactor)
        .Field("SpeedFactor", &C::speedFactor)
        .Field("ExpFactor", &C::expFactor)
        .Field("PrestigeWeapon", &C::prestigeWeapon)
        .Field("FreeResurrections", &C::freeResurrections);
}

void SOEvolution::Reset() {
    ingameElements.Reset();
    pasiveElements.Reset();
}

void SOEvolution::QA_UnlockAll(const std::vector<Evolution::EvolutionIngameElementData>& elements, int passives) {
    for (int i = ingameElements.Current(); i < static_cast<int>(elements.size()); ++i)
        ingameElements.Claim(elements[static_cast<std::size_t>(i)]);
    for (int i = pasiveElements.Current(); i < passives; ++i) pasiveElements.Claim(static_cast<PasiveAbility>(i + 1));
}

void SOEvolution::Describe(Schema<SOEvolution>& schema) {
    schema.Field("IngameElements", &SOEvolution::ingameElements).Field("PasiveElements", &SOEvolution::pasiveElements);
}

}  // namespace Brackenspire::Data::User
