/*
 * Resets, loads, saves and rewards a whole player profile by driving its sub-assets in a fixed
 * order. `Restore` migrates a document and hands it to `Load`, which tries it on throwaway copies,
 * reads it into the real sub-assets, then runs their load steps and attaches the level-up handler.
 * The `loaded` flag ties this together: `Reset` clears it, `Load` sets it at its end and `Save`
 * returns nothing without it. Rewards end in the inventory, the wallet or the experience count. A
 * sub-asset that is not wired is skipped.
 */
#include "game/data/user/so_user_data.h"

#include <memory>

#include "game/common/online_date_time.h"
#include "game/data/records/currency.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/data_updater.h"
#include "game/data/user/document_date.h"
#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/rewards/so_daily_rewards.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/rewards/so_patrols.h"
#include "game/data/user/rewards/so_rookie_gifts.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOUserData>();

using Drovenix::OnlineDateTime;

/// A sub-asset member: content names the asset by path; a document's object
/// fills the asset that is there, so it keeps its identity and listeners.
/// A null in a document leaves it alone; anything else is an error.
template <class T>
struct SubAsset {
    static void Read(const JsonIn& in, T*& v, LoadContext& context) {
        if (in.IsNull()) return;
        // A path is accepted only outside a document. In a save, a string falls through to the
        // object check and fails, so a save cannot point the member at another asset.
        if (!context.document && in.IsString()) {
            Codec<T*>::Read(in, v, context);
            return;
        }
        if (!in.IsObject()) in.Fail("expected an object");
        // With no asset wired there is nothing to fill, so the object is passed over without an
        // error.
        if (v) ReadAssetMembers(in, *v, context);
    }
    static void Write(JsonOut out, T* v) { Codec<T*>::Write(out, v); }
    // Copies the pointer, so a copied profile shares its sub-assets with the original. That is why
    // a rehearsal has to clone them one by one.
    static void Copy(T* from, T*& to, const CopyContext&) { to = from; }
};

/// The profile with copies of its sub-assets, to try a document on before
/// the real one is touched.
struct Rehearsal {
    SOUserData profile;
    std::vector<std::unique_ptr<DataAsset>> copies;

    template <class T>
    T* Copy(T& original) {
        // The list owns the clone. The raw pointer handed back is good only as long as the
        // rehearsal lives.
        auto& copy = copies.emplace_back(&original.Clone());
        return static_cast<T*>(copy.get());
    }
};

}  // namespace

void SOUserData::OnEnableAsset() { deviceInfo.Update(); }

// Restores default values in the sub-assets but leaves the pointers to them wired. Clearing
// `loaded` first keeps `Save` from returning these defaults until a `Load` has finished.
void SOUserData::Reset() {
    loaded = false;
    version = 0;
    lastSession = DateTime::MinValue();
    if (settings) settings->Reset();
    if (progress) progress->Reset();
    if (survivor) survivor->Reset();
    if (wallet) wallet->Reset();
    if (inventory) inventory->Reset();
    if (levelChests) levelChests->Reset();
    if (missions) missions->Reset();
    if (patrols) patrols->Reset();
    if (energy) energy->Reset();
    if (dailyRewards) dailyRewards->Reset();
    if (dailyChallenges) dailyChallenges->Reset();
    if (challenges) challenges->Reset();
    if (evolution) evolution->Reset();
    if (gemsBank) gemsBank->Reset();
    if (rookieGifts) rookieGifts->Reset();
    if (launchChallenges) launchChallenges->Reset();
    if (galacticPinata) galacticPinata->Reset();
    if (starterPack) starterPack->Reset();
    if (weaponOffer) weaponOffer->Reset();
    if (benefits) benefits->Reset();
    if (stats) stats->Reset();
    deviceInfo = User::DeviceInfo();
}

