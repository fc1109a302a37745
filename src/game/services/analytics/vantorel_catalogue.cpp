// What each game event becomes on the back-end channel: its record's name,
// its payload and when it is made.

#include "engine/storage/device_store.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/so_login_manager.h"
#include "game/backend/so_vantorel_download_manager.h"
#include "game/backend/so_vantorel_player.h"
#include "game/backend/so_vantorel_player_manager.h"
#include "game/characters/mech_controller.h"
#include "game/common/app_state.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/camera_zoom.h"
#include "game/items/item.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_analytics.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/services/analytics/so_vantorel_analytics_service.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/backpack.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/events/challenges/challenge_cards.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/events/login/rewards_controller.h"
#include "game/ui/events/missions/mission_chest.h"
#include "game/ui/events/missions/mission_slot.h"
#include "game/ui/events/patrol/patrol_controller.h"
#include "game/ui/evolution/evolution_elements.h"
#include "game/ui/evolution/level_chests_menu.h"
#include "game/ui/kit/analytics_events.h"
#include "game/ui/menu/main/tutorial_manager.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/ui/run/popups/end_game_popup.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "game/ui/run/tutorials/chapter_cero_tutorial.h"
#include "game/ui/shop/offers/discount_lab.h"
#include "platform/device_services.h"

