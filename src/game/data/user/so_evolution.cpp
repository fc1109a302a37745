/*
 * Stores the permanent upgrades claimed on two tracks: ingame elements, whose points add up, and
 * passive abilities, which each set a fixed value. Both Claim methods apply the effect, then move
 * lastClaimedElement, and raise OnClaimed last, so listeners see the finished state. Get reads a
 * single effect back as a float. An enum value that a switch does not handle ends in
 * std::logic_error. SOEvolution resets and describes the two tracks together.
 */
#include "game/data/user/so_evolution.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Brackenspire::Data::Evolution {

// Claim further down applies only Type and Points; Price and Level just travel with the element to
// the listeners of OnClaimed.
void EvolutionIngameElementData::Describe(Schema<EvolutionIngameElementData>& schema) {
    schema.Field("Type", &EvolutionIngameElementData::Type)
        .Field("Points", &EvolutionIngameElementData::Points)
        .Field("Level", &EvolutionIngameElementData::Level)
        .Field("Price", &EvolutionIngameElementData::Price);
}

}  // namespace Brackenspire::Data::Evolution

namespace Brackenspire::Data::User {

namespace {
// The constant exists for its initialiser, which runs the registration while static data is being
// set up.
const bool registered = RegisterClasses<SOEvolution>();

using Evolution::EvolutionElementType;
using Evolution::PasiveAbility;

// A template so that both enums can share it. Being noreturn, it lets the Get methods end in this
// call without a return value.
template <class E>
[[noreturn]] void NotImplemented(const char* type, const char* operation, E value) {
    throw std::logic_error(fmt::format("{}.{} not implements {} option", type, operation, NameOf(value)));
}
}  // namespace

// Adds one element to the running totals. Claiming the same element twice counts it twice, unlike
// the passives below.
void ClaimedIngameElementsUserData::Claim(const ElementData& data) {
    switch (data.Type) {
        case EvolutionElementType::Attack:
            damageBonus += data.Points;
            break;
        case EvolutionElementType::Life:
            // Life is kept in whole numbers and the cast cuts off the fraction of each element on
            // its own: two elements of 2.5 points add 4, not 5.
            lifeBonus += static_cast<int>(data.Points);
            break;
        case EvolutionElementType::BurguerLife:
            burguerLifeBonus += static_cast<int>(data.Points);
            break;
        case EvolutionElementType::BombDamage:
            // Points are added to the factor, not multiplied in: two elements of 0.1 raise it by
            // 0.2.
            bombDamageFactor += data.Points;
            break;
        default:
            // Throws before the counter moves and before the event, so a failed claim leaves
            // everything as it was.
            NotImplemented("ClaimedIngameElementsUserData", "Claim", data.Type);
    }
    // Counts one step per claim whatever the type, so elements have to be claimed in list order
    // for it to match their position.
    ++lastClaimedElement;
    OnClaimed(*this, data);
}

// Whole-number totals are widened to float so that all types share one return type.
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
    // Reached only by a value outside the four cases. Leaving out a default lets compilers warn
    // when a new enumerator has no case.
    NotImplemented("ClaimedIngameElementsUserData", "Get", type);
}

void ClaimedIngameElementsUserData::Describe(Schema<ClaimedIngameElementsUserData>& schema) {
    schema.Field("LastClaimedElement", &ClaimedIngameElementsUserData::lastClaimedElement)
        .Field("DamageBonus", &ClaimedIngameElementsUserData::damageBonus)
        .Field("LifeBonus", &ClaimedIngameElementsUserData::lifeBonus)
        .Field("BombDamageFactor", &ClaimedIngameElementsUserData::bombDamageFactor)
        .Field("BurguerLifeBonus", &ClaimedIngameElementsUserData::burguerLifeBonus);
}