void SOUserData::Load(const JsonIn& document) {
    // Rehearse on copies first: reading fills the sub-assets in place, and a
    // document that fails half-way must leave all of them as they were.
    {
        Rehearsal rehearsal;
        SOUserData& trial = rehearsal.profile;
        trial.settings = settings ? rehearsal.Copy(*settings) : nullptr;
        trial.progress = progress ? rehearsal.Copy(*progress) : nullptr;
        trial.survivor = survivor ? rehearsal.Copy(*survivor) : nullptr;
        trial.wallet = wallet ? rehearsal.Copy(*wallet) : nullptr;
        trial.inventory = inventory ? rehearsal.Copy(*inventory) : nullptr;
        trial.energy = energy ? rehearsal.Copy(*energy) : nullptr;
        trial.levelChests = levelChests ? rehearsal.Copy(*levelChests) : nullptr;
        trial.missions = missions ? rehearsal.Copy(*missions) : nullptr;
        trial.patrols = patrols ? rehearsal.Copy(*patrols) : nullptr;
        trial.dailyRewards = dailyRewards ? rehearsal.Copy(*dailyRewards) : nullptr;
        trial.dailyChallenges = dailyChallenges ? rehearsal.Copy(*dailyChallenges) : nullptr;
        trial.challenges = challenges ? rehearsal.Copy(*challenges) : nullptr;
        trial.evolution = evolution ? rehearsal.Copy(*evolution) : nullptr;
        trial.gemsBank = gemsBank ? rehearsal.Copy(*gemsBank) : nullptr;
        trial.rookieGifts = rookieGifts ? rehearsal.Copy(*rookieGifts) : nullptr;
        trial.starterPack = starterPack ? rehearsal.Copy(*starterPack) : nullptr;
        trial.weaponOffer = weaponOffer ? rehearsal.Copy(*weaponOffer) : nullptr;
        trial.stats = stats ? rehearsal.Copy(*stats) : nullptr;
        LoadContext context;
        // Switches `SubAsset::Read` to its document rules: objects fill the clones in place, and
        // path strings are refused.
        context.document = true;
        SchemaOf<SOUserData>().Read(&trial, document, context, "SOUserData");
        // Deferred steps run inside the rehearsal as well, so an exception from one of them is
        // thrown before the real profile is read.
        context.RunDeferred();
    }
    // The second read goes into the real sub-assets, whose addresses and listeners stay the same.
    // An exception in the rehearsal skips this line and the load steps after it.
    FromJson(document);
    Load();
}

// The level-up handler is detached first and attached last, so a level announced while the parts
// load pays no reward here, and loading twice does not leave two handlers paying for one level.
void SOUserData::Load() {
    Unsuscribe();
    if (progress) progress->Load();
    if (wallet) wallet->Load();
    if (inventory) inventory->Load();
    // `lastSession` still holds the time read from the document, or `DateTime::MinValue()` after a
    // reset. `Save` overwrites it, so the steps that take it measure from the previous save.
    if (missions) missions->Load(lastSession);
    if (patrols) patrols->Load();
    if (energy) energy->Load();
    if (dailyRewards) dailyRewards->Load(lastSession);
    if (dailyChallenges) dailyChallenges->Load();
    if (gemsBank) gemsBank->Load();
    if (rookieGifts) rookieGifts->Load();
    if (launchChallenges) launchChallenges->Load();
    if (galacticPinata) galacticPinata->Load();
    if (starterPack) starterPack->Load();
    if (weaponOffer) weaponOffer->Load();
    if (benefits) benefits->Load();
    if (stats) stats->Load(lastSession);
    deviceInfo.Update();
    Suscribe();
    // Set last: if a step above throws on a first load, `Save` goes on returning nothing.
    loaded = true;
}

// Both paths end in the plain `Load`, so a new profile can be saved at once, just like a restored
// one. Migration has to come before the read, because `Load` knows only the current schema.
void SOUserData::Restore(JsonDocument* document) {
    if (!document) {
        Reset();
        Load();
        return;
    }
    DataUpdater::Update(*document);
    Load(document->Root());
}

