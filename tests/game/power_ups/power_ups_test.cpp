/*
 * Plays power-ups in a small run and checks what they change: the player's life and speed, factors
 * held in static members, and the weapons and items the player carries. SetUp writes tables,
 * templates and catalogue entries, Build starts the run, and Win grants a kind through GearOffer,
 * so a test reads the effect from the live player. Static factors and events outlive a scene, so
 * tests check their values in a second run and remove their own listeners before they end. The
 * last test uses the game's own content instead and checks the catalogue itself.
 */
#include <gtest/gtest.h>

#include "engine/storage/device_store.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/loot/loot_object.h"
#include "game/power_ups/factor_power_ups.h"
#include "game/power_ups/gear_power_ups.h"
#include "game/power_ups/stat_power_ups.h"
#include "game/run/gear_offer.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/projectile_weapon.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::PowerUps {
namespace {

using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;
using Brackenspire::Data::Gameplay::SOPlayerData;
using Gameplay::Stat;

/// A small run whose catalogue holds a power-up of every family, each with a
/// short table of its own; gear is won through the cards' own grant.
class PowerUpsInTheRun : public Gameplay::testing::RunFixture {
protected:
    // The base set-up runs first because the store's file is placed under its root. The store has
    // to be in place before any Build, since a run's resume data is kept there.
    void SetUp() override {
        RunFixture::SetUp();
        // Templates outlive a test; each test's point at its own tables.
        prefix = std::string("templates/") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        DeviceStore::Install(KeyValueStore::Open((root / "device.sqlite").string()));
        // Rows go by level: a first win equips at level 0 and uses the first, a second win reaches
        // level 1 and uses the second. Kinds with a single row are won once in these tests.
        PowerUp("pill", "Pill", "PowerPill", "SOPillProgression", R"({"MaxLifeMult": 1.2}, {"MaxLifeMult": 1.5})");
        PowerUp("cafe", "Cafe", "SonicBoots", "SOCafeProgression", R"({"Speed": 8}, {"Speed": 9})");
        PowerUp("berries", "StrangeBerries", "SpaceJuice", "SOStrangeBerriesProgression",
                R"({"HealPercent": 0.1, "HealTime": 2})");
        PowerUp("card", "CreditCard", "CreditCard", "SOCreditCardProgression", R"({"GoldFactor": 1.5})");
        PowerUp("manual", "Manual", "Manual", "SOManualProgression", R"({"ExperienceFactor": 1.5})");
        PowerUp("magnet", "Neodimio", "Neodimio", "SONeodimioProgression", R"({"MinDistanceFactor": 2})");
        PowerUp("glove", "Punchout", "Punchout", "SOPunchoutProgression", R"({"DamageBonusPercent": 1.3})");
        PowerUp("smoke", "SmokeBomb", "SmokeBomb", "SOSmokeBombProgression", R"({"DodgeProb": 1})");
        PowerUp("duplicator", "Duplicator", "EnergyCell", "SODuplicatorProgression",
                R"({"ProjectilesAdded": 2}, {"ProjectilesAdded": 3})");
        PowerUp("sauce", "Tabasco", "EnergyDrink", "SOTabascoProgression", R"({"AttackTimeFactor": 0.8})");
        PowerUp("transistor", "Transistor", "BulletAmplifier", "SOTransistorProgression", R"({"Scale": 1.5})");
        PowerUp("dynamo", "Dynamo", "Dinamo", "SODynamoProgression",
                R"({"LifeTimeFactor": 1.2}, {"LifeTimeFactor": 1.4})");
        // Written after the last PowerUp call, because entries is filled by those calls and a
        // later one would be left out of the catalogue.
        Write("data/gear/power_ups", R"({"class": "SOIngamePowerUps", "powerUps": [)" + entries + "]}");
        Write("data/gear/gears", R"({"class": "SOIngameGears", "PowerUps": "data/gear/power_ups"})");
        Write(
            prefix + "launcher",
            R"({"components": {"Body2D": {"IsTrigger": true, "Radius": 1}, "ProjectileWeapon": {"Name": "NutLauncher", "trigger": "."}}})");
        Write(
            prefix + "plain_weapon",
            R"({"components": {"Body2D": {"IsTrigger": true, "Radius": 1}, "Weapon": {"Name": "Lever", "trigger": "."}}})");
        Write(prefix + "plain_item", R"({"components": {"Item": {"Name": "HeatShield"}}})");
        Write(prefix + "balls", R"({"components": {"RubberBallLauncher": {"Name": "Rubberball"}}})");
        // The fixture's run, with the catalogue that refills the player from the run.
        WriteRunScene(R"(, "objectsDataBase": "data/gear/gears")");
    }
    // Reverse of SetUp: the store goes last, so the run still finds one installed while it is torn
    // down.
    void TearDown() override {
        RunFixture::TearDown();
        DeviceStore::Uninstall();
    }