// Switches one ability on by writing its fixed value. Since values are assigned and not added,
// claiming an ability again does not make it stronger.
void ClaimedPasiveElementsUserData::Claim(PasiveAbility ability) {
    using P = PasiveAbility;
    switch (ability) {
        case P::UpgradesBeforeGameStart:
            UpgradesBeforeGameStart = 1;
            break;
        case P::UpgradesAfterResurrection:
            UpgradesAfterResurrection = 1;
            break;
        case P::SpeedBonus:
            SpeedBonus = 1.0f;
            break;
        case P::BurguerFactor:
            // Factors have 1 as their neutral value, so 1.1 means a tenth more: food that heals 50
            // heals 55.
            BurguerFactor = 1.1f;
            break;
        case P::EndLevelEquipment:
            EndLevelEquipment = 3;
            break;
        case P::DarkVisionFactor:
            DarkVisionFactor = 1.3f;
            break;
        case P::AliensGiveFoodChance:
            // Chances are fractions of 1: 0.002 is one kill in 500 on average, and the gold chance
            // of 0.004 below is one in 250.
            AliensGiveFoodChance = 0.002f;
            break;
        case P::GodTimeBeforeDeath:
            GodTimeBeforeDeath = 2.0f;
            break;
        case P::AliensGiveGoldChance:
            AliensGiveGoldChance = 0.004f;
            break;
        case P::HealOnLevelUp:
            // A fifth of the maximum life, so 40 points at a maximum of 200.
            HealOnLevelUp = 0.2f;
            break;
        case P::WeaponsRatioFactor:
            WeaponsRatioFactor = 1.1f;
            break;
        case P::CriticPossibilityFactor:
            // Scales the existing chance instead of adding to it: 10 percent becomes 10.8 percent.
            CriticChanceFactor = 1.08f;
            break;
        case P::x10DamageChance:
            // On average one hit in 125.
            x10DamageChance = 0.008f;
            break;
        case P::EquipmentFactor:
            EquipmentFactor = 1.05f;
            break;
        case P::ProjectilSizeFactor:
            ProjectilSizeFactor = 1.05f;
            break;
        case P::ProjectilSpeedFactor:
            ProjectilSpeedFactor = 1.05f;
            break;
        case P::ItemsDamageFactor:
            ItemsDamageFactor = 1.05f;
            break;
        case P::ItemsCooldownFactor:
            // The one factor here below 1, because a shorter time between shots is the
            // improvement: 2 seconds become 1.9.
            ItemsCooldownFactor = 0.95f;
            break;
        case P::SpeedFactor:
            SpeedFactor = 1.1f;
            break;
        case P::ExpFactor:
            ExpFactor = 1.1f;
            break;
        case P::PrestigeWeapon:
            PrestigeWeaponPasive = true;
            break;
        case P::FreeResurrections:
            FreeResurrections = 2;
            break;
        default:
            // The throw keeps lastClaimedElement and the values unchanged for an ability without a
            // case.
            NotImplemented("ClaimedPasiveElementsUserData", "Claim", ability);
    }
    // The catalogue lists the passives in this order, so the number names
    // the next one to buy rather than counting purchases.
    lastClaimedElement = static_cast<int>(ability) - 1;
    OnClaimed(*this, ability);
}

// Mirrors the switch in Claim, so a new ability needs a case in both. An ability not yet claimed
// gives its neutral value, which is 1 for factors and 0 for bonuses, chances and counts.
float ClaimedPasiveElementsUserData::Get(PasiveAbility ability) const {
    using P = PasiveAbility;
    switch (ability) {
        case P::UpgradesBeforeGameStart:
            return static_cast<float>(UpgradesBeforeGameStart);
        case P::UpgradesAfterResurrection:
            return static_cast<float>(UpgradesAfterResurrection);
        case P::SpeedBonus:
            return SpeedBonus;
        case P::BurguerFactor:
            return BurguerFactor;
        case P::EndLevelEquipment:
            return static_cast<float>(EndLevelEquipment);
        case P::DarkVisionFactor:
            return DarkVisionFactor;
        case P::AliensGiveFoodChance:
            return AliensGiveFoodChance;
        case P::GodTimeBeforeDeath:
            return GodTimeBeforeDeath;
        case P::AliensGiveGoldChance:
            return AliensGiveGoldChance;
        case P::HealOnLevelUp:
            return HealOnLevelUp;
        case P::WeaponsRatioFactor:
            return WeaponsRatioFactor;
        case P::CriticPossibilityFactor:
            return CriticChanceFactor;
        case P::x10DamageChance:
            return x10DamageChance;
        case P::EquipmentFactor:
            return EquipmentFactor;
        case P::ProjectilSizeFactor:
            return ProjectilSizeFactor;
        case P::ProjectilSpeedFactor:
            return ProjectilSpeedFactor;
        case P::ItemsDamageFactor:
            return ItemsDamageFactor;
        case P::ItemsCooldownFactor:
            return ItemsCooldownFactor;
        case P::SpeedFactor:
            return SpeedFactor;
        case P::ExpFactor:
            return ExpFactor;
        case P::PrestigeWeapon:
            // The flag is reported as 1 or 0 to fit the shared float result.
            return PrestigeWeaponPasive ? 1.0f : 0.0f;
        case P::FreeResurrections:
            return static_cast<float>(FreeResurrections);
        default:
            NotImplemented("ClaimedPasiveElementsUserData", "Get", ability);
    }
}