std::optional<std::string> SOUserData::Save() {
    if (!loaded) return std::nullopt;
    version = VERSION;
    // The device's time stands in until the trusted clock is ready, so an
    // early save never loses to older progress.
    lastSession = OnlineDateTime::Fallback();
    // Has to run before `ToJson`, so that whatever the statistics settle here is part of the
    // returned document.
    if (stats) stats->Save();
    return ToJson();
}

void SOUserData::Suscribe() {
    if (progress) levelRewards = progress->OnLevelUpdated.Subscribe(this, &SOUserData::OnLevelUpdated);
}

void SOUserData::Unsuscribe() { levelRewards.Reset(); }

// Pays parts and currencies independently: without an inventory the currencies are still credited.
// The level number is ignored, since the event already brings the matching reward.
void SOUserData::OnLevelUpdated(int, Drovenix::Data::SOSystemData::RewardByUserLevel& reward) {
    using Part = Drovenix::Data::SOSystemData::EquipmentBodyPart;
    // The two enums are separate types. Pairing them by name keeps the result independent of how
    // either one is numbered.
    const std::pair<Part, BodyPart> parts[] = {{Part::Armor, BodyPart::Armor},       {Part::Belt, BodyPart::Belt},
                                               {Part::Boots, BodyPart::Boots},       {Part::Gloves, BodyPart::Gloves},
                                               {Part::Necklace, BodyPart::Necklace}, {Part::Weapon, BodyPart::Weapon}};
    if (inventory)
        for (auto [drawn, part] : parts) inventory->BodyParts().Add(part, reward.GetItemPart(drawn));
    if (!wallet) return;
    // The reward's `Stars` are credited as gems. `SOWallet::Add` ignores amounts of 0 or less, so
    // an empty entry in the reward changes nothing and raises no wallet event.
    wallet->Add(CurrencyType::Gems, reward.Stars);
    wallet->Add(CurrencyType::Keys, reward.Keys);
    wallet->Add(CurrencyType::SpecialKeys, reward.SpecialKeys);
    wallet->Add(CurrencyType::Essences, reward.Essences);
    wallet->Add(CurrencyType::Energy, reward.Energy);
}

// Sends a product to the part of the profile that stores it. Nothing is reported back, so a caller
// cannot tell a granted product from one that was dropped.
void SOUserData::Reward(const Product& product) {
    using PT = Product::Type;
    switch (product.type) {
        case PT::Equipment:
        case PT::EquipmentPart:
        case PT::Weapon:
            if (inventory) inventory->Add(product);
            return;
        // These types are not credited by this method; they leave the profile as it is.
        case PT::QuickPatrol:
        case PT::RandomEpic:
        case PT::RandomEquipmentPart:
        case PT::Time:
            return;
        // Experience can bring a new level, whose announcement reaches `OnLevelUpdated`, so one
        // product may also pay out a level reward.
        case PT::Exp:
            if (progress) progress->AddExp(product.amount);
            return;
        // The wallet drops a product that does not convert to a currency. A new product type
        // without a case of its own therefore ends here silently.
        default:
            if (wallet) wallet->Add(product);
    }
}

// Grants in list order, and a product listed twice is paid twice. If one throws, those before it
// stay granted.
void SOUserData::Reward(std::span<const Product> products) {
    for (const Product& product : products) Reward(product);
}

void SOUserData::QA_RemoveDays(int days) {
    // Keeps the date from falling below the minimum. With `lastSession` 3 days above it and `days`
    // at 5, the comparison fails and the date stays; with `days` at 2 it moves to 1 day above.
    // Daily rewards and statistics take the moved date at the next `Load`.
    if (lastSession >= DateTime::MinValue().AddDays(days)) lastSession = lastSession.AddDays(-days);
    if (missions) missions->QA_RemoveDays(days);
    if (patrols) patrols->QA_RemoveDays(days);
    if (energy) energy->QA_RemoveDays(days);
    if (dailyChallenges) dailyChallenges->QA_RemoveDays(days);
    if (gemsBank) gemsBank->QA_RemoveDays(days);
    if (rookieGifts) rookieGifts->QA_RemoveDays(days);
    if (launchChallenges) launchChallenges->QA_RemoveDays(days);
    if (galacticPinata) galacticPinata->QA_RemoveDays(days);
    if (starterPack) starterPack->QA_RemoveDays(days);
}

