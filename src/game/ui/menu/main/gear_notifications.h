#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/user/so_progress.h"
#include "game/ui/kit/forward.h"

namespace Brackenspire::Vantorel::Shop::Products {
class SOCrateProducts;
class SODailyProducts;
class SOGoldProducts;
}  // namespace Brackenspire::Vantorel::Shop::Products

namespace Drovenix::UI {

/// The equipment tab's dot: on while a worn piece can be levelled up or the
/// forge can merge something. Upgrades are judged, as ever, by the weapon
/// parts held and by strictly more gold and parts than the next level asks.
class EquipmentNotification final : public Component {
public:
    void CheckChanges();
    void CheckUpgrades();
    void CheckMerges();
    /// Whether a worn piece can be levelled up; whether anything owned can be merged.
    bool UpgradeFound() const { return upgradeFound; }
    bool MergeFound() const { return mergeFound; }

    static void Describe(Schema<EquipmentNotification>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetDot();

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Brackenspire::Data::Items::SOWeapons* weaponsLibrary = nullptr;
    Brackenspire::Data::Items::SOEquipments* equipmentLibrary = nullptr;
    Brackenspire::UI::SOForgeRecipes* recipes = nullptr;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Ref<SceneObject> notificationDot;
    Subscriptions listening;
    bool cancelled = false;
    bool upgradeFound = false;
    bool mergeFound = false;
};

/// The evolution tab's dot: on while the next element of either track can be
/// bought with what the player holds at their user level.
class EvolutionNotification final : public Component {
public:
    void Check();
    static void Describe(Schema<EvolutionNotification>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Brackenspire::Data::Evolution::SOEvolution* evolutionData = nullptr;
    Ref<SceneObject> notificationDot;
    Ref<MenuBottomButton> bottomButton;
    Subscriptions listening;
};

/// The forge button's dot: the equipment badge's last merge check.
class ForgeNotification final : public Component {
public:
    static void Describe(Schema<ForgeNotification>& schema);

private:
    void OnEnable() override;
    Ref<SceneObject> notificationDot;
};

/// The shop tab's dot: on, once the shop is open, while the timed deal of the
/// day, a crate or the gold offer can be had without gems.
class ShopNotification final : public Component {
public:
    void CheckDaylies();
    void CheckCrates();
    void CheckGold();
    bool HasDaylies() const { return hasDaylies; }
    bool HasCrates() const { return hasCrates; }
    bool HasGold() const { return hasGold; }

    static void Describe(Schema<ShopNotification>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetDot();
    void HandleFeatureUnlocked(Brackenspire::Feature feature);

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> notificationDot;
    /// The offer lists and the slots that the dot watches.
    Brackenspire::Vantorel::Shop::Products::SODailyProducts* daily = nullptr;
    int dailySlot = 0;
    Brackenspire::Vantorel::Shop::Products::SOCrateProducts* crates = nullptr;
    Brackenspire::Vantorel::Shop::Products::SOGoldProducts* gold = nullptr;
    int goldSlot = 0;
    bool hasDaylies = false;
    bool hasCrates = false;
    bool hasGold = false;
    Subscriptions listening;
};

/// The boss chests button: a dot with the number of chests ready to open.
class ChestsButtonNotificationCounter final : public Component {
public:
    void Check();
    /// Opens the chests' screen; bound to the button.
    void OpenChests();
    static void Describe(Schema<ChestsButtonNotificationCounter>& schema);

private:
    void Start() override;
    void OnEnable() override;

    Brackenspire::Data::User::SOLevelChests* levelChests = nullptr;
    Ref<SceneObject> notification;
    Ref<eng::Text> counter;
    std::string buttonEventMessage;
    Subscription claimed;
};

}  // namespace Drovenix::UI
