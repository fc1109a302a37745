#pragma once

// The words of the data layer, the run and the shop that the interface
// speaks everywhere, named once for the whole interface namespace: a
// screen's source includes this in place of its own row of
// using-declarations. Only names are brought in; a source still includes the
// definitions it uses.

#include "game/ui/kit/forward.h"

namespace Brackenspire {
enum class Feature : int;
enum class WeaponType : int;
}  // namespace Brackenspire

namespace Brackenspire::Data {
enum class BodyPart : int;
enum class ClaimedState : int;
enum class CurrencyType : int;
enum class GameMode : int;
enum class MapType : int;
enum class Rarity : int;
}  // namespace Brackenspire::Data

namespace Drovenix::Gameplay {
class BeaconZone;
class DropZone;
class GameTime;
}  // namespace Drovenix::Gameplay

namespace Drovenix::UI {
using Brackenspire::Feature;
using Brackenspire::WeaponType;
using Brackenspire::Data::BodyPart;
using Brackenspire::Data::ClaimedState;
using Brackenspire::Data::Currency;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::GameMode;
using Brackenspire::Data::MapType;
using Brackenspire::Data::Product;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::SOText;
using Brackenspire::Data::Evolution::EvolutionPasiveElementData;
using Brackenspire::Data::Items::RarityData;
using Brackenspire::Data::Items::SOEquipment;
using Brackenspire::Data::Items::SOGear;
using Brackenspire::Data::Items::SOWeapon;
using Brackenspire::Data::User::EquipmentUserData;
using Brackenspire::Data::User::SODailyChallenges;
using Brackenspire::Data::User::SODailyRewards;
using Brackenspire::Data::User::SOGemsBank;
using Brackenspire::Data::User::SOLevelChests;
using Brackenspire::Data::User::SOMissions;
using Brackenspire::Data::User::SORookieGifts;
using Brackenspire::Data::User::WeaponUserData;
using Brackenspire::Data::User::WildcardUserData;
using Data::SOSystemData;
using Gameplay::BeaconZone;
using Gameplay::DropZone;
using Gameplay::GameManager;
using Gameplay::GameTime;
using Gameplay::SOGameplayModifier;
using Gameplay::SOModifiersCollection;
using Services::Ads::AdReward;
}  // namespace Drovenix::UI