float SOUserData::EvolutionDamageBonus() const { return evolution ? evolution->DamageBonus() : 0; }

int SOUserData::EvolutionLifeBonus() const { return evolution ? evolution->LifeBonus() : 0; }

// Counts from the latest `Save` or, before one, from the loaded date. A reset profile counts from
// `DateTime::MinValue()`, which gives a huge span.
TimeSpan SOUserData::TimeSinceLastSession() const { return OnlineDateTime::Now() - lastSession; }

// Adds equipment and evolution only; the bonus of the selected survivor is kept in
// `SOUserSurvivor` and is not part of this sum.
float SOUserData::DamageBonus() const { return (inventory ? inventory->DamageBonus() : 0) + EvolutionDamageBonus(); }

int SOUserData::LifeBonus() const { return (inventory ? inventory->LifeBonus() : 0) + EvolutionLifeBonus(); }

// The quoted names are the keys of the saved document, so renaming one cuts existing saves off
// from that part unless they are migrated. `DeviceInfo` is written but not read back, as `Load`
// updates it anyway.
void SOUserData::Describe(Schema<SOUserData>& schema) {
    schema.Field("Version", &SOUserData::version)
        .FieldAs<DocumentDate>("LastSession", &SOUserData::lastSession)
        .FieldAs<SubAsset<SOSettings>>("Settings", &SOUserData::settings)
        .FieldAs<SubAsset<SOProgress>>("Progress", &SOUserData::progress)
        .FieldAs<SubAsset<SOUserSurvivor>>("Survivor", &SOUserData::survivor)
        .FieldAs<SubAsset<SOWallet>>("Wallet", &SOUserData::wallet)
        .FieldAs<SubAsset<SOInventory>>("Inventory", &SOUserData::inventory)
        .FieldAs<SubAsset<SOLevelChests>>("LevelChests", &SOUserData::levelChests)
        .FieldAs<SubAsset<SOMissions>>("Missions", &SOUserData::missions)
        .FieldAs<SubAsset<SOPatrols>>("Patrols", &SOUserData::patrols)
        .FieldAs<SubAsset<SOEnergy>>("Energy", &SOUserData::energy)
        .FieldAs<SubAsset<SODailyRewards>>("DailyRewards", &SOUserData::dailyRewards)
        .FieldAs<SubAsset<SODailyChallenges>>("DailyChallenges", &SOUserData::dailyChallenges)
        .FieldAs<SubAsset<SOChallenges>>("Challenges", &SOUserData::challenges)
        .FieldAs<SubAsset<SOEvolution>>("Evolution", &SOUserData::evolution)
        .FieldAs<SubAsset<SOGemsBank>>("GemsBank", &SOUserData::gemsBank)
        .FieldAs<SubAsset<SORookieGifts>>("RookieGifts", &SOUserData::rookieGifts)
        .FieldAs<SubAsset<SOLaunchChallenges>>("LaunchChallenges", &SOUserData::launchChallenges)
        .FieldAs<SubAsset<SOGalacticPinata>>("GalacticPinata", &SOUserData::galacticPinata)
        .FieldAs<SubAsset<SOStarterPack>>("StarterPack", &SOUserData::starterPack)
        .FieldAs<SubAsset<SOWeaponOffer>>("WeaponOffer", &SOUserData::weaponOffer)
        .FieldAs<SubAsset<SOGameplayStats>>("Stats", &SOUserData::stats)
        .Wiring("benefits", &SOUserData::benefits)
        .ReadOnly("DeviceInfo", [](const SOUserData& profile) { return profile.deviceInfo; });
}

}  // namespace Brackenspire::Data::User