void ClaimedPasiveElementsUserData::Describe(Schema<ClaimedPasiveElementsUserData>& schema) {
    using C = ClaimedPasiveElementsUserData;
    // The names given to the schema follow the members except for X10DamageChance, with a capital
    // X, and PrestigeWeapon, whose member is PrestigeWeaponPasive. A new passive value needs an
    // entry here as well as its cases in Claim and Get.
    schema.Field("LastClaimedElement", &C::lastClaimedElement)
        .Field("UpgradesBeforeGameStart", &C::UpgradesBeforeGameStart)
        .Field("UpgradesAfterResurrection", &C::UpgradesAfterResurrection)
        .Field("SpeedBonus", &C::SpeedBonus)
        .Field("BurguerFactor", &C::BurguerFactor)
        .Field("EndLevelEquipment", &C::EndLevelEquipment)
        .Field("DarkVisionFactor", &C::DarkVisionFactor)
        .Field("AliensGiveFoodChance", &C::AliensGiveFoodChance)
        .Field("GodTimeBeforeDeath", &C::GodTimeBeforeDeath)
        .Field("AliensGiveGoldChance", &C::AliensGiveGoldChance)
        .Field("HealOnLevelUp", &C::HealOnLevelUp)
        .Field("WeaponsRatioFactor", &C::WeaponsRatioFactor)
        .Field("CriticChanceFactor", &C::CriticChanceFactor)
        .Field("X10DamageChance", &C::x10DamageChance)
        .Field("EquipmentFactor", &C::EquipmentFactor)
        .Field("ProjectilSizeFactor", &C::ProjectilSizeFactor)
        .Field("ProjectilSpeedFactor", &C::ProjectilSpeedFactor)
        .Field("ItemsDamageFactor", &C::ItemsDamageFactor)
        .Field("ItemsCooldownFactor", &C::ItemsCooldownFactor)
        .Field("SpeedFactor", &C::SpeedFactor)
        .Field("ExpFactor", &C::ExpFactor)
        .Field("PrestigeWeapon", &C::PrestigeWeaponPasive)
        .Field("FreeResurrections", &C::FreeResurrections);
}

void SOEvolution::Reset() {
    ingameElements.Reset();
    pasiveElements.Reset();
}

// Claims what is left on both tracks through the normal Claim methods, so effects add up and
// OnClaimed fires for each step. Starting at Current() keeps elements already claimed from being
// added again.
void SOEvolution::QA_UnlockAll(const std::vector<Evolution::EvolutionIngameElementData>& elements, int passives) {
    for (int i = ingameElements.Current(); i < static_cast<int>(elements.size()); ++i)
        ingameElements.Claim(elements[static_cast<std::size_t>(i)]);
    // Abilities are numbered from 1 and the track from 0: index 0 claims ability 1, and Claim then
    // stores 0 as the last one claimed. A passives count beyond the handled abilities makes Claim
    // throw.
    for (int i = pasiveElements.Current(); i < passives; ++i) pasiveElements.Claim(static_cast<PasiveAbility>(i + 1));
}

void SOEvolution::Describe(Schema<SOEvolution>& schema) {
    schema.Field("IngameElements", &SOEvolution::ingameElements).Field("PasiveElements", &SOEvolution::pasiveElements);
}

}  // namespace Brackenspire::Data::User
