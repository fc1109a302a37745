#pragma once

// The names the menu screens point at without needing their definitions:
// engine widgets, content tables, the player's records, the back-end and
// the services a screen talks to. A screen's header includes this in place
// of declaring them again; its source includes what it uses. The
// interface widgets and the common data assets come from the shared lists.

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"

namespace eng {
class AudioSource;
}  // namespace eng

namespace Brackenspire::Data {
class Currency;
class Product;
class SODailyChallengeModifiers;
}  // namespace Brackenspire::Data

namespace Brackenspire::Data::Evolution {
struct EvolutionIngameElementData;
struct EvolutionPasiveElementData;
}  // namespace Brackenspire::Data::Evolution

namespace Brackenspire::Data::Items {
struct RarityData;
}  // namespace Brackenspire::Data::Items

namespace Brackenspire::Data::Survivors {
class SOSurvivor;
class SOSurvivors;
}  // namespace Brackenspire::Data::Survivors

namespace Brackenspire::Data::User {
class ChallengeUserData;
class EquipmentUserData;
class SODailyChallenges;
class SODailyRewards;
class SOGemsBank;
class SOLevelChests;
class SOMissions;
class SORookieGifts;
class SOStarterPack;
class SOWeaponOffer;
class WeaponUserData;
class WildcardUserData;
}  // namespace Brackenspire::Data::User

namespace Brackenspire::Pasives {
class SOGearPasives;
}  // namespace Brackenspire::Pasives

namespace Brackenspire::UI {
class SOForgeRecipes;
}  // namespace Brackenspire::UI

namespace Drovenix::Gameplay {
class SOGameplayModifier;
class SOModifiersCollection;
}  // namespace Drovenix::Gameplay

namespace Drovenix::Services::Analytics {
class AnalyticsButtonUsedEvent;
}  // namespace Drovenix::Services::Analytics

namespace Drovenix::UI {
class EquipmentItem;
class EquipmentItemPopup;
class EquipmentMenuController;
class EvolutionController;
class EvolutionIngameElement;
class EvolutionPasiveElement;
class GemsBankPopup;
class ItemAutoView;
class ItemView;
class MainMenuNavigationButtons;
class MenuBottomButton;
class UIAlert;
}  // namespace Drovenix::UI
