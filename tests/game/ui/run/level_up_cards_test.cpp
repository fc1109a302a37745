/*
 * Plays the level-up cards in the real run scene. OpenCards gives the player exactly the
 * experience for the next level and steps until the popup is ready; Find, CardName and TakeCard
 * then read and tap the widgets of the popup it stored. Equipment lives twice, as objects in the
 * player's inventories and as records in the player data, so the helpers set both and the tests
 * check both. The deal is random, so tests reroll until the wanted card appears or compare the
 * dealt cards together with the pools.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/data/records/currency.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/items/item_inventory.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gear_offer.h"
#include "game/run/player.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/run/gameplay_ui.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "game/ui/run/run_display.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::ItemType;
using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;
using Brackenspire::Data::CurrencyType;
using Gameplay::GameManager;
using Gameplay::GameTime;

/// The real run scene, started, with the level-up popup opened on demand.
class LevelUpCards : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and keeps the test body from running, so tests can use
    // these pointers without checking them again.
    void SetUp() override {
        test::OpenRunScene(5);
        Runtime::Advance(30);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->IsGameStarted());
        data = manager->PlayerData();
        profile = &Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    }
    // Tests change the shared profile (its benefits): it is loaded afresh for the next.
    void TearDown() override {
        // The scene goes before the assets it was built from. The profile pointer is dead after
        // this, and SetUp loads it again.
        Runtime::ResetActive();
        Assets::UnloadAll();
    }

    static void Tap(SceneObject& widget) {
        for (int i = 0; i < 8; ++i) Runtime::Step();  // past the shared press throttle
        // The centre is taken after the waiting steps, so a widget that moved meanwhile is still
        // hit. Down and up each get a step of their own, which lets the input see a press and then
        // a release.
        const Vec2 at = RectOf(widget).WorldRect().Center();
        Input::Queue({.type = PointerEvent::Type::Down, .pointer = 0, .position = at});
        Runtime::Step();
        Input::Queue({.type = PointerEvent::Type::Up, .pointer = 0, .position = at});
        Runtime::Step();
    }
    /// Gains a level and steps until its popup has sprung in.
    UpgradeScreenPopup* OpenCards() {
        // Adds just the missing experience, so a single level is gained: with a threshold of 10
        // and 4 already earned, 6 are added.
        data->AddExp(data->Threshold(data->Level()) - data->Exp());
        for (int i = 0; i < 120; ++i) {
            Popup* shown = UpgradeScreenPopup::Shown(*manager);
            // Being shown is not enough: while the popup still animates its cards may not take a
            // tap. If it is not ready within 120 steps the result is null, and the stored popup is
            // left as it was.
            if (shown && shown->IsShown() && !shown->Animating()) {
                popup = shown;
                return shown->Object().Get<UpgradeScreenPopup>();
            }
            Runtime::Step();
        }
        return nullptr;
    }
    // Paths start at the popup's own object, so OpenCards must have succeeded first, and a
    // reference found here does not outlive that popup.
    SceneObject& Find(const std::string& path) const {
        SceneObject* found = popup->Object().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Cards are told apart by the name on show, not by an id: the weapon MachineGun, for one,
    // reads "Rivet Gun".
    std::string CardName(int card) const {
        return Find("Panel/Column/Card" + std::to_string(card) + "/Name").Get<Text>()->text;
    }
    /// Steps until the popup has gone.
    void UntilClosed() {
        // Gives up after 60 steps without failing, so a test that depends on the popup being gone
        // has to check for it.
        for (int i = 0; i < 60 && UpgradeScreenPopup::Shown(*manager); ++i) Runtime::Step();
    }
    /// Taps the card that offers `name`; false when none does.
    bool TakeCard(const std::string& name) {
        // A card with nothing to offer is inactive and is passed over, as its text could be left
        // from an earlier deal.
        for (int card = 0; card < 3; ++card)
            if (Find("Panel/Column/Card" + std::to_string(card)).ActiveSelf() && CardName(card) == name) {
                SceneObject& target = Find("Panel/Column/Card" + std::to_string(card));
                Tap(target);
                Tap(target);  // hiding: ignored
                // The popup is gone after this, so a caller has to open new cards before it uses
                // Find or its cards pointer again.
                UntilClosed();
                return true;
            }
        return false;
    }
    /// Puts the run's main weapon and an item at a level, as cards would have.
    void Hold(ItemType item, int level) {
        Items::ItemInventory& items = *manager->GetPlayer()->ItemsInventory;
        // Any type other than the first two falls through to the mower blades, so this helper
        // serves just these three items.
        auto& model = *Templates::Get(item == ItemType::Rubberball   ? "templates/items/rubber_ball"
                                      : item == ItemType::HeatShield ? "templates/items/heat_shield"
                                                                     : "templates/items/mower_blade")
                           .Get<Items::Item>();
        // The template is shared, so its level is put back to 0 before it is equipped. The wanted
        // level goes on the item that EquipItem returns.
        model.SetLevel(0);
        items.EquipItem(model)->SetLevel(level);
        // The record has to be added by hand, as equipping alone is not what the cards do: they
        // also keep the player data in step.
        data->Items().push_back({item, level});
    }
    void GunAt(int level) {
        // The gun must still be held: once it has evolved, both lookups find nothing to set the
        // level on.
        manager->GetPlayer()->WeaponsInventory->GetWeaponByName(WeaponType::MachineGun)->SetLevel(level);
        data->GetWeapon(WeaponType::MachineGun)->Level = level;
    }

    GameManager* manager = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* data = nullptr;
    Brackenspire::Data::User::SOUserData* profile = nullptr;
    // Set by OpenCards and read by Find; it is stale from the moment the cards close until
    // OpenCards succeeds again.
    Popup* popup = nullptr;
};

TEST_F(LevelUpCards, AFirstLevelDealsTheGunAndNewItemsAndANewItemIsEquippedAndAnnounced) {
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(GameTime::Instance()->Paused());
    // Nine things to offer at level 1 (the gun and eight items, no power-ups yet): three are dealt, six stay in the
    // pools.
    EXPECT_EQ(cards->CardCount(), 3);
    EXPECT_EQ(cards->WeaponPool().size() + cards->ItemPool().size() + cards->PowerUpPool().size(), 6u);
    int announced = 0;
    // The listener is keyed by the manager. Counting calls also covers the second tap inside
    // TakeCard, which would make the count 2 if it were taken as another choice.
    UpgradeScreenPopup::OnItemAdquired.Add(manager, [&](Items::Item& item) {
        EXPECT_EQ(item.Name, ItemType::HeatShield);
        ++announced;
    });
    // TakeCard both looks for the card and takes it, so the loop ends on success; otherwise
    // Setup(true) deals again, at most 20 times.
    for (int rerolls = 0; rerolls < 20 && !TakeCard("Heat Shield"); ++rerolls) cards->Setup(true);
    EXPECT_EQ(announced, 1);
    const auto* entry = data->GetItem(ItemType::HeatShield);
    ASSERT_NE(entry, nullptr);
    // Levels count from 0, so a newly gained item is recorded at 0 and not at 1.
    EXPECT_EQ(entry->Level, 0);
    ASSERT_NE(manager->GetPlayer()->ItemsInventory->GetItemByName(ItemType::HeatShield), nullptr);
    EXPECT_FALSE(manager->Context()->LevelUp.open);
    EXPECT_FALSE(GameTime::Instance()->Paused());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Over the dimmed display the cards carry the run's level on a full, looping
// bar, which goes as soon as a card is used; outside a beacon run no count of
// upgrades left is shown.
TEST_F(LevelUpCards, TheCardsCarryTheLevelOnALoopingBarThatGoesOnceACardIsUsed) {
    ASSERT_NE(OpenCards(), nullptr);
    SceneObject& bar = Find("Panel/Experience");
    EXPECT_TRUE(bar.ActiveInHierarchy());
    // The stored level counts from 0 and the bar from 1, hence the added one.
    EXPECT_EQ(Find("Panel/Experience/Level").Get<Text>()->text, std::to_string(data->Level() + 1));
    auto* loop = bar.Get<FakePlayerExperience>();
    ASSERT_NE(loop, nullptr);
    const int first = loop->FeedbackColorIndex();
    // The run is paused while the cards are up, so the colours have to change without the run's
    // time moving.
    Runtime::Advance(40);
    EXPECT_NE(loop->FeedbackColorIndex(), first) << "its colours loop while the cards are up";
    EXPECT_FALSE(Find("Panel/Remaining").ActiveSelf());
    // A bare Tap, since TakeCard would step until the popup had closed and leave no bar to look
    // at.
    Tap(Find("Panel/Column/Card0"));
    EXPECT_FALSE(bar.ActiveSelf()) << "a used card takes the bar away while the popup hides";
    UntilClosed();
}

TEST_F(LevelUpCards, CardsShowTheStarsOfTheLevelTheyGiveAndWhatTheyEvolveWith) {
    // Level 1 makes the balls a held item, so one deal can mix a raised item, the gun and new
    // items, each with its own expected stars.
    Hold(ItemType::Rubberball, 1);
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // Checked on the first deal and again after a reroll, which shows only its own icons.
    for (int deal = 0; deal < 2; ++deal) {
        for (int card = 0; card < 3; ++card) {
            const std::string at = "Panel/Column/Card" + std::to_string(card);
            SceneObject& stars = Find(at + "/Stars");
            int full = 0;
            // A card shows one full star more than the level it gives. The balls go from 1 to 2
            // and show three, the gun goes from 0 to 1 and shows two, and a new item at 0 shows
            // one.
            for (std::size_t i = 0; i < stars.ChildCount(); ++i)
                full += stars.Child(i).Get<Image>()->sprite == "ui/kit/star_filled";
            SceneObject& evolves = Find(at + "/EvolvesWith");
            int icons = 0;
            // The row's "Mark" child is decoration and is not counted. If the row itself is hidden
            // the count stays 0, whatever its children say.
            for (std::size_t i = 0; i < evolves.ChildCount(); ++i)
                icons += evolves.ActiveSelf() && evolves.Child(i).ActiveSelf() && evolves.Child(i).Name() != "Mark";
            const std::string name = CardName(card);
            if (name == "Rubber Balls") {
                EXPECT_EQ(full, 3) << "held at level 1: the card gives level 2";
                EXPECT_FALSE(Find(at + "/New").ActiveSelf());
                EXPECT_EQ(icons, 3) << "the gun, the heat shield and the mower blades";
            } else if (name == "Rivet Gun") {
                EXPECT_EQ(full, 2);
                EXPECT_EQ(icons, 1) << "the rubber balls";
            } else {
                EXPECT_EQ(full, 1) << name;
                EXPECT_TRUE(Find(at + "/New").ActiveSelf()) << name;
                EXPECT_EQ(icons, 2) << name << ": the other two items";
            }
        }
        cards->Setup(true);
    }
}

TEST_F(LevelUpCards, AGunAndItsPartnerAtTheTopLevelEvolveIntoThePrestigeWeapon) {
    // 3 is the top level a card can give. Both partners have to stand there before the evolution
    // is offered.
    GunAt(3);
    Hold(ItemType::Rubberball, 3);
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // The capped gun offers its evolution; the capped balls' evolutions need partners not held.
    for (int rerolls = 0; rerolls < 20 && !TakeCard("Rivet Storm"); ++rerolls) cards->Setup(true);
    Runtime::Step();
    auto& weapons = *manager->GetPlayer()->WeaponsInventory;
    EXPECT_EQ(weapons.GetWeaponByName(WeaponType::MachineGun), nullptr);
    ASSERT_NE(weapons.GetWeaponByName(WeaponType::Gatlin), nullptr);
    // Still a single record: the evolved weapon replaces the gun's instead of joining it, and
    // starts again at level 0.
    ASSERT_EQ(data->Weapons().size(), 1u);
    EXPECT_EQ(data->Weapons()[0].Id, WeaponType::Gatlin);
    EXPECT_EQ(data->Weapons()[0].Level, 0);
    EXPECT_NE(data->GetItem(ItemType::Rubberball), nullptr) << "a weapon's evolution keeps its items";
    // The evolved gun is no longer offered, and fills the weapon's slot.
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // The weapon takes the first place in the item row, so the evolved gun's icon is looked for in
    // Item0.
    EXPECT_EQ(Find("Panel/Slots/Items/Item0/Icon").Get<Image>()->sprite, "art/icons/weapon_gatlin");
    // Dealt cards leave the pools, so the pool and the three cards both have to be searched to
    // show that something is not offered.
    for (WeaponType id : cards->WeaponPool()) EXPECT_NE(id, WeaponType::Gatlin);
    for (int card = 0; card < 3; ++card) EXPECT_NE(CardName(card), "Rivet Storm");
}

TEST_F(LevelUpCards, TwoItemsAtTheTopLevelEvolveIntoOnePrestigeItemThatTakesBothPlaces) {
    Hold(ItemType::Rubberball, 3);
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // The two questions look from both ends: whether a held item can evolve, and whether a given
    // prestige item has all it needs. With one partner missing both answers are no.
    EXPECT_FALSE(cards->IsThisItemPrestigeReady(ItemType::Rubberball)) << "its partner is not held yet";
    EXPECT_FALSE(cards->IsThisPestigeReady(ItemType::HulaHawk));
    EXPECT_EQ(cards->MaxedRewards(), 1) << "capped with nothing to evolve into";
    // Any card will do here; it closes this set so that the next one opens with the heat shield
    // held as well.
    TakeCard(CardName(0));
    Hold(ItemType::HeatShield, 3);
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->IsThisItemPrestigeReady(ItemType::Rubberball));
    EXPECT_TRUE(cards->IsThisPestigeReady(ItemType::HulaHawk));
    EXPECT_TRUE(cards->IsPrestige(ItemType::HulaHawk));
    EXPECT_FALSE(cards->IsPrestige(ItemType::Rubberball));
    EXPECT_EQ(cards->MaxedRewards(), 0) << "both capped items evolve, so neither holds a slot";
    for (int rerolls = 0; rerolls < 30 && !TakeCard("Hula Hawk"); ++rerolls) cards->Setup(true);
    Runtime::Step();
    auto& items = *manager->GetPlayer()->ItemsInventory;
    EXPECT_NE(items.GetItemByName(ItemType::HulaHawk), nullptr);
    // Unlike a weapon's evolution, which keeps its items, this one uses up both partners. They
    // have to go from the inventory and from the player data alike.
    EXPECT_EQ(items.GetItemByName(ItemType::HeatShield), nullptr);
    EXPECT_EQ(items.GetItemByName(ItemType::Rubberball), nullptr);
    EXPECT_EQ(data->GetItem(ItemType::HeatShield), nullptr);
    EXPECT_NE(data->GetItem(ItemType::HulaHawk), nullptr);
    // The spent items are not offered again.
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    for (ItemType id : cards->ItemPool()) {
        EXPECT_NE(id, ItemType::HeatShield);
        EXPECT_NE(id, ItemType::Rubberball);
    }
}

TEST_F(LevelUpCards, WithEveryItemSlotFullOnlyHeldItemsGoUp) {
    Hold(ItemType::HeatShield, 1);
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // The limit is changed after the popup opened, so the cards have to be dealt again for it to
    // count.
    cards->maxSlots = 2;  // the gun and one item
    cards->Setup(true);
    std::vector<std::string> names;
    for (int card = 0; card < 3; ++card)
        if (Find("Panel/Column/Card" + std::to_string(card)).ActiveSelf()) names.push_back(CardName(card));
    // Two things can still go up, so the third card has nothing to show and is hidden.
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) EXPECT_TRUE(name == "Heat Shield" || name == "Rivet Gun") << name;
}

TEST_F(LevelUpCards, RerollsFreeOncePerRunThenOnceAShowingByGemsOrByAVideo) {
    auto& wallet = profile->Wallet();
    // Brings the gems to exactly 100 whatever the profile held: with 40 it adds 60, with 250 it
    // takes off 150.
    wallet.Add(CurrencyType::Gems, 100 - wallet.Get(CurrencyType::Gems));
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    SceneObject& free = Find("Panel/Rerolls/Reroll");
    SceneObject& ad = Find("Panel/Rerolls/RerollAd");
    SceneObject& gems = Find("Panel/Rerolls/RerollGems");
    EXPECT_TRUE(free.ActiveSelf());
    EXPECT_FALSE(ad.ActiveSelf());
    EXPECT_FALSE(gems.ActiveSelf());
    Tap(free);
    // The flag belongs to the run and not to the popup, which is why the next set of cards starts
    // without the free reroll.
    EXPECT_FALSE(manager->UpgradePopupReRoll);
    EXPECT_FALSE(free.ActiveSelf());
    EXPECT_TRUE(ad.ActiveSelf());
    EXPECT_TRUE(gems.ActiveSelf());
    // The first tap costs 30 and leaves 70. The second would leave 40 if the button still worked.
    Tap(gems);
    Tap(gems);
    EXPECT_EQ(wallet.Get(CurrencyType::Gems), 70) << "one paid reroll a showing";
    EXPECT_FALSE(ad.ActiveSelf());
    EXPECT_FALSE(gems.ActiveSelf());
    // The next showing offers the paid ones at once, and a watched video deals on the next frame.
    popup->Hide();
    UntilClosed();
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // Looked up again, since the earlier references belong to the popup that has closed.
    SceneObject& ad2 = Find("Panel/Rerolls/RerollAd");
    EXPECT_FALSE(Find("Panel/Rerolls/Reroll").ActiveSelf());
    ASSERT_TRUE(ad2.ActiveSelf());
    // The ad's result is handed over directly, so no video is played. An amount of 0 stands for
    // one that earned nothing.
    cards->OnAdFinished({.Block = "reroll", .Amount = 0});
    Runtime::Step();
    EXPECT_TRUE(ad2.ActiveSelf()) << "an ad without a reward changes nothing";
    cards->OnAdFinished({.Block = "reroll", .Amount = 1});
    // The reward is noted now and acted on in the next step, so the button is still there at this
    // point.
    EXPECT_TRUE(ad2.ActiveSelf());
    Runtime::Step();
    EXPECT_FALSE(ad2.ActiveSelf());
    EXPECT_FALSE(Find("Panel/Rerolls/RerollGems").ActiveSelf());
    EXPECT_EQ(wallet.Get(CurrencyType::Gems), 70);
}

TEST_F(LevelUpCards, WithoutAdsTheVideoRerollDealsWithoutAVideo) {
    // The benefit has to be in place before the cards open, so that the button is set up for a
    // player without ads.
    profile->Benefits().SetMonthlyCards(
        [] { return std::vector{Brackenspire::Data::User::Benefits(true, 0, 0, 0, 0)}; });
    // Marks the free reroll as used, which brings the video button up at once.
    manager->UpgradePopupReRoll = false;
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(Find("Panel/Rerolls/RerollAd/Icon").Get<Image>()->sprite, "ui/inline/26");
    Tap(Find("Panel/Rerolls/RerollAd"));
    Runtime::Step();
    EXPECT_FALSE(Find("Panel/Rerolls/RerollAd").ActiveSelf());
    // The cards are the one popup open; an ad panel would make it two.
    EXPECT_TRUE(Popups::Open().size() == 1) << "no ad panel";
}

// Levels that land while the cards are still shown wait for them: however many
// arrive, closing the cards opens one new set, not one per level.
TEST_F(LevelUpCards, LevelsBehindTheShownCardsOpenOneSetWhenTheyClose) {
    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    // Raises the level event directly, twice, while the cards are up, without adding experience.
    for (int level = 0; level < 2; ++level) data->OnLevelUpdated();
    ASSERT_TRUE(TakeCard(CardName(0)));
    int sets = 0;
    for (int i = 0; i < 60; ++i) {
        Runtime::Step();
        // Counted anew on each step, so the check below sees what is open after the last one: 0
        // would mean the waiting levels were lost, 2 that each opened its own set.
        sets = 0;
        for (const Popup* open : Popups::Open()) sets += open->Object().Name() == "UpgradePopup";
    }
    EXPECT_EQ(sets, 1);
}

// Power-ups stand in the pools from the second level once the first chapter
// has been won: every kind once, less
// the banned ones and those at the top level; a full row of power-up slots
// offers only the held ones that can still go up.
TEST_F(LevelUpCards, PowerUpsAreOfferedFromTheSecondLevelAndAPowerUpCardEquipsIt) {
    const auto& gears = Assets::Load<Gameplay::SOIngameGears>("data/run/gear/gears");
    // Gathers every kind on offer, from the pool and from the dealt cards. A card shows just a
    // name, so it is matched with the names in the gear table to get its kind back.
    const auto offered = [&](const UpgradeScreenPopup& cards) {
        std::set<PowerUpType> kinds(cards.PowerUpPool().begin(), cards.PowerUpPool().end());
        for (int card = 0; card < cards.CardCount(); ++card)
            for (const Gameplay::SOIngamePowerUp* entry : gears.PowerUps()->PowerUps())
                if (entry->GetName() == CardName(card)) kinds.insert(entry->Id());
        return kinds;
    };
    PowerUps::PowerUpInventory& inventory = *manager->GetPlayer()->PowerUpInventory;
    // The first grant equips the power-up at level 0 and each further one raises it, so 4 grants
    // end at level 3 and 2 at level 1.
    const auto win = [&](PowerUpType kind, int times) {
        for (int i = 0; i < times; ++i) Gameplay::GearOffer(*data, gears, nullptr).GrantPowerUp(kind, inventory);
    };
    const auto takeFirstCard = [&] {
        Tap(Find("Panel/Column/Card0"));
        UntilClosed();
    };

    UpgradeScreenPopup* cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(offered(*cards).empty()) << "not at the first level";
    takeFirstCard();
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(offered(*cards).empty()) << "nor before the first chapter is won";
    takeFirstCard();

    // Puts the profile past the first chapter, the condition that kept the pool empty at the
    // second level above.
    profile->Progress().QA_SetChapter(1);
    inventory.BannedPowerUpsByPrestige = {PowerUpType::Manual};
    win(PowerUpType::CreditCard, 4);
    win(PowerUpType::PowerPill, 2);
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    auto kinds = offered(*cards);
    // The ban and the cap have already been taken off this number: Manual is banned, and
    // CreditCard stands at level 3 after its four grants.
    EXPECT_EQ(kinds.size(), 11u);
    EXPECT_FALSE(kinds.contains(PowerUpType::Manual)) << "banned";
    EXPECT_FALSE(kinds.contains(PowerUpType::CreditCard)) << "at the top level";
    EXPECT_TRUE(kinds.contains(PowerUpType::PowerPill)) << "held below the top";
    EXPECT_EQ(Find("Panel/Slots/PowerUps/PowerUp0/Icon").Get<Image>()->sprite, "art/powerups/credit_card");
    takeFirstCard();

    inventory.BannedPowerUpsByPrestige.clear();
    // The card just taken may itself have been a power-up, so the number held is not known. The
    // loop fills the row up to six and skips kinds already held, which a grant would raise
    // instead.
    for (PowerUpType kind : {PowerUpType::SmokeBomb, PowerUpType::Neodimio, PowerUpType::Punchout, PowerUpType::Dinamo,
                             PowerUpType::Manual, PowerUpType::EnergyCell})
        if (inventory.PowerUps().size() < 6 && !inventory.IsPowerUpEquiped(kind)) win(kind, 1);
    ASSERT_EQ(inventory.PowerUps().size(), 6u);
    // Worked out from the records, as the card taken above may have added or raised a kind.
    // Anything below level 3 can still go up.
    std::set<PowerUpType> belowTheTop;
    for (const auto& held : data->PowerUps())
        if (held.Level < 3) belowTheTop.insert(held.Id);
    ASSERT_FALSE(belowTheTop.contains(PowerUpType::CreditCard));
    cards = OpenCards();
    ASSERT_NE(cards, nullptr);
    kinds = offered(*cards);
    EXPECT_EQ(kinds, belowTheTop) << "the slots are full: only the held ones below the top";

    int announced = 0;
    UpgradeScreenPopup::OnPowerUpAdquired.Add(manager, [&](PowerUps::PowerUp&) { ++announced; });
    for (int card = 0; card < cards->CardCount(); ++card)
        if (CardName(card) == "Smoke Bomb") {
            ASSERT_TRUE(TakeCard("Smoke Bomb"));
            // Held at level 0 from its single grant, so the card brings it to 1 in the inventory
            // and in the record.
            EXPECT_EQ(inventory.GetPowerUpByName(PowerUpType::SmokeBomb)->Level(), 1);
            EXPECT_EQ(data->GetPowerUp(PowerUpType::SmokeBomb)->Level, 1);
        }
    // The event is static and outlives the test, while the listener refers to a local counter, so
    // it is taken off before that counter goes.
    UpgradeScreenPopup::OnPowerUpAdquired.RemoveAll(manager);
    profile->Progress().QA_SetChapter(0);
    EXPECT_EQ(announced, 0) << "a level up is not announced";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Drovenix::UI
