#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/date_time.h"
#include "game/common/assets_fwd.h"
#include "game/common/json_serialisable_scriptable_object.h"
#include "game/data/records/product.h"
#include "game/data/so_system_data.h"
#include "game/data/user/device_info.h"

namespace Brackenspire::Data::User {

class SOUserSurvivor;
class SOLevelChests;
class SOMissions;
class SOPatrols;
class SODailyRewards;
class SODailyChallenges;
class SOChallenges;
class SOEvolution;
class SOGemsBank;
class SORookieGifts;
class SOLaunchChallenges;
class SOGalacticPinata;
class SOStarterPack;
class SOWeaponOffer;
class SOGameplayStats;

/// The whole saved state of one player: one sub-asset per area of the meta
/// game, wired in content, and the device record. The root stores nothing
/// itself; the signed-in player keeps its document on the device and on the
/// back-end.
///
/// A reset profile is inert: no handler is attached until `Load`, and it
/// will not be saved before a load has succeeded, so a failed sign-in never
/// overwrites a good save with defaults.
class SOUserData final : public Drovenix::JsonSerialisableScriptableObjectOf<SOUserData> {
public:
    static constexpr int VERSION = 0;

    void OnEnableAsset() override;

    /// A new profile.
    void Reset();
    /// Fills the profile from a migrated document, then brings it to life.
    /// A document that cannot be read whole changes nothing and throws.
    void Load(const JsonIn& document);
    /// Brings a filled or reset profile to life: attaches handlers and rolls dated state forward.
    void Load();
    /// What sign-in does with the chosen document: migrate and load it, or,
    /// when there is none, start a new profile and load that.
    void Restore(JsonDocument* document);
    /// Stamps version and time and returns the document; nothing while no load has succeeded.
    std::optional<std::string> Save();
    bool Loaded() const { return loaded; }

    void Suscribe();
    void Unsuscribe();
    /// The level-up reward: the level's drawn material parts and its currencies.
    void OnLevelUpdated(int level, Drovenix::Data::SOSystemData::RewardByUserLevel& reward);
    void Reward(const Product& product);
    void Reward(std::span<const Product> products);
    void QA_RemoveDays(int days);

    int Version() const { return version; }
    DateTime LastSession() const { return lastSession; }
    TimeSpan TimeSinceLastSession() const;
    float DamageBonus() const;
    int LifeBonus() const;
    float EvolutionDamageBonus() const;
    int EvolutionLifeBonus() const;

    SOSettings& Settings() const { return *settings; }
    SOProgress& Progress() const { return *progress; }
    SOUserSurvivor& Survivor() const { return *survivor; }
    SOWallet& Wallet() const { return *wallet; }
    SOInventory& Inventory() const { return *inventory; }
    SOEnergy& Energy() const { return *energy; }
    SOLevelChests& LevelChests() const { return *levelChests; }
    SOMissions& Missions() const { return *missions; }
    SOPatrols& Patrols() const { return *patrols; }
    SODailyRewards& DailyRewards() const { return *dailyRewards; }
    SODailyChallenges& DailyChallenges() const { return *dailyChallenges; }
    SOChallenges& Challenges() const { return *challenges; }
    SOEvolution& Evolution() const { return *evolution; }
    SOGemsBank& GemsBank() const { return *gemsBank; }
    SORookieGifts& RookieGifts() const { return *rookieGifts; }
    SOLaunchChallenges& LaunchChallenges() const { return *launchChallenges; }
    SOGalacticPinata& GalacticPinata() const { return *galacticPinata; }
    SOStarterPack& StarterPack() const { return *starterPack; }
    SOWeaponOffer& WeaponOffer() const { return *weaponOffer; }
    /// Never in the document: rebuilt by its own load step.
    SOBenefits& Benefits() const { return *benefits; }
    SOGameplayStats& Stats() const { return *stats; }
    const User::DeviceInfo& DeviceInfo() const { return deviceInfo; }

    static void Describe(Schema<SOUserData>& schema);

private:
    int version = 0;
    SOSettings* settings = nullptr;
    SOProgress* progress = nullptr;
    SOUserSurvivor* survivor = nullptr;
    SOWallet* wallet = nullptr;
    SOInventory* inventory = nullptr;
    SOEnergy* energy = nullptr;
    SOLevelChests* levelChests = nullptr;
    SOMissions* missions = nullptr;
    SOPatrols* patrols = nullptr;
    SODailyRewards* dailyRewards = nullptr;
    SODailyChallenges* dailyChallenges = nullptr;
    SOChallenges* challenges = nullptr;
    SOEvolution* evolution = nullptr;
    SOGemsBank* gemsBank = nullptr;
    SORookieGifts* rookieGifts = nullptr;
    SOLaunchChallenges* launchChallenges = nullptr;
    SOGalacticPinata* galacticPinata = nullptr;
    SOStarterPack* starterPack = nullptr;
    SOWeaponOffer* weaponOffer = nullptr;
    SOBenefits* benefits = nullptr;
    SOGameplayStats* stats = nullptr;
    User::DeviceInfo deviceInfo;
    DateTime lastSession;
    bool loaded = false;
    /// The level-up rewards, heard while the profile is loaded.
    Subscription levelRewards;
};

}  // namespace Brackenspire::Data::User
