#pragma once

// The data assets that screens and gauges are handed in their layouts, by
// name only: the texts and tables, the shop's sales, the gear catalogues,
// the player's stored data, the run's tables, controller, sheet (and the
// terms it lays on a stat) and snapshot, and the ad placements.

namespace Brackenspire::Data {
class SOText;
class SORarities;
class SOLibrary;
class SOCurrencies;
class SOSales;
class SOPurchases;
}  // namespace Brackenspire::Data

namespace Brackenspire::Data::Items {
class SOBodyPart;
class SOBodyParts;
class SOEquipment;
class SOEquipments;
class SOGear;
class SOWeapon;
class SOWeapons;
class SOWildcard;
class SOWildcards;
}  // namespace Brackenspire::Data::Items

namespace Brackenspire::Data::User {
class SOUserData;
class SOInventory;
class SOProgress;
class SOSettings;
class SOWallet;
class SOEnergy;
class SOBenefits;
}  // namespace Brackenspire::Data::User

namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}

namespace Brackenspire::Data::Evolution {
class SOEvolution;
}

namespace Brackenspire::Vantorel {
class SOVantorelPlayer;
class SOVantorelPurchaseManager;
}  // namespace Brackenspire::Vantorel

namespace Drovenix::Data {
class SOSystemData;
}

namespace Drovenix::Gameplay {
class GameManager;
class GameplayStats;
class SOIngameGears;
class SOLevelsData;
class SORecipes;
class SOResumeGameplayData;
struct StatTerms;
}  // namespace Drovenix::Gameplay

namespace Drovenix::Services::Ads {
class SORewardedAd;
struct AdReward;
struct AdError;
}  // namespace Drovenix::Services::Ads