    // Writes three linked files for one power-up: its table of rows, a template whose component
    // names that table, and a catalogue entry that points at the template. The component class and
    // the kind are separate names, as with class Cafe and kind SonicBoots. Only the template path
    // carries the test's prefix.
    void PowerUp(const std::string& file, const std::string& type, const std::string& kind, const std::string& table,
                 const std::string& rows) {
        Write("data/power_ups/" + file, R"({"class": ")" + table + R"(", "Stats": [)" + rows + "]}");
        Write(prefix + file, R"({"components": {")" + type + R"(": {"Name": ")" + kind +
                                 R"(", "progression": "data/power_ups/)" + file + R"("}}})");
        Write("data/gear/" + file, R"({"class": "SOIngamePowerUp", "Available": true, "id": ")" + kind +
                                       R"(", "template": ")" + prefix + file + R"("})");
        entries += (entries.empty() ? "\"" : ", \"") + std::string("data/gear/") + file + "\"";
    }

    /// As a card or the wheel grants it: held, a level up; else equipped at level 0.
    void Win(PowerUpType kind) {
        Gameplay::GearOffer(*Manager().PlayerData(), Assets::Load<Gameplay::SOIngameGears>("data/gear/gears"), nullptr)
            .GrantPowerUp(kind, *ThePlayer().PowerUpInventory);
    }
    PowerUps::PowerUp* Held(PowerUpType kind) { return ThePlayer().PowerUpInventory->GetPowerUpByName(kind); }
    float MaxLife() { return ThePlayer().GetStat(Stat::StatType::life)->MaxValue(); }
    // Equips from the template and returns the player's own instance, not the template's
    // component. The cast is unchecked, so T must be the class written under that name or a base
    // of it.
    template <class T>
    T& Equip(const char* name) {
        return *static_cast<T*>(
            ThePlayer().WeaponsInventory->EquipWeapon(*Templates::Get(prefix + name).Get<T>(), false));
    }
    template <class T>
    T& EquipItem(const char* name) {
        return *static_cast<T*>(ThePlayer().ItemsInventory->EquipItem(*Templates::Get(prefix + name).Get<T>()));
    }

    std::string prefix;
    // Quoted catalogue paths joined by commas, such as "data/gear/pill", "data/gear/cafe", ready
    // to go inside the powerUps array.
    std::string entries;
};

