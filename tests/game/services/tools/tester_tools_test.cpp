/*
 * Tests the tester tools: who may see them, and what the panel does to a player's profile. A case
 * prepares the profile, opens the panel, changes counts in its fields or grids, and applies them,
 * after which the profile is read back. Fields take their values when the panel opens and a grid
 * is built when its page is first shown, so the order of these steps decides what an apply writes.
 * The last two cases test a frame rate counter and a change to spawn schedules without any panel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/backend/tester_access.h"
#include "game/common/app_state.h"
#include "game/data/user/body_parts_user_data.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/services/tools/debug_tools.h"
#include "game/services/tools/qa_editor.h"
#include "game/ui/equipment/item_auto_view.h"
#include "support/game_content.h"

namespace Drovenix::Tools {
namespace {

using Brackenspire::Chapters;
using Brackenspire::WeaponType;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::User::EquipmentUserData;
using Brackenspire::Data::User::SOUserData;
using Brackenspire::Data::User::WeaponUserData;

/// The menu's tester panel on a fresh profile of the real player asset, which
/// stays unsigned (id 0), so a save sends nothing and no marked tester plays.
class TesterTools : public ::testing::Test {
protected:
    // The scene is reset before the player asset is loaded, and the profile is cleared before it
    // loads, so nothing a previous case applied carries over.
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("Menu");
        player = &Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player");
        profile = &player->Data();
        profile->Reset();
        profile->Load();
    }
    // Clears the forced build flag, which is shared by the whole process and would otherwise open
    // the tools in later cases.
    void TearDown() override {
        Drovenix::AppState::Get().developmentBuild.reset();
        Runtime::ResetActive();
    }

    // The flag is set before the panel is made, because a copy made for an unmarked player outside
    // a development build turns itself inactive. One frame lets the panel start, and the toggle
    // then leaves it open.
    SceneObject& Panel() {
        Drovenix::AppState::Get().developmentBuild = true;
        SceneObject& panel = Instantiate(Templates::Get("ui/tools/tester_panel"));
        Runtime::Advance(1);
        editor = panel.Get<QAEditor>();
        editor->TogglePanel();
        return panel;
    }
    // Shows a page once, so that its grids build on their first frame.
    QAEquipmentCollection& Grid(SceneObject& panel, int tab, const char* path) {
        editor->SelectTab(tab);
        Runtime::Advance(1);
        return *panel.Find(path)->Get<QAEquipmentCollection>();
    }
    QAWidget& Field(SceneObject& panel, int index) {
        return *panel.Find("Panel/Frame/Pages/Values/Scroll/Content/Field" + std::to_string(index))->Get<QAWidget>();
    }
    // Adds straight to the inventory, past the panel. The constructor takes the level before the
    // rarity, the other way round from this helper.
    WeaponUserData& Own(WeaponType type, Brackenspire::Data::Rarity rarity, int level) {
        return profile->Inventory().Add(std::make_unique<WeaponUserData>(type, level, rarity, 0, false, 0));
    }

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    SOUserData* profile = nullptr;
    // Null until Panel() has run, so Grid() and a direct apply both need the panel made first.
    QAEditor* editor = nullptr;
};

constexpr const char* WeaponsGrid = "Panel/Frame/Pages/Weapons/Scroll/Content";
constexpr const char* ArmorGrid = "Panel/Frame/Pages/Gear/Scroll/Content/Armor";
constexpr const char* PartsGrid = "Panel/Frame/Pages/Parts/Grid";

// Only the back-end's mark or a development build opens the tools; a
// release build shows nothing of them to anyone else.
TEST_F(TesterTools, OnlyAMarkedTesterOrADevelopmentBuildSeesTheTools) {
    // The full truth table: either the mark or the build is enough, and only the lack of both
    // refuses.
    const struct {
        bool development, marked, allowed;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        Drovenix::AppState::Get().developmentBuild = c.development;
        EXPECT_EQ(TesterAccess::Allowed(c.marked), c.allowed) << c.development << c.marked;
    }

    for (const bool development : {false, true}) {
        Drovenix::AppState::Get().developmentBuild = development;
        for (const char* tools : {"ui/tools/tester_panel", "ui/tools/run_tools"}) {
            SceneObject& copy = Instantiate(Templates::Get(tools));
            EXPECT_EQ(copy.ActiveSelf(), development) << tools << ": an unmarked player, development " << development;
        }
    }
}

TEST_F(TesterTools, AFieldStepsUpWithoutBoundAndDownToZero) {
    SceneObject& panel = Panel();
    QAWidget& gold = Field(panel, 0);
    gold.SetCount(7);
    EXPECT_EQ(panel.Find("Panel/Frame/Pages/Values/Scroll/Content/Field0/Count")->Get<eng::Text>()->text, "0007");
    // The step begins at 1, which is why the first change gives 5. After 100 it wraps to 1, and
    // the last change leaves it at 5 for the sums below.
    for (const int step : {5, 10, 50, 100, 1, 5}) {
        gold.ChangeAddCount();
        EXPECT_EQ(gold.CountToAdd(), step);
    }
    // 7 - 5 = 2, and the next subtraction would give -3 but is held at 0.
    gold.Sustract();
    EXPECT_EQ(gold.Count(), 2);
    gold.Sustract();
    EXPECT_EQ(gold.Count(), 0);
    gold.SetCount(12340);
    gold.Add();
    // 12340 + 5 = 12345: four digits are the least shown, not a limit.
    EXPECT_EQ(panel.Find("Panel/Frame/Pages/Values/Scroll/Content/Field0/Count")->Get<eng::Text>()->text, "12345");
}

// The fields start from the profile as it is when the panel opens, so an
// apply never writes back a balance the menu has spent since.
TEST_F(TesterTools, TheFieldsReadTheProfileWhenThePanelOpensAndApplyWritesThem) {
    SceneObject& panel = Panel();
    // Closes the panel that Panel() left open. The gold changes while it is closed, and opening it
    // again must read the new balance.
    editor->TogglePanel();
    profile->Wallet().Set(CurrencyType::Gold, 4321);
    editor->TogglePanel();
    EXPECT_EQ(Field(panel, 0).Count(), 4321);

    Field(panel, 1).SetCount(77);  // gems
    Field(panel, 6).SetCount(9);   // user level
    Field(panel, 8).SetCount(0);   // chapters done
    editor->ApplyAndReboot();
    // The gold field was not edited, so the apply writes back the balance read at the second
    // opening.
    EXPECT_EQ(profile->Wallet().Get(CurrencyType::Gold), 4321);
    EXPECT_EQ(profile->Wallet().Get(CurrencyType::Gems), 77);
    EXPECT_EQ(profile->Progress().Level(), 9);
    EXPECT_FALSE(profile->Progress().ShouldRewardLevel()) << "no rewards fall due for the levels skipped";
    EXPECT_EQ(profile->Progress().Chapter(), Chapters::None);

    // Far more chapters than there are: the count is held at the last chapter that can be done,
    // two below the size of the enum.
    Field(panel, 8).SetCount(500);
    editor->ApplyAndReboot();
    EXPECT_EQ(static_cast<int>(profile->Progress().Chapter()), EnumCount<Chapters>() - 2) << "every chapter done";
}

// Of several alike, the weapons at the end of the list stay and the pieces
// at its start; new ones are added for what is still wanted.
TEST_F(TesterTools, ApplyKeepsTheLastWeaponsAndTheFirstPiecesOfAKind) {
    // Removes the weapons the profile started with, so the sizes and positions checked below
    // depend only on what this case adds.
    for (const auto& owned : profile->Inventory().Weapons()) profile->Inventory().Remove(*owned);
    Own(WeaponType::Sword, Brackenspire::Data::Rarity::Rare, 1);
    Own(WeaponType::Sword, Brackenspire::Data::Rarity::Rare, 2);
    Own(WeaponType::Sword, Brackenspire::Data::Rarity::Rare, 3);
    auto& inventory = profile->Inventory();
    // Three alike that differ only by level, so the level tells which piece was kept.
    for (const int level : {1, 2, 3})
        inventory.Add(std::make_unique<EquipmentUserData>(Brackenspire::EquipmentType::StarDust_Armor, level,
                                                          Brackenspire::Data::Rarity::Common, 0, false, 0));
    SceneObject& panel = Panel();
    QAEquipmentCollection& weapons = Grid(panel, 1, WeaponsGrid);
    QAEquipmentCollection& armor = Grid(panel, 2, ArmorGrid);
    // The grid counted the three swords already owned when it was built. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((weapons.WeaponsCount()[{WeaponType::Sword, Brackenspire::Data::Rarity::Rare}]), 3);
    // One sword fewer than owned by two, and two levers more than owned by two, so a single apply
    // has to remove and add. That leaves 1 + 2 = 3 weapons.
    weapons.WeaponsCount()[{WeaponType::Sword, Brackenspire::Data::Rarity::Rare}] = 1;
    weapons.WeaponsCount()[{WeaponType::Lever, Brackenspire::Data::Rarity::Epic}] = 2;
    armor.ItemsCount()[{Brackenspire::EquipmentType::StarDust_Armor, Brackenspire::Data::Rarity::Common}] = 1;

    editor->ApplyAndReboot();

    const auto owned = inventory.Weapons();
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]->Level(), 3) << "the last sword of the three";
    // The sword that was kept ends up equipped, although none of the three was set so by hand.
    EXPECT_TRUE(owned[0]->Equiped());
    EXPECT_EQ(owned[1]->Id(), WeaponType::Lever);
    EXPECT_EQ(owned[1]->Level(), 0) << "a new piece is fresh";
    const auto pieces = inventory.GetEquipment(Brackenspire::Data::BodyPart::Armor);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->Level(), 1) << "the first armor of the three";
}

TEST_F(TesterTools, NoWeaponsWantedLeavesOneCommonNutLauncherEquipped) {
    Own(WeaponType::Sword, Brackenspire::Data::Rarity::Rare, 1);
    SceneObject& panel = Panel();
    QAEquipmentCollection& weapons = Grid(panel, 1, WeaponsGrid);
    // Sets each kind in the grid to zero, so the weapons the profile started with go as well as
    // the sword added above.
    for (auto& [key, count] : weapons.WeaponsCount()) count = 0;
    editor->ApplyAndReboot();
    const auto owned = profile->Inventory().Weapons();
    ASSERT_EQ(owned.size(), 1u);
    // An apply that would leave no weapon at all puts this one in, so the player always has
    // something equipped.
    EXPECT_EQ(owned[0]->Id(), WeaponType::NutLauncher);
    EXPECT_EQ(owned[0]->Rarity(), Brackenspire::Data::Rarity::Common);
    EXPECT_TRUE(owned[0]->Equiped());
}

// A grid never shown has no say: the gear stays exactly as it was.
TEST_F(TesterTools, ApplyingBeforeAGridWasShownLeavesItsGearAlone) {
    Own(WeaponType::Sword, Brackenspire::Data::Rarity::Rare, 4);
    const std::size_t weapons = profile->Inventory().Weapons().size();
    // Opens the panel on its values and never selects the weapons page, so that grid is not built.
    Panel();
    editor->ApplyAndReboot();
    ASSERT_EQ(profile->Inventory().Weapons().size(), weapons);
    // The sword was added last, so it is still at the end, with its level unchanged.
    EXPECT_EQ(profile->Inventory().Weapons().back()->Level(), 4);
}

// The add and remove switch steers the gear grids only: on the values and the actions it would do nothing.
TEST_F(TesterTools, TheAddAndRemoveSwitchShowsOnlyWithTheGearPages) {
    SceneObject& panel = Panel();
    SceneObject* add = panel.Find("Panel/Frame/Add");
    SceneObject* remove = panel.Find("Panel/Frame/Remove");
    ASSERT_TRUE(add && remove);
    EXPECT_FALSE(add->ActiveInHierarchy()) << "the panel opens on the values";
    // Indexed by page: 0 holds the values, 1 to 3 the weapons, gear and parts, and 4 the actions.
    const bool shownOn[] = {false, true, true, true, false};
    // Gear pages alternate with the others, so the buttons have to appear and disappear again, not
    // just change once.
    for (int tab : {1, 0, 2, 4, 3}) {
        editor->SelectTab(tab);
        EXPECT_EQ(add->ActiveInHierarchy(), shownOn[tab]) << "page " << tab;
        EXPECT_EQ(remove->ActiveInHierarchy(), shownOn[tab]) << "page " << tab;
    }
}

TEST_F(TesterTools, MaterialsGoByFiftyAndNeverBelowZero) {
    profile->Inventory().BodyParts().Set(Brackenspire::Data::BodyPart::Gloves, 30);
    SceneObject& panel = Panel();
    QAEquipmentCollection& parts = Grid(panel, 3, PartsGrid);
    auto* gloves = panel.Find(std::string(PartsGrid) + "/Gloves")->Get<UI::ItemAutoView>();
    auto* boots = panel.Find(std::string(PartsGrid) + "/Boots")->Get<UI::ItemAutoView>();
    // The action stays set for the touches that follow: the same touch takes away here and adds
    // after the switch below.
    panel.Get<QAEquipmentActions>()->SetRemoveAction();
    gloves->Touch();
    boots->Touch();
    // 30 - 50 and 0 - 50 are both held at 0.
    EXPECT_EQ(parts.PartsCount()[Brackenspire::Data::BodyPart::Gloves], 0);
    EXPECT_EQ(parts.PartsCount()[Brackenspire::Data::BodyPart::Boots], 0);
    panel.Get<QAEquipmentActions>()->SetAddAction();
    boots->Touch();
    editor->ApplyAndReboot();
    EXPECT_EQ(profile->Inventory().BodyParts().Get(Brackenspire::Data::BodyPart::Gloves), 0);
    // The boots were at 0 after the removal, so one added step gives exactly 50. A debt kept from
    // below zero would have left less.
    EXPECT_EQ(profile->Inventory().BodyParts().Get(Brackenspire::Data::BodyPart::Boots), 50);
}

TEST(FrameCounter, AWindowShowsItsRoundedRateAndCarriesItsOverrun) {
    FrameCounter counter;
    // 59 frames in 1.02 s: 57.84 a second.
    for (int i = 0; i < 58; ++i) EXPECT_EQ(counter.CountFrame(0.986f / 58), "");
    // The first 58 frames add up to 0.986 s, short of a full second, so they return an empty text.
    // This one brings the sum to 1.02 s and closes the window.
    EXPECT_EQ(counter.CountFrame(0.034f), "58 FPS");
    // The 0.02 s past the second starts the next window, while the frame count begins again at 0.
    // The tolerance allows for rounding in the sum of 58 floats.
    EXPECT_NEAR(counter.fpsTimer, 0.02f, 1e-3f);
    EXPECT_EQ(counter.frame, 0);
}

TEST(WaveShifter, AWholeSecondShiftMovesEveryEntryElseAWholeFactorPacesThem) {
    const struct {
        // From time 10 and spacing 2: an offset of -3.5 moves the time to 6.5 and the factor 4 is
        // ignored. Offsets under a whole second do nothing, which leaves the factor to act: 3
        // multiplies the spacing to 6, -2 divides it to 1, and 0 or 0.5 change nothing.
        float offset, ratio, time, spacing;
    } cases[] = {{-3.5f, 4, 6.5f, 2}, {0.9f, 0, 10, 2}, {0.9f, -2, 10, 1}, {0, 0.5f, 10, 2}, {0, 3, 10, 6}};
    for (const auto& c : cases) {
        Gameplay::SOCharacterSpawnData schedule;
        // Two entries, so that a change reaching only the first would be noticed.
        schedule.Data.resize(2);
        for (auto& entry : schedule.Data) entry.Time = 10, entry.Ratio = 2;
        SpawnerModifier::Modify(schedule, c.offset, c.ratio);
        for (const auto& entry : schedule.Data) {
            EXPECT_FLOAT_EQ(entry.Time, c.time) << c.offset << " " << c.ratio;
            EXPECT_FLOAT_EQ(entry.Ratio, c.spacing) << c.offset << " " << c.ratio;
        }
    }
}

}  // namespace
}  // namespace Drovenix::Tools