namespace Drovenix::Services::Analytics {

namespace {

using Brackenspire::Chapters;
using Brackenspire::Auth::Identity;
using Brackenspire::Data::BodyPart;
using Brackenspire::Data::EndGameData;
using Brackenspire::Data::Map;
using Brackenspire::Data::MapType;
using Gameplay::GameManager;

const std::string& DeviceId() { return Platform::DeviceServices::DeviceId(); }

bool OnTutorialMap() { return Gameplay::Run::OnMap(MapType::Tutorial); }

/// "gameTime" and "realTime" of the run under way.
Payload RunTimes() {
    return Payload()
        .Add("gameTime", Gameplay::Run::ElapsedGameTime())
        .Add("realTime", Gameplay::Run::ElapsedRealTime());
}

// Chapter values count from 0 and the records from 1: value 0 goes out as 1, value 4 as 5.
int ChapterNumber(Chapters chapter) { return static_cast<int>(chapter) + 1; }

/// "type", "chapter" and "chapterNumber" of a map.
Payload MapMembers(const Map& map) {
    return Payload().Add("type", map.type).Add("chapter", map.chapter).Add("chapterNumber", ChapterNumber(map.chapter));
}

// Shared by sign-in and registration, for success and failure alike. The error is a pointer so
// that one function serves both outcomes; callers pass the address of the handler's own argument,
// which lives through the call.
Payload SignIn(const Identity& identity, const std::string* error = nullptr) {
    Payload payload;
    payload.Add("deviceId", DeviceId()).Add("provider", identity.provider).Add("userId", identity.id);
    return payload.Error(error);
}

Payload DeviceOnly(const std::string* error = nullptr) { return Payload().Add("deviceId", DeviceId()).Error(error); }

// Gives 0 when there is no map data, so an item or power-up event heard then is still recorded,
// with level 0.
int CurrentMapNumber() {
    const auto* data = Gameplay::Run::MapData();
    return data ? data->Number : 0;
}

// A template so that both the equipped weapon and the equipped body parts fit, whatever their
// classes, as long as they offer the five getters read here. Type and item come in as text because
// the two callers name them differently.
template <class Gear>
Payload GearMembers(Chapters chapter, std::string_view type, std::string_view item, const Gear& gear) {
    return Payload()
        .Add("chapter", chapter)
        .Add("type", type)
        .Add("item", item)
        .Add("special", gear.Special())
        .Add("level", gear.Level())
        .Add("enchantmentLevel", gear.EnchantmentLevel())
        .Add("rarity", gear.Rarity())
        .Add("rarityRange", gear.RarityRange());
}

}  // namespace

void SOVantorelAnalyticsService::Subscribe() {
    // Dropping the old handlers first makes a repeated call harmless; otherwise each event would
    // be recorded twice. The source pointers are tested while subscribing, so a source that is set
    // later is not heard until Subscribe runs again.
    subscriptions.Clear();
    SubscribeStartUp();
    SubscribeRuns();
    SubscribeMenus();
    SubscribeShop();
    // Button use is heard and not recorded.
    subscriptions += AnalyticsButtonUsedEvent::OnButtonUsed.Subscribe([](const std::string&) {});
    subscriptions += AnalyticsButtonUsedListener::OnClick.Subscribe([](const std::string&) {});
}

// Stops new records from game events. Events already buffered stay there and can still be posted.
void SOVantorelAnalyticsService::Unsubscribe() { subscriptions.Clear(); }

void SOVantorelAnalyticsService::HandleSceneLoaded(const std::string& scene) {
    // Keeps the first time if a scene is loaded again before it is unloaded: loads at 3 and 8
    // seconds and an unload at 10 give 7 seconds. Times are kept for every scene, though only the
    // intro's is reported.
    scenesTimes.try_emplace(scene, Runtime::Now());
    if (scene != logoScene) return;
    const bool stored = eng::DeviceStore::Installed();
    // Counts the logo's loads on this device, this one included. A stored 4 is reported and
    // written back as 5; with no stored value, or no store at all, the count is 1.
    int times = 1;
    if (stored && eng::DeviceStore::Get().HasKey("LogoTarn")) times = eng::DeviceStore::Get().GetInt("LogoTarn") + 1;
    RegisterEvent("LogoTarn", Payload().Add("deviceId", DeviceId()).Add("times", times));
    if (stored) eng::DeviceStore::Get().SetInt("LogoTarn", times);
}

void SOVantorelAnalyticsService::HandleSceneUnloaded(const std::string& scene) {
    // A negative value marks a load that was never heard, since 0 is a valid engine time.
    double loadedAt = -1;
    if (auto found = scenesTimes.find(scene); found != scenesTimes.end()) {
        loadedAt = found->second;
        // Erased for any scene, before the intro test, because try_emplace would otherwise keep
        // the old time at the next load.
        scenesTimes.erase(found);
    }
    if (scene != introScene) return;
    // A load at 12 and an unload at 47.5 seconds give 35.5; an unload without a known load gives
    // 0.
    const float elapsed = loadedAt < 0 ? 0.0f : static_cast<float>(Runtime::Now() - loadedAt);
    RegisterEvent("IntroTimeline", Payload().Add("elapsed", elapsed));
}

void SOVantorelAnalyticsService::SubscribeStartUp() {
    subscriptions += Runtime::OnSceneLoaded.Subscribe(this, &SOVantorelAnalyticsService::HandleSceneLoaded);
    subscriptions += Runtime::OnSceneUnloaded.Subscribe(this, &SOVantorelAnalyticsService::HandleSceneUnloaded);
    using Brackenspire::Vantorel::Player;
    using Brackenspire::Vantorel::Version;
    // Both versions go out by name, while "outdated" compares their values. The comparison is
    // strict, so a client exactly at the required version is not outdated.
    if (versionChecker)
        subscriptions +=
            versionChecker->OnVersionChecked.Subscribe([this](const Version& required, const Version& current) {
                RegisterEvent("CheckVersion", Payload()
                                                  .Add("deviceId", DeviceId())
                                                  .Add("clientVersion", current.Name())
                                                  .Add("requiredVersion", required.Name())
                                                  .Add("outdated", current.Value() < required.Value()));
            });
    // Success and failure share one record name here and for the sources below; the error passed
    // to the payload tells them apart.
    if (loginManager) {
        subscriptions += loginManager->OnSignIn.Subscribe(
            [this](const Identity& identity) { RegisterEvent("ServiceSignIn", SignIn(identity)); });
        subscriptions +=
            loginManager->OnSignInFailed.Subscribe([this](const Identity& identity, const std::string& error) {
                RegisterEvent("ServiceSignIn", SignIn(identity, &error));
            });
    }
    if (playerManager) {
        subscriptions += playerManager->OnSignIn.Subscribe([this](const Identity& identity, const Player& signedIn) {
            // The player id comes from the event itself, so the record does not depend on `player`
            // having been updated by now. An id below 1 is left out, the same rule as in
            // PlayerIdText. This record is added before RegisterPreviousData, which may force a
            // post, so it is already waiting by then.
            RegisterEvent("VantorelSignIn",
                          signedIn.id >= 1 ? std::optional(std::to_string(signedIn.id)) : std::nullopt,
                          SignIn(identity));
            // The earlier session's end goes out on its own; nothing waits for it.
            RegisterPreviousData(signedIn.id);
        });
        subscriptions +=
            playerManager->OnSigInFailed.Subscribe([this](const Identity& identity, const std::string& error) {
                // A failure brings no player, so this uses the shorter overload, which adds the id
                // `player` holds at that moment, if it has one.
                RegisterEvent("VantorelSignIn", SignIn(identity, &error));
            });
        subscriptions += playerManager->OnRegister.Subscribe([this](const Identity& identity, const Player& created) {
            // As with a sign-in, the new player's id is taken from the event and not from
            // `player`.
            RegisterEvent("VantorelRegister",
                          created.id >= 1 ? std::optional(std::to_string(created.id)) : std::nullopt, SignIn(identity));
        });
        subscriptions +=
            playerManager->OnRegisterFailed.Subscribe([this](const Identity& identity, const std::string& error) {
                RegisterEvent("VantorelRegister", SignIn(identity, &error));
            });
        subscriptions += playerManager->OnDelete.Subscribe([this](int playerId) {
            // The deleted id goes into the payload, apart from the record's own player id. The
            // null "error" keeps the same keys in the successful and the failed record.
            RegisterEvent("DeletePlayer", Payload().Add("playerId", playerId).AddNull("error"));
        });
        subscriptions += playerManager->OnDeleteFailed.Subscribe([this](int playerId, const std::string& error) {
            RegisterEvent("DeletePlayer", Payload().Add("playerId", playerId).Add("error", error));
        });
    }
    if (downloadManager) {
        // These start-up steps are identified by the device id in the payload, which is there even
        // when no player has signed in and the record carries no player id.
        subscriptions += downloadManager->OnDownloadDataObjects.Subscribe(
            [this] { RegisterEvent("DownloadDataObjects", DeviceOnly()); });
        subscriptions += downloadManager->OnDownloadDataObjectsFailed.Subscribe(
            [this](const std::string& error) { RegisterEvent("DownloadDataObjects", DeviceOnly(&error)); });
        subscriptions += downloadManager->OnDownloadScriptables.Subscribe(
            [this] { RegisterEvent("DownloadScriptables", DeviceOnly()); });
        subscriptions += downloadManager->OnDownloadScriptablesFailed.Subscribe(
            [this](const std::string& error) { RegisterEvent("DownloadScriptables", DeviceOnly(&error)); });
    }
    if (purchaseManager) {
        // The store's start is reported like the downloads, by device. The purchases made later
        // through the same manager are subscribed in SubscribeShop.
        subscriptions += purchaseManager->OnInitStore.Subscribe([this] { RegisterEvent("InitStore", DeviceOnly()); });
        subscriptions += purchaseManager->OnInitStoreFailed.Subscribe(
            [this](const std::string& error) { RegisterEvent("InitStore", DeviceOnly(&error)); });
    }
}

void SOVantorelAnalyticsService::SubscribeRuns() {
    subscriptions += GameManager::OnGameStarted.Subscribe([this](const Map& map) {
        // Recorded for everybody, signed in or not. The equipment records below need a player with
        // an id, because they read the profile's inventory.
        RegisterEvent("LevelStart", MapMembers(map));
        if (!player || !player->Id()) return;
        const auto& inventory = player->Data().Inventory();
        if (const auto* weapon = inventory.GetEquipedWeapon())
            RegisterEvent("EquipmentUsed", GearMembers(map.chapter, "Weapon", eng::NameOf(weapon->Id()), *weapon));
        // One record for each filled slot and none for an empty one, so armor and boots alone give
        // two records from this loop. The part's name becomes the "type" of the record.
        for (BodyPart part : {BodyPart::Necklace, BodyPart::Gloves, BodyPart::Armor, BodyPart::Belt, BodyPart::Boots,
                              BodyPart::Weapon}) {
            if (const auto* piece = inventory.GetEquipedPart(part))
                RegisterEvent("EquipmentUsed",
                              GearMembers(map.chapter, eng::NameOf(part), eng::NameOf(piece->Id()), *piece));
        }
    });
    // Heard before the profile counts the run: the channel subscribed in the first scene.
    subscriptions += GameManager::OnGameEnded.Subscribe([this](const EndGameData& end) {
        Payload ended = MapMembers(end.map);
        ended.Add("outcome", end.outcome).Add("gameTime", end.gameTime).Add("realTime", end.realTime);
        RegisterEvent("LevelEnded", ended);
        // "LevelEnded" is already registered at this point; the rest reads the profile and needs a
        // player with an id.
        if (!player || !player->Id()) return;
        const auto& profile = player->Data();
        const auto& stats = profile.Stats();
        const int chapter = static_cast<int>(end.map.chapter);
        // Regular maps are looked up by chapter, other maps by their type. The range test guards
        // the array index: a regular map with chapter value 2 reads Chapters()[2], while one whose
        // chapter is out of range falls back to the entry of its map type.
        const bool byChapter = end.map.type == MapType::Regular && chapter >= 0 &&
                               chapter < Brackenspire::Data::User::SOGameplayStats::ChapterCount;
        const auto& record = byChapter ? stats.Chapters()[static_cast<std::size_t>(chapter)]
                                       : stats.Maps()[static_cast<std::size_t>(end.map.type)];
        // The diary covers the runs on a map up to and including the first win. That win is still
        // written because its victory is not in the profile yet; if the profile counted first, the
        // winning run would be missing here.
        if (record.Victories() != 0) return;
        // The two match counts add 1 for the run that has just ended, which the profile does not
        // hold yet: 4 counted games are reported as 5. "globalMatches" spans the whole profile and
        // "mapMatches" the record chosen above.
        RegisterEvent("Diary", Payload()
                                   .Add("alias", player->Alias())
                                   .Add("globalMatches", stats.Stats().Games() + 1)
                                   .Add("attack", profile.Inventory().DamageBonus())
                                   .Add("health", profile.Inventory().LifeBonus())
                                   .Add("outcome", end.outcome)
                                   .Add("gameTime", end.gameTime)
                                   .Add("mapType", end.map.type)
                                   .Add("chapter", ChapterNumber(end.map.chapter))
                                   .Add("mapMatches", record.Games() + 1));
    });
    subscriptions += UI::UpgradeScreenPopup::OnItemAdquired.Subscribe([this](Items::Item& item) {
        // "level" is the number of the current map and not a level of the item. The power-up
        // record below uses it in the same way.
        RegisterEvent("GameplayItem", Payload().Add("name", item.Name).Add("level", CurrentMapNumber()));
    });
    subscriptions += UI::UpgradeScreenPopup::OnPowerUpAdquired.Subscribe([this](PowerUps::PowerUp& powerUp) {
        RegisterEvent("GameplayPowerUp", Payload().Add("name", powerUp.Name).Add("level", CurrentMapNumber()));
    });
    subscriptions += Gameplay::GameplayAnalytics::OnMinuteElapsed.Subscribe([this](int minute, int playerLevel) {
        RegisterEvent("GameplayLevelByMinute", Payload().Add("minute", minute).Add("playerLevel", playerLevel));
    });
    subscriptions += UI::EndGamePopUp::OnRewarded.Subscribe([this](int gold, int exp) {
        // The first match wins, and the daily challenge goes before the modifiers. A tier counts
        // from 1 and a mega challenge from 0: tier 0 with mega challenge 3 gives "MegaChallenge",
        // tier 2 with the same gives "Challenge". Without a sheet or modifiers the type stays
        // "Regular" unless the daily challenge is active.
        std::string type = "Regular";
        const auto* stats = Gameplay::Run::Sheet();
        const auto* modifiers = stats ? stats->gameplayModifiers : nullptr;
        if (Drovenix::AppState::Get().dailyChallengeActive)
            type = "DailyChallenge";
        else if (modifiers && modifiers->MainChallengeTier >= 1)
            type = "Challenge";
        else if (modifiers && modifiers->MegaChallenge >= 0)
            type = "MegaChallenge";
        RegisterEvent("EndGameRewards", Payload().Add("type", type).Add("gold", gold).Add("exp", exp));
    });

    // The tutorials.
    subscriptions += UI::TutorialManager::OnCompleted.Subscribe(
        [this] { RegisterEvent("TutorialFinish", Payload().Add("time", static_cast<float>(Runtime::Now()))); });
    // Unlike completion, a cancelled tutorial also tells the step at which it was left. In both
    // records "time" is the engine time, not the length of the tutorial.
    subscriptions += UI::TutorialManager::OnCancelled.Subscribe([this](Brackenspire::TutorialStep step) {
        RegisterEvent("TutorialCancel", Payload().Add("step", step).Add("time", static_cast<float>(Runtime::Now())));
    });
    subscriptions += UI::ChapterCeroTutorial::OnTutorialStep.Subscribe([this](int step) {
        // Indexed by the step number; a null entry is a step without a record. Steps 1, 3 and 5
        // are recorded, while 0, 2 and 4 are passed over.
        static constexpr const char* names[] = {nullptr, "Chapter0_MechTutorial", nullptr, "Chapter0_CrystalsTutorial",
                                                nullptr, "Chapter0_EliteTutorial"};
        // The range has to be tested before the array is read; a step of 6 or more, or a negative
        // one, is ignored.
        if (step < 0 || step >= static_cast<int>(std::size(names)) || !names[step]) return;
        RegisterEvent(names[step], RunTimes());
    });
    // Builds a handler that accepts any arguments and ignores them, so one form fits events with
    // different signatures. The map is tested when the event fires, not when it is subscribed. The
    // handler keeps the bare `name` pointer, so pass string literals, which outlive the
    // subscription.
    const auto onTutorialMap = [this](const char* name) {
        return [this, name](auto&&...) {
            if (OnTutorialMap()) RegisterEvent(name, RunTimes());
        };
    };
    subscriptions += Gameplay::AlienSpawner::OnBossSpawned.Subscribe(onTutorialMap("Chapter0_BossSpawn"));
    subscriptions += Gameplay::AlienSpawner::OnBossDie.Subscribe(onTutorialMap("Chapter0_BossDie"));
    subscriptions += Gameplay::CameraZoom::OnCameraZoom.Subscribe(onTutorialMap("Chapter0_Horde"));
    subscriptions += Gameplay::MechController::OnLastSeconds.Subscribe(onTutorialMap("Chapter0_LowBattery"));
    if (gameplayPlayerData)
        subscriptions += gameplayPlayerData->OnLevelUpdated.Subscribe([this] {
            const int level = gameplayPlayerData->Level();
            // Records level updates on the tutorial map up to level 1; updates to level 2 and
            // beyond are left out.
            if (!OnTutorialMap() || level > 1) return;
            RegisterEvent("Chapter0_LevelUp", Payload()
                                                  .Add("level", level)
                                                  .Add("gameTime", Gameplay::Run::ElapsedGameTime())
                                                  .Add("realTime", Gameplay::Run::ElapsedRealTime()));
        });
    // The event tells both boarding and leaving; only the change to inactive is recorded here.
    // Activation requests have their own records in the next handler.
    subscriptions += Gameplay::MechController::OnMechActivationUpdated.Subscribe([this](bool active) {
        if (!active && OnTutorialMap()) RegisterEvent("Chapter0_GetOffMech", RunTimes());
    });
    // Recorded when the activation is requested, with the flag choosing between the manual and the
    // automatic name.
    subscriptions += UI::MechButton::OnRequestMechActivation.Subscribe([this](bool manual) {
        if (OnTutorialMap()) RegisterEvent(manual ? "Chapter0_MechManual" : "Chapter0_MechAuto", RunTimes());
    });
}

void SOVantorelAnalyticsService::SubscribeMenus() {
    using UI::MissionsController;
    // Price currency and amount are stored as two plain members, the same split that the virtual
    // purchases use for their cost.
    subscriptions += UI::EvolutionIngameElement::OnPurchased.Subscribe(
        [this](const UI::EvolutionIngameElement::ElementData& element) {
            RegisterEvent("Evolution", Payload()
                                           .Add("type", element.Type)
                                           .Add("points", element.Points)
                                           .Add("priceCurrency", element.Price.type)
                                           .Add("priceAmount", element.Price.amount));
        });
    // Gives upgrades and recycling the same members. The event's gold goes out as "price" in both
    // cases, so the record's name has to be read along with the amount, and the gear category goes
    // out as "type".
    const auto gear = [this](const char* name) {
        return [this, name](BodyPart part, UI::EquipmentItemPopup::GearCategory category, int gold, int level) {
            RegisterEvent(name,
                          Payload().Add("part", part).Add("price", gold).Add("type", category).Add("level", level));
        };
    };
    subscriptions += UI::EquipmentItemPopup::OnUpgraded.Subscribe(gear("EquipmentUpgrade"));
    subscriptions += UI::EquipmentItemPopup::OnRecycled.Subscribe(gear("EquipmentRecycle"));
    // Chapter and tier are written exactly as the event gives them; ChapterNumber is not applied
    // here, nor for the mega challenge below.
    subscriptions += UI::Challenge::OnSelected.Subscribe([this](int chapter, int tier) {
        RegisterEvent("SelectMainChallenge", Payload().Add("chapter", chapter).Add("tier", tier));
    });
    subscriptions += UI::MegaChallenge::OnSelected.Subscribe(
        [this](int chapter) { RegisterEvent("SelectMegaChallenge", Payload().Add("chapter", chapter)); });
    subscriptions += UI::BackpackSlot::OnBackInfoOpen.Subscribe(
        [this](UI::BackpackSlot& slot) { RegisterEvent("BackpackItemInfo", Payload().Add("item", slot.ItemName())); });
    // The chest's index counts from 0 and the record from 1, so index 0 is reported as level 1.
    subscriptions += UI::LevelChestsMenu::OnClaimed.Subscribe(
        [this](int currentChest) { RegisterEvent("ClaimLevelChest", Payload().Add("level", currentChest + 1)); });
    // The index of a mission chest, and that of a mission in the two handlers below, goes out
    // unshifted, unlike the chest level above.
    subscriptions += UI::MissionChest::OnClaimed.Subscribe([this](UI::MissionChestType type, int index, int gold) {
        RegisterEvent("ClaimMissionChest", Payload().Add("type", type).Add("index", index).Add("gold", gold));
    });
    subscriptions += UI::MissionSlot::OnClaimed.Subscribe([this](MissionsController::MissionType type, int index) {
        RegisterEvent("ClaimMission", Payload().Add("type", type).Add("index", index));
    });
    subscriptions += UI::MissionSlot::OnStart.Subscribe([this](MissionsController::MissionType type, int index) {
        RegisterEvent("GoToMission", Payload().Add("type", type).Add("index", index));
    });
    subscriptions +=
        UI::PatrolController::OnCollected.Subscribe([this](int gold, int exp, bool quick, std::string cost) {
            Payload payload;
            payload.Add("gold", gold).Add("exp", exp).Add("quick", quick);
            // "cost" appears only when the event names one; a collection without a cost lacks the
            // member altogether.
            if (!cost.empty()) payload.Add("cost", cost);
            RegisterEvent("PatrolCollected", payload);
        });
    subscriptions += UI::RewardsController::OnDailyClaimed.Subscribe([this](int gold, int rewardIndex) {
        // Day 1 is reward index 0, so index 6 is reported as day 7.
        RegisterEvent("DailyReward", Payload().Add("gold", gold).Add("day", rewardIndex + 1));
    });
    subscriptions += UI::Purchases::DiscountLab::DiscountLabCardController::OnGoldCollected.Subscribe(
        [this](Brackenspire::Periodicity periodicity, int gold) {
            // Gold collected for any other period makes no record.
            if (periodicity == Brackenspire::Periodicity::Daily)
                RegisterEvent("DiscountLabDaily", Payload().Add("gold", gold));
        });
}

void SOVantorelAnalyticsService::SubscribeShop() {
    using Ads::AdError;
    using Ads::AdReward;
    namespace Shop = Brackenspire::Vantorel::Shop;
    for (Ads::SORewardedAd* ad : rewardedAds) {
        // Empty entries in the configured list are skipped, so the remaining ads are still heard.
        if (!ad) continue;
        subscriptions += ad->OnRewarded.Subscribe([this](const AdReward& reward) {
            // Tested at the time of the event, because the player may sign in after the
            // subscription is made. Rewards of QA players are left out of the records.
            if (PlayerIsQa()) return;
            RegisterEvent("RewardedAd",
                          Payload().Add("block", reward.Block).Add("reward", reward.Amount).AddNull("error"));
        });
        // Show errors are recorded for QA players as well. The record has the same name as a
        // reward, but carries the message and no "reward" member.
        subscriptions += ad->OnShowError.Subscribe([this](const AdError& error) {
            RegisterEvent("RewardedAd", Payload().Add("block", error.Block).Add("error", error.Message));
        });
    }
    // Comes after the ads so that they are heard even without a purchase manager. Anything
    // subscribed below this line needs that manager.
    if (!purchaseManager) return;
    // Builds the payload for both outcomes, so the two records cannot drift apart. The handlers
    // capture it by value, because this local is gone by the time they run.
    const auto virtualPurchase = [](const Shop::ProductResponse& product, const Brackenspire::Data::Currency& cost,
                                    int timesPurchased, const std::string* error) {
        return Payload()
            .Add("id", product.id)
            .Add("customId", product.customId)
            .Add("name", product.name)
            .Add("type", product.type)
            .Add("timesPurchased", timesPurchased)
            .Add("costCurrency", cost.type)
            .Add("costAmount", cost.amount)
            .Error(error);
    };
    // Virtual purchases are recorded for QA players too, in contrast to the real ones below. The
    // last argument of the event is not used.
    subscriptions += purchaseManager->OnVirtualProductPurchased.Subscribe(
        [this, virtualPurchase](const Shop::ProductResponse& product, const Brackenspire::Data::Currency& cost,
                                int timesPurchased, const auto&) {
            RegisterEvent("VirtualPurchase", virtualPurchase(product, cost, timesPurchased, nullptr));
        });
    subscriptions += purchaseManager->OnVirtualProductPurchaseFailed.Subscribe(
        [this, virtualPurchase](const Shop::ProductResponse& product, const Brackenspire::Data::Currency& cost,
                                int timesPurchased, const std::string& error) {
            RegisterEvent("VirtualPurchase", virtualPurchase(product, cost, timesPurchased, &error));
        });
    // Here "timesPurchased" comes from the product, whereas a virtual purchase gets it from the
    // event. The cost members are the product's own figures, and the localized ones come from the
    // price passed along with the event.
    const auto realPurchase = [](const Shop::RealProductResponse& product, const Shop::LocalizedPrice& price,
                                 const std::string* error) {
        return Payload()
            .Add("id", product.id)
            .Add("customId", product.customId)
            .Add("name", product.name)
            .Add("type", product.type)
            .Add("timesPurchased", product.timesPurchased)
            .Add("costBase", product.cost.baseAmount)
            .Add("costAmount", product.cost.amount)
            .Add("localizedBase", price.basePrice)
            .Add("localizedPrice", price.currentPrice)
            .Error(error);
    };
    subscriptions += purchaseManager->OnRealProductPurchased.Subscribe(
        [this, realPurchase](const Shop::RealProductResponse& product, const Shop::LocalizedPrice& price, const auto&) {
            // Purchases by QA players are left out so that they do not count as sales.
            if (!PlayerIsQa()) RegisterEvent("RealPurchase", realPurchase(product, price, nullptr));
        });
    subscriptions += purchaseManager->OnRealProductPurchaseFailed.Subscribe(
        [this, realPurchase](const Shop::RealProductResponse& product, const Shop::LocalizedPrice& price,
                             const std::string& error) {
            // The same QA rule holds for failures, so a QA player's attempt leaves no
            // "RealPurchase" record whichever way it ends.
            if (!PlayerIsQa()) RegisterEvent("RealPurchase", realPurchase(product, price, &error));
        });
}

}  // namespace Drovenix::Services::Analytics