// From a base of 100, the first pill gives 100 x 1.2 x 1.2 = 144 and the second multiplies by its
// own row once, 144 x 1.5 = 216. A resume that applied the pill again would push the life past
// 216.
TEST_F(PowerUpsInTheRun, APillBroughtBackByAResumedRunLeavesTheSavedLifeAloneEvenWhenResumedTwice) {
    Build();
    Win(PowerUpType::PowerPill);
    Runtime::Step();
    ASSERT_NEAR(MaxLife(), 144, 1e-3) << "the first row twice";
    Win(PowerUpType::PowerPill);
    ASSERT_NEAR(MaxLife(), 216, 1e-3);
    ThePlayer().PowerUpInventory->BannedPowerUpsByPrestige = {PowerUpType::Manual};
    // Advance counts steps, sixty to a second, so this is six seconds of play.
    Runtime::Advance(60 * 6);

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // Focus is lost while the scene still stands, so the run's state is there to be saved;
        // dropping the scene first would leave nothing to resume from. The second visit resumes
        // from what the first resumed run left behind.
        Runtime::NotifyFocus(false);
        Runtime::ResetActive();
        // The player's data asset stays loaded between scenes. Emptying its list makes sure the
        // pill found below comes from the resume data and not from memory.
        Assets::Load<SOPlayerData>("data/run/player").PowerUps().clear();
        Build();
        ASSERT_TRUE(Manager().Resumed());
        Runtime::Advance(30);
        ASSERT_NE(Held(PowerUpType::PowerPill), nullptr);
        EXPECT_EQ(Held(PowerUpType::PowerPill)->Level(), 1);
        EXPECT_NEAR(MaxLife(), 216, 1e-3);
        EXPECT_EQ(ThePlayer().PowerUpInventory->BannedPowerUpsByPrestige, std::vector{PowerUpType::Manual});
    }

    Runtime::ResetActive();
    // Without its resume data the next Build starts a new run, so the pill, the bans and the
    // raised life must all be gone. A fresh pill then gives 144 from 100 again.
    DeviceStore::Get().DeleteKey("ResumeData0");
    Build();
    ASSERT_FALSE(Manager().Resumed());
    EXPECT_EQ(Held(PowerUpType::PowerPill), nullptr);
    EXPECT_TRUE(ThePlayer().PowerUpInventory->BannedPowerUpsByPrestige.empty());
    Win(PowerUpType::PowerPill);
    Runtime::Step();
    EXPECT_NEAR(MaxLife(), 144, 1e-3) << "a pill won in a new run applies in full";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PowerUpsInTheRun, TheFactorsAreSetWhileHeldAndOnlyTheMagnetAndTheManualGiveThemBack) {
    // One factor and its expected values: held after the win, removed after the power-up is taken
    // off. Both kind and type are needed because winning goes by kind and unequipping by class.
    struct Case {
        PowerUpType kind;
        const ClassInfo& type;
        const Gameplay::RunValue<float>* factor;
        float held, removed;
    };
    // The table holds addresses of static factors, so it can be filled before the run exists and
    // still reads the current value at each check.
    const Case cases[] = {
        {PowerUpType::CreditCard, ClassOf<CreditCard>(), &Loot::LootGold::LootGoldFactor, 1.5f, 1.5f},
        {PowerUpType::Manual, ClassOf<Manual>(), &Loot::LootExperience::ExperienceFactor, 1.5f, 1},
        {PowerUpType::Neodimio, ClassOf<Neodimio>(), &Neodimio::DistanceFactor, 2, 1},
        {PowerUpType::Punchout, ClassOf<Punchout>(), &Punchout::DamageBonusPercent, 1.3f, 1.3f},
        {PowerUpType::SmokeBomb, ClassOf<SmokeBomb>(), &SmokeBomb::SmokeBombDodgeProb, 1, 1},
    };
    Build();
    float magnet = 0;
    // The address of the local serves as the listener's key. It must be removed under the same key
    // before the test returns, or the event would keep a lambda that writes to a dead variable.
    Neodimio::OnNeodimioUpdate.Add(&magnet, [&magnet](float factor) { magnet = factor; });
    for (const Case& c : cases) {
        Win(c.kind);
        Runtime::Step();
        EXPECT_FLOAT_EQ(*c.factor, c.held) << c.type.Name();
    }
    EXPECT_FLOAT_EQ(magnet, 2) << "the pickups on the map hear the magnet";
    const float life = ThePlayer().Life();
    // A dodge probability of 1 leaves nothing to chance, so the hit of 10 must cost no life on any
    // roll.
    Gameplay::ApplyHit(ThePlayer(), Gameplay::Hit::Of(-10, WeaponType::EnemyProjectil));
    EXPECT_FLOAT_EQ(ThePlayer().Life(), life) << "a sure dodge";
    for (const Case& c : cases) {
        ThePlayer().PowerUpInventory->UnequipPowerUpByType(c.type);
        EXPECT_FLOAT_EQ(*c.factor, c.removed) << c.type.Name();
    }
    EXPECT_FLOAT_EQ(magnet, 1);
    Neodimio::OnNeodimioUpdate.RemoveAll(&magnet);

    Runtime::ResetActive();
    Build();
    // The four multipliers rest at 1, which changes nothing, while the dodge probability rests at
    // 0, which means no dodge. Values left over from the last run, such as the gold factor of 1.5,
    // must not reach this one.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(*c.factor, c.kind == PowerUpType::SmokeBomb ? 0 : 1) << "a new run";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PowerUpsInTheRun, CoffeeSetsTheSpeedOutrightAndBerriesHealOnTheGameClock) {
    Build([](Gameplay::GameplayStats& stats) {
        stats.PlayerSpeed.bonus = 1;
        stats.PlayerSpeed.factor = 1.5f;
    });
    Win(PowerUpType::SonicBoots);
    Runtime::Step();
    const Stat& speed = *ThePlayer().GetStat(Stat::StatType::speed);
    // The row's 8 takes the place of the base speed, and the run's own bonus and factor still
    // apply: (8 + 1) x 1.5 = 13.5.
    EXPECT_FLOAT_EQ(speed.Value(), 13.5f);
    EXPECT_FLOAT_EQ(speed.MaxValue(), 13.5f);

    int heals = 0;
    StrangeBerries::OnLifeCharged.Add(&heals, [&heals](float) { ++heals; });
    Win(PowerUpType::SpaceJuice);
    // Three seconds take in the heal due at 2 s, which finds the life full and raises no event.
    // The heal at 4 s then falls inside the next stretch and lifts 75 to 85, while the one at 6 s
    // is still to come.
    Runtime::Advance(60 * 3);
    EXPECT_EQ(heals, 0) << "unhurt: healed quietly";
    Gameplay::ApplyHit(ThePlayer(), Gameplay::Hit::Of(-25));
    Runtime::Advance(60 * 2 + 5);
    EXPECT_EQ(heals, 1);
    EXPECT_FLOAT_EQ(ThePlayer().Life(), 85) << "10% of 100 every 2 s";
    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    Runtime::Advance(60 * 5);
    EXPECT_FLOAT_EQ(ThePlayer().Life(), 85) << "nothing while the clock stands";
    Gameplay::GameTime::Instance()->Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // This stretch holds two heals: the first takes 85 to 95, and the second would reach 105 but
    // stops at the maximum of 100.
    Runtime::Advance(60 * 4 + 5);
    EXPECT_FLOAT_EQ(ThePlayer().Life(), 100) << "never above the maximum";
    StrangeBerries::OnLifeCharged.RemoveAll(&heals);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PowerUpsInTheRun, GearPowerUpsReachTheGearHeldAndTheGearEquippedLater) {
    Build([](Gameplay::GameplayStats& stats) {
        stats.PlayerExtraBullets = 1;
        stats.PlayerAttackSpeedFactor = 0.9f;
    });
    auto& launcher = Equip<Weapons::ProjectileWeapon>("launcher");
    auto& plain = Equip<Weapons::Weapon>("plain_weapon");
    auto& item = EquipItem<Items::Item>("plain_item");
    // Held as a plain Item although the template is a RubberBallLauncher, because the checks below
    // compare how the two kinds of item answer to the same power-up.
    auto& balls = EquipItem<Items::Item>("balls");

    Win(PowerUpType::EnergyCell);
    Runtime::Step();
    EXPECT_EQ(launcher.ProjectilesAdded, 3) << "the row and the run's extra bullet";
    EXPECT_EQ(item.ProjectilesAdded(), 3);
    // The level up replaces the row's 2 with 3 on the gear already held, without the run's extra
    // bullet, so the count stays at 3. A launcher equipped afterwards gets the row and the bullet,
    // 3 + 1 = 4.
    Win(PowerUpType::EnergyCell);
    EXPECT_EQ(launcher.ProjectilesAdded, 3) << "the run's bullet is not added again";
    auto& later = Equip<Weapons::ProjectileWeapon>("launcher");
    EXPECT_EQ(later.ProjectilesAdded, 4);

    Win(PowerUpType::EnergyDrink);
    Runtime::Step();
    // Gear already held takes the row's 0.8 as it is. The launcher equipped later also gets the
    // run's own factor, 0.8 x 0.9 = 0.72.
    EXPECT_FLOAT_EQ(plain.AttackTimeFactor, 0.8f);
    EXPECT_FLOAT_EQ(item.AttackTimeFactor, 0.8f);
    auto& lateLauncher = Equip<Weapons::ProjectileWeapon>("launcher");
    EXPECT_FLOAT_EQ(lateLauncher.AttackTimeFactor, 0.72f);

    Win(PowerUpType::BulletAmplifier);
    Runtime::Step();
    EXPECT_FLOAT_EQ(launcher.ProjectileScale, 1.5f);
    EXPECT_FLOAT_EQ(item.TransistorScale, 1.5f);
    ThePlayer().PowerUpInventory->UnequipPowerUpByType(ClassOf<Transistor>());
    EXPECT_FLOAT_EQ(launcher.ProjectileScale, 1);
    EXPECT_FLOAT_EQ(balls.TransistorScale, 1) << "the rubber balls shrink back";
    EXPECT_FLOAT_EQ(item.TransistorScale, 1.5f) << "other items keep their size";

    float announced = 0;
    Dynamo::OnDynamoUpdated.Add(&announced, [&announced](float factor) { announced = factor; });
    const auto& gears = Assets::Load<Gameplay::SOIngameGears>("data/gear/gears");
    // This raises the catalogue's template, not a power-up the player holds, so the second row's
    // 1.4 is announced and no item changes. The win that follows still equips at level 0 and gives
    // 1.2.
    gears.PowerUps()->GetPowerUp(PowerUpType::Dinamo)->Template()->SetLevel(1);
    EXPECT_FLOAT_EQ(announced, 1.4f) << "a template's level is announced too";
    EXPECT_FLOAT_EQ(item.LifeTimeFactor, 1) << "but reaches no item";
    Win(PowerUpType::Dinamo);
    EXPECT_FLOAT_EQ(balls.LifeTimeFactor, 1.2f);
    Runtime::Step();
    // HeatShield is the name in the plain item's template. Taking it off lets the same template be
    // equipped afresh, and the item reference from above is not read again after this.
    ThePlayer().ItemsInventory->UnEquipItemByName(Brackenspire::ItemType::HeatShield);
    Runtime::Step();
    EXPECT_FLOAT_EQ(EquipItem<Items::Item>("plain_item").LifeTimeFactor, 1.2f) << "an item equipped later";
    Dynamo::OnDynamoUpdated.RemoveAll(&announced);

    ThePlayer().PowerUpInventory->UnequipPowerUpByType(ClassOf<Duplicator>());
    ThePlayer().PowerUpInventory->UnequipPowerUpByType(ClassOf<Tabasco>());
    // Taking the power-ups off sets gear to the neutral values 0 and 1, not to the run's own extra
    // bullet and 0.9.
    EXPECT_EQ(launcher.ProjectilesAdded, 0);
    EXPECT_EQ(balls.ProjectilesAdded(), 0);
    EXPECT_FLOAT_EQ(plain.AttackTimeFactor, 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The cards stop one level short of the wheel's cap: every level either can
// reach needs its row and its text.
TEST(PowerUpCatalogue, EveryKindIsOfferedWithItsOwnTemplateARowAndATextForEveryLevel) {
    test::UseGameContent();
    const auto& catalogue = Assets::Load<Gameplay::SOIngamePowerUps>("data/run/gear/power_ups");
    constexpr std::size_t wheelLevels = 5;
    std::vector<PowerUpType> kinds;
    for (const Gameplay::SOIngamePowerUp* entry : catalogue.PowerUps()) {
        ASSERT_NE(entry, nullptr);
        SCOPED_TRACE(std::string(NameOf(entry->Id())));
        kinds.push_back(entry->Id());
        EXPECT_TRUE(entry->Available);
        ASSERT_NE(entry->Template(), nullptr);
        EXPECT_EQ(entry->Template()->Name, entry->Id()) << "the kind the inventory looks it up by";
        EXPECT_FALSE(entry->GetName().empty());
        EXPECT_FALSE(entry->GetImage().empty());
        EXPECT_EQ(entry->Descriptions().size(), wheelLevels);
        PowerUps::PowerUp& model = *entry->Template();
        // An excessive level is cut down to the last row, so the level that comes back tells how
        // many rows there are: five rows give 4. The template is shared, so it is put back to
        // level 0 afterwards.
        model.SetLevel(99);
        EXPECT_EQ(model.Level(), static_cast<int>(wheelLevels) - 1) << "one row per level";
        model.SetLevel(0);
    }
    // Sorting puts equal kinds side by side, which std::unique needs to find them. Thirteen
    // entries with no repeat mean thirteen different kinds.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds.size(), 13u);
    EXPECT_EQ(std::unique(kinds.begin(), kinds.end()), kinds.end());
    Assets::UnloadAll();
}

}  // namespace
}  // namespace Drovenix::PowerUps
