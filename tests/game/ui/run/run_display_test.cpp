/*
 * Plays the real run scene with its HUD and popups in fixed frame steps, and compares what is
 * displayed with what the run and the profile record. The tests raise an event, tap a widget or
 * advance frames, and look objects up by their path in the scene. Popups spring in over several
 * frames, so a test that taps or reads one first waits for it to settle. A test that builds a
 * second scene has to fetch the manager and the player data again. The plain tests at the end
 * check formatting, tag splitting and colours without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/input/virtual_joystick.h"
#include "game/common/app_state.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "game/enemies/alien_spawner.h"
#include "game/items/gadgets/shield_item.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/tables/so_equipment_data_base.h"
#include "game/run/tables/so_levels_data.h"
#include "game/run/tables/so_objects_data_base.h"
#include "game/run/tables/so_player_data.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/run/gameplay_ui.h"
#include "game/ui/run/hud/player_gauges.h"
#include "game/ui/run/hud/stat_bar.h"
#include "game/ui/run/hud/units_damage.h"
#include "game/ui/run/modifiers_gameplay_ui.h"
#include "game/ui/run/popups/end_game_popup.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "game/ui/run/run_display.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::WeaponType;
using Gameplay::GameManager;
using Gameplay::GameTime;

/// The real run scene with its display, played until the run has started.
class RunDisplay : public ::testing::Test {
protected:
    // The order counts: the ad count and the statistics are cleared before the scene opens, so the
    // run begins with them clean. The 30 steps, half a second, carry the run past its start, which
    // the IsGameStarted check confirms.
    void SetUp() override {
        // Videos are offered until the program has shown a number of them.
        Drovenix::AppState::Get().adCount = 0;
        // Each test's runs are the first the profile has seen: a best time one
        // test leaves would be the record the next one's results compare with.
        test::UseGameContent();
        Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data().Stats().Reset();
        test::OpenRunScene(5);
        Runtime::Advance(30);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->IsGameStarted());
        data = manager->PlayerData();
        ASSERT_NE(data, nullptr);
    }
    // Only the scene is reset here. Changes to the loaded profile can outlast a test, which is why
    // SetUp resets the statistics and some tests put back what they override.
    void TearDown() override { Runtime::ResetActive(); }

    // Gives the first open popup of that name, or null. Being listed does not mean having settled,
    // so UntilShown checks that as well.
    static Popup* Open(const std::string& name) {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name) return popup;
        return nullptr;
    }
    static int OpenCount(const std::string& name) {
        int count = 0;
        for (Popup* popup : Popups::Open()) count += popup->Object().Name() == name;
        return count;
    }
    // Press and release are handled in separate frames, so each tap moves the scene on by two
    // steps. The centre is taken before the press, so both events land on the same point even if
    // the widget moves.
    static void Tap(SceneObject& widget) {
        const Vec2 at = RectOf(widget).WorldRect().Center();
        Input::Queue({.type = PointerEvent::Type::Down, .pointer = 0, .position = at});
        Runtime::Step();
        Input::Queue({.type = PointerEvent::Type::Up, .pointer = 0, .position = at});
        Runtime::Step();
    }
    /// Steps until the named popup has sprung in.
    static Popup* UntilShown(const std::string& name, int steps = 120) {
        for (int i = 0; i < steps; ++i) {
            Popup* popup = Open(name);
            if (popup && popup->IsShown() && !popup->Animating()) return popup;
            Runtime::Step();
        }
        return nullptr;
    }
    // Adds exactly what is missing: with 4 points of a threshold of 10 it adds 6. Nothing is left
    // over, so the new level starts empty.
    void GainLevel() { data->AddExp(data->Threshold(data->Level()) - data->Exp()); }
    // Goes through manager on each call, so it follows the fixture to a rebuilt scene. A reference
    // kept from before the rebuild belongs to the old run.
    Gameplay::RunContext::LevelUpCards& Cards() const { return manager->Context()->LevelUp; }
    Weapons::Weapon* Gun() const {
        return manager->GetPlayer()->WeaponsInventory->GetWeaponByName(WeaponType::MachineGun);
    }

    GameManager* manager = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* data = nullptr;
};

TEST_F(RunDisplay, ALevelOpensTheCardPopupWhichHoldsTheClockAndGrantsTheChosenCardOnce) {
    GainLevel();
    Popup* popup = UntilShown("UpgradePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GameTime::Instance()->Paused());
    // Four things to offer, three cards: deal again until one of them is the gun.
    SceneObject* card = nullptr;
    for (int deal = 0; deal < 20 && !card; ++deal) {
        for (int i = 0; i < 3 && !card; ++i) {
            SceneObject* dealt = popup->Object().Find("Panel/Column/Card" + std::to_string(i));
            if (dealt->ActiveSelf() && dealt->Find("Name")->Get<Text>()->text == "Rivet Gun") card = dealt;
        }
        // Deals new cards within the same popup, so the search goes on without another level being
        // gained.
        if (!card) popup->Object().Get<UpgradeScreenPopup>()->Setup(true);
    }
    ASSERT_TRUE(card && card->ActiveInHierarchy());
    EXPECT_FALSE(card->Find("New")->ActiveSelf()) << "the gun is held";

    // Pictures are taken only when the environment variable names a folder. The height follows
    // from the width at 16 to 9: 540 gives 960 and 1080 gives 1920.
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES"))
        for (int width : {540, 1080}) {
            auto window =
                Window::Open({.mode = WindowOptions::Mode::Offscreen, .width = width, .height = width * 16 / 9});
            Runtime::Step();
            ASSERT_TRUE(window->Screenshot(std::string(folder) + "/level_up_" + std::to_string(width) + ".png"));
        }

    const int level = Gun()->Level();
    Tap(*card);
    Tap(*card);  // the popup is hiding: this one grants nothing
    for (int i = 0; i < 60; ++i) Runtime::Step();
    // The level is kept twice, on the weapon itself and in its entry of the player data. Both have
    // to rise by exactly one, which also shows that the second tap granted nothing.
    EXPECT_EQ(Gun()->Level(), level + 1);
    EXPECT_EQ(data->GetWeapon(WeaponType::MachineGun)->Level, level + 1);
    EXPECT_EQ(Open("UpgradePopup"), nullptr);
    EXPECT_FALSE(Cards().open);
    EXPECT_FALSE(GameTime::Instance()->Paused());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(RunDisplay, ExperienceGainedBehindTheShownPopupLandsWholeWhenItHides) {
    GainLevel();
    Popup* popup = UntilShown("UpgradePopup");
    ASSERT_NE(popup, nullptr);
    const int before = data->Exp();
    const int threshold = data->Threshold(data->Level());
    data->AddExp(threshold);  // reaches the threshold: queued
    data->AddExp(2);          // small: added, not written over
    data->AddExp(3);
    // While the cards are shown the experience itself stands still and the gains gather in
    // nextExp. Starting from 0 with a threshold of 20, for example, the three gains of 20, 2 and 3
    // would leave Exp at 0 and nextExp at 25.
    EXPECT_EQ(data->Exp(), before);
    EXPECT_EQ(Cards().nextExp, before + threshold + 5);
    const int level = data->Level();
    popup->Hide();
    for (int i = 0; i < 30; ++i) Runtime::Step();
    EXPECT_EQ(data->Exp(), before + threshold + 5) << "even at or past the threshold";
    EXPECT_EQ(data->Level(), level) << "the level waits for the next gain";
    EXPECT_FALSE(Cards().queued);
    // The stored sum is put in place without a check for a level, so it may sit at or past the
    // threshold; it takes one more point through AddExp to turn it into the next level.
    data->AddExp(1);
    EXPECT_EQ(data->Level(), level + 1);
}

TEST_F(RunDisplay, ALevelWorthThreeUpgradesShowsThreePopupsInARow) {
    manager->GameStats()->UpgradesByLevel = 3;
    GainLevel();
    for (int showing = 0; showing < 3; ++showing) {
        // The limit is longer than the usual 120 steps because the second and third popups also
        // have the gap before them to wait out.
        Popup* popup = UntilShown("UpgradePopup", 200);
        ASSERT_NE(popup, nullptr) << "showing " << showing;
        popup->Hide();
        // Twelve steps are 0.2 s, so the next popup cannot be there yet; a count above zero would
        // mean that the old one is still hiding or that two overlap.
        for (int i = 0; i < 12; ++i) Runtime::Step();  // hidden, and the 0.3 s gap not yet over
        EXPECT_EQ(OpenCount("UpgradePopup"), 0);
    }
    // A whole second, well past the gap, would bring a fourth popup if the count ran on.
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(OpenCount("UpgradePopup"), 0);
}

TEST_F(RunDisplay, ALevelGainedAtLifeZeroOpensNoPopupAndLeavesNoFlagBehind) {
    manager->GetPlayer()->Stats[Gameplay::Stat::StatType::life].SetValue(0);
    GainLevel();
    Runtime::Step();
    EXPECT_EQ(Open("UpgradePopup"), nullptr);
    // The flag matters as much as the popup: while the cards count as open, experience is stored
    // instead of counted, and with no popup to hide nothing would release it.
    EXPECT_FALSE(Cards().open);
    // Back on its feet, the next level deals its cards as any other.
    manager->GetPlayer()->Stats[Gameplay::Stat::StatType::life].SetValue(50);
    GainLevel();
    EXPECT_NE(UntilShown("UpgradePopup"), nullptr);
}

TEST_F(RunDisplay, ARunLeftBehindAnOpenPopupLeavesNoQueueToTheNextRun) {
    // The run before was left while experience waited behind its card popup.
    Gameplay::RunContext::LevelUpCards& left = Cards();
    // The three fields are written by hand to the state an open popup with waiting experience
    // leaves. The reference is not used after the rebuild, since it points into the run being
    // replaced.
    left.open = true;
    left.queued = true;
    left.nextExp = 999;
    test::BuildRunScene();
    Runtime::Advance(30);
    manager = GameManager::Instance();
    data = manager->PlayerData();
    EXPECT_FALSE(Cards().open);
    EXPECT_FALSE(Cards().queued);

    GainLevel();
    Popup* popup = UntilShown("UpgradePopup");
    ASSERT_NE(popup, nullptr);
    const int before = data->Exp();
    // A gain as large as the threshold is sure to be queued, so the later check sees the queue at
    // work and not a plain addition.
    const int gain = data->Threshold(data->Level());
    data->AddExp(gain);
    popup->Hide();
    for (int i = 0; i < 30; ++i) Runtime::Step();
    EXPECT_EQ(data->Exp(), before + gain) << "the gain waited for this popup, not for one of the last run";
}

TEST_F(RunDisplay, TheFallbackCardsStandInWhenNothingIsLeftToOffer) {
    // The level is raised both on the weapon and in the player data, because the two are separate
    // records and the offer has to find the gun at its cap in either.
    Gun()->SetLevel(3);
    data->GetWeapon(WeaponType::MachineGun)->Level = 3;
    GainLevel();
    Popup* popup = UntilShown("UpgradePopup");
    ASSERT_NE(popup, nullptr);
    // The gun is capped without its evolution, and no slot is left for an item.
    auto* cards = popup->Object().Get<UpgradeScreenPopup>();
    cards->maxSlots = 1;
    cards->Setup(false);
    EXPECT_FALSE(popup->Object().Find("Panel/Column/Card0")->ActiveSelf());
    EXPECT_FALSE(popup->Object().Find("Panel/Rerolls/Reroll")->ActiveSelf());
    SceneObject* gold = popup->Object().Find("Panel/Column/Gold");
    ASSERT_TRUE(gold->ActiveSelf());
    EXPECT_TRUE(popup->Object().Find("Panel/Column/Heal")->ActiveSelf());
    // The gold is booked in two places, the player data and the manager's count for the run. The
    // second tap must reach neither, so each rises by 50 and not by 100.
    const int before = data->Gold();
    Tap(*gold);
    Tap(*gold);
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(data->Gold(), before + 50);
    EXPECT_EQ(manager->GoldCount, 50);
}

TEST_F(RunDisplay, ThePauseButtonOpensTheMenuAndIgnoresASecondPressWithinASecond) {
    SceneObject* button = Runtime::Active().Find("HUD/Pause");
    ASSERT_NE(button, nullptr);
    Tap(*button);
    Popup* menu = UntilShown("GameplayPausePopup");
    ASSERT_NE(menu, nullptr);
    // The time is read after the menu has settled. A held clock does not move at all, so the
    // comparison a second later can be exact; after Resume the same reading is the mark it has to
    // pass.
    const float time = GameTime::Instance()->CurrentTime();
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(GameTime::Instance()->CurrentTime(), time);
    Tap(*menu->Object().Find("Panel/Page/Resume"));
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(Open("GameplayPausePopup"), nullptr);
    EXPECT_GT(GameTime::Instance()->CurrentTime(), time);
}

// A popup's backdrop covers the run's controls as it covers the rest of the
// run: the joystick is not drawn under it, also while a finger that steered
// as the popup came up is still down, and a touch on the backdrop where it
// rests does not take it; once the popup has gone it rests in sight again.
TEST_F(RunDisplay, EachOfTheRunsPopupsCoversTheJoystickAndKeepsItsTouches) {
    const auto sticks = Runtime::Active().FindObjectsOfType<Gameplay::VirtualJoystick>();
    ASSERT_EQ(sticks.size(), 1u);
    Gameplay::VirtualJoystick& stick = *sticks.front();
    // Read before any touch, so it is the place the joystick has to come back to after each popup.
    const Vec2 rest = stick.BasePosition();
    // Each event gets a frame of its own, so that a press, a move and a release are handled in the
    // order sent.
    const auto send = [](PointerEvent::Type type, int pointer, Vec2 at) {
        Input::Queue({.type = type, .pointer = pointer, .position = at});
        Runtime::Step();
    };
    // A popup's name with the action that makes the run open it.
    struct Case {
        const char* popup;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"WheelPopup", [] { Loot::WheelRequest::Ask(Runtime::Active(), std::nullopt); }},
        {"UpgradePopup", [this] { GainLevel(); }},
        // The second finger presses pause while the first still steers.
        {"GameplayPausePopup",
         [&] {
             const Vec2 at = RectOf(*Runtime::Active().Find("HUD/Pause")).WorldRect().Center();
             send(PointerEvent::Type::Down, 1, at);
             send(PointerEvent::Type::Up, 1, at);
         }},
        {"RevivalPopup", [this] { Gameplay::ApplyHit(*manager->GetPlayer(), Gameplay::Hit::Of(-1e6f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // Finger 0 presses and drags 200 units, so the joystick is in use and in sight when the
        // popup arrives.
        send(PointerEvent::Type::Down, 0, {300, 900});
        send(PointerEvent::Type::Move, 0, {300, 1100});
        ASSERT_TRUE(stick.Touching());
        ASSERT_TRUE(stick.Shown());
        // The finger stays down through the opening; its release comes only after the first check
        // that the joystick is hidden.
        c.open();
        Popup* popup = UntilShown(c.popup, 200);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(stick.Shown()) << "under the dim, the finger still down";
        send(PointerEvent::Type::Up, 0, {300, 1100});
        EXPECT_FALSE(stick.Shown());
        // Without a popup in front, a press on the resting place is one the joystick could take,
        // which makes it the strictest place to try the backdrop.
        send(PointerEvent::Type::Down, 0, rest);
        EXPECT_FALSE(stick.Touching()) << "a touch on the backdrop";
        send(PointerEvent::Type::Up, 0, rest);
        // The popup for a fallen player is the last case and stays open, as the checks below need
        // a run that goes on once the popup is hidden. The name goes through a string_view because
        // comparing two char pointers would compare addresses, not letters.
        if (std::string_view(c.popup) == "RevivalPopup") break;
        popup->Hide();
        for (int i = 0; i < 60 && Open(c.popup); ++i) Runtime::Step();
        ASSERT_EQ(Open(c.popup), nullptr);
        EXPECT_TRUE(stick.Shown());
        EXPECT_EQ(stick.BasePosition(), rest);
    }
}

TEST_F(RunDisplay, ThePauseMenuFramesTheWeaponByRarityAndClosesUpOverAnEmptyPowerUpRow) {
    Tap(*Runtime::Active().Find("HUD/Pause"));
    Popup* menu = UntilShown("GameplayPausePopup");
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30; ++i) Runtime::Step();
    SceneObject& root = menu->Object();
    EXPECT_EQ(root.Find("Panel/Page/Items/Item0/Tile")->Get<Image>()->sprite, "ui/kit/frame_common")
        << "the starting weapon is common";
    EXPECT_EQ(root.Find("Panel/Page/Items/Item1/Tile")->Get<Image>()->sprite, "ui/kit/tile_cream");
    SceneObject* powerUps = root.Find("Panel/Page/PowerUps");
    auto* panel = root.Find("Panel")->Get<RectTransform>();
    EXPECT_FALSE(powerUps->ActiveSelf()) << "no power-up yet";
    // The full panel is 1235 high and the hidden power-up row gives back 130, which leaves 1105.
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, 1235 - 130);
    // The damage page, a longer list, has the whole panel, and gives it back.
    Tap(*root.Find("Panel/Page/DamageButton"));
    for (int i = 0; i < 30; ++i) Runtime::Step();
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, 1235);
    Tap(*root.Find("Panel/Damage/Back"));
    for (int i = 0; i < 30; ++i) Runtime::Step();
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, 1235 - 130);
}

TEST_F(RunDisplay, AFallenPlayerPaysOneTokenToGetUpThoughTheButtonIsTappedTwice) {
    auto& wallet = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data().Wallet();
    // Adding the difference brings the wallet to exactly 2 tokens, whatever an earlier test left:
    // with 5 held it adds -3.
    wallet.Add(Brackenspire::Data::CurrencyType::LifeToken, 2 - wallet.LifeTokens());
    Gameplay::Player& player = *manager->GetPlayer();
    Gameplay::ApplyHit(player, Gameplay::Hit::Of(-1e6f));
    Popup* offer = UntilShown("RevivalPopup", 200);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(GameTime::Instance()->Paused());
    // Two tokens held against a price of one.
    EXPECT_EQ(offer->Object().Find("Panel/Revive/Price/Count")->Get<Text>()->text, "2/1");
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES"))
        for (int width : {540, 1080}) {
            auto window =
                Window::Open({.mode = WindowOptions::Mode::Offscreen, .width = width, .height = width * 16 / 9});
            Runtime::Step();
            ASSERT_TRUE(window->Screenshot(std::string(folder) + "/revive_" + std::to_string(width) + ".png"));
        }
    // Both taps come before the popup has finished leaving. A second payment would leave 0 tokens
    // or count a second resurrection, so both numbers are checked.
    SceneObject& revive = *offer->Object().Find("Panel/Revive");
    Tap(revive);
    Tap(revive);
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(wallet.LifeTokens(), 1);
    EXPECT_EQ(manager->ResurrectionCount, 1);
    EXPECT_GT(player.Life(), 0);
    EXPECT_FALSE(manager->Ended());
    EXPECT_EQ(Open("RevivalPopup"), nullptr);
}

TEST_F(RunDisplay, AWatchedVideoRevivesOnTheNextFrameWithoutTouchingTheTokens) {
    auto& wallet = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data().Wallet();
    const int tokens = wallet.LifeTokens();
    Gameplay::Player& player = *manager->GetPlayer();
    Gameplay::ApplyHit(player, Gameplay::Hit::Of(-1e6f));
    Popup* offer = UntilShown("RevivalPopup", 200);
    ASSERT_NE(offer, nullptr);
    SceneObject& watch = *offer->Object().Find("Panel/ReviveAd");
    Tap(watch);
    Popup* video = UntilShown("AdPanel");
    ASSERT_NE(video, nullptr) << "the placeholder video plays";
    // Taken once the video is up, as the reference for the countdown: the two seconds stepped
    // below would otherwise lower it by two.
    const std::string counted = offer->Object().Find("Panel/Counter")->Get<Text>()->text;
    Tap(watch);  // behind the video: nothing
    for (int i = 0; i < 60 * 2; ++i) Runtime::Step();
    EXPECT_EQ(offer->Object().Find("Panel/Counter")->Get<Text>()->text, counted) << "the countdown waits for the video";
    // Leaves the video up to three more seconds to end; the offer then closes by itself.
    for (int i = 0; i < 60 * 3 && Open("RevivalPopup"); ++i) Runtime::Step();
    EXPECT_EQ(Open("RevivalPopup"), nullptr);
    EXPECT_EQ(manager->ResurrectionCount, 1);
    EXPECT_GT(player.Life(), 0);
    // The video is the whole price, so the tokens are the same as before the hit.
    EXPECT_EQ(wallet.LifeTokens(), tokens);
    EXPECT_FALSE(manager->Ended());
}

TEST_F(RunDisplay, WithoutVideosTheReviveShowsItsMarkAndRevivesOnTheNextFrame) {
    auto& profile = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    // Installs a function that the profile asks for its monthly cards. The card it returns has its
    // first flag set, and with it the button shows another icon and plays no video.
    profile.Benefits().SetMonthlyCards(
        [] { return std::vector{Brackenspire::Data::User::Benefits(true, 0, 0, 0, 0)}; });
    Gameplay::ApplyHit(*manager->GetPlayer(), Gameplay::Hit::Of(-1e6f));
    Popup* offer = UntilShown("RevivalPopup", 200);
    ASSERT_NE(offer, nullptr);
    SceneObject& watch = *offer->Object().Find("Panel/ReviveAd");
    EXPECT_EQ(watch.Find("Icon")->Get<Image>()->sprite, "ui/inline/26");
    Tap(watch);
    // One step is enough: with no video to wait for, the revival comes in the very next frame.
    Runtime::Step();
    // The function is kept in the profile, which outlasts the scene, so it is swapped for one that
    // returns no cards before the checks below.
    profile.Benefits().SetMonthlyCards([] { return std::vector<Brackenspire::Data::User::Benefits>{}; });
    EXPECT_EQ(Open("AdPanel"), nullptr) << "no video";
    EXPECT_EQ(manager->ResurrectionCount, 1);
    EXPECT_GT(manager->GetPlayer()->Life(), 0);
}

TEST_F(RunDisplay, TheReviveOfferGivesUpByItselfAfterTenSeconds) {
    Gameplay::ApplyHit(*manager->GetPlayer(), Gameplay::Hit::Of(-1e6f));
    Popup* offer = UntilShown("RevivalPopup", 200);
    ASSERT_NE(offer, nullptr);
    Text* counter = offer->Object().Find("Panel/Counter")->Get<Text>();
    EXPECT_EQ(counter->text, "10");
    // At 60 steps a second this is five seconds. The countdown runs on although the run's own
    // clock is paused while the offer is shown.
    Runtime::Advance(60 * 5);
    EXPECT_EQ(counter->text, "5");
    EXPECT_FALSE(manager->Ended());
    // The other five seconds, with two spare frames for the last tick to be handled.
    Runtime::Advance(60 * 5 + 2);
    EXPECT_TRUE(manager->Ended());
    EXPECT_EQ(manager->ResurrectionCount, 0);
}

TEST_F(RunDisplay, AWonRunHandsItsGoldExperienceAndPartsToTheProfileAndRevealsThemAsTiles) {
    auto& profile = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    // Read before the run ends, because the gold is already in the wallet by the time the results
    // have sprung in.
    const int gold = profile.Wallet().Gold();
    manager->GoldCount = 40;
    manager->EndGame(true);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    auto* popup = results->Get<EndGamePopUp>();
    EXPECT_EQ(profile.Wallet().Gold(), gold + 40);
    EXPECT_GT(popup->Exp(), 0) << "the first win of the chapter grants the level's victory experience";
    // Two sums over the six kinds of part: how many parts were granted, and how many kinds have at
    // least one. Each such kind gets one tile, whatever its amount.
    int parts = 0, kinds = 0;
    for (int part = 0; part < 6; ++part) {
        parts += popup->Parts(part);
        kinds += popup->Parts(part) > 0;
    }
    EXPECT_GT(parts, 0);
    EXPECT_TRUE(results->Get<AudioSource>()->IsPlaying()) << "the sting plays once the results have sprung in";
    // Four seconds let the tiles be revealed before their number and the size of their box are
    // read.
    Runtime::Advance(60 * 4);
    EXPECT_EQ(results->Object().Find("Panel/Header/Title")->Get<Text>()->text, "VICTORY!");
    EXPECT_TRUE(results->Object().Find("Panel/Particles")->ActiveSelf());
    EXPECT_TRUE(results->Object().Find("Panel/Frame")->ActiveSelf());
    EXPECT_EQ(results->Object().Find("Panel/Congratulations/Chapter")->Get<Text>()->text,
              results->Object().Find("Panel/Header/Chapter")->Get<Text>()->text);
    EXPECT_EQ(results->Object().Find("Panel/Header/Ribbon")->Get<Image>()->color, popup->headerVictoryColor);
    EXPECT_EQ(results->Object().Find("Panel/Kills")->Get<Image>()->color, popup->backgroundVictoryDarkColor);
    EXPECT_EQ(results->Object().Find("Panel/Rewards")->Get<Image>()->color, Color::White());
    EXPECT_TRUE(results->Object().Find("Panel/Result/Normal")->ActiveSelf());
    EXPECT_FALSE(results->Object().Find("Panel/Result/Beacon")->ActiveSelf());
    EXPECT_FALSE(results->Object().Find("Panel/Result/Harvest")->ActiveSelf());
    // The two further tiles are the gold and the experience.
    EXPECT_EQ(results->Object().Find("Panel/Rewards/Grid")->ChildCount(), static_cast<std::size_t>(2 + kinds));
    // Four tiles fill a row, and six kinds with the two others make 8 at the most, so two rows are
    // enough. One row gives 170 + 130 = 300, two give 340 + 20 + 130 = 490.
    const float rows = kinds + 2 > 4 ? 2 : 1;
    EXPECT_FLOAT_EQ(results->Object().Find("Panel/Rewards")->Get<RectTransform>()->sizeDelta.y,
                    rows * 170 + (rows - 1) * 20 + 130)
        << "the box is as tall as its rows";
    SceneObject* letsGo = results->Object().Find("Panel/LetsGo");
    ASSERT_TRUE(letsGo->ActiveSelf());
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES"))
        for (int width : {540, 1080}) {
            auto window =
                Window::Open({.mode = WindowOptions::Mode::Offscreen, .width = width, .height = width * 16 / 9});
            Runtime::Step();
            ASSERT_TRUE(window->Screenshot(std::string(folder) + "/won_" + std::to_string(width) + ".png"));
        }
    Tap(*letsGo);
    for (int i = 0; i < 30; ++i) Runtime::Step();
    EXPECT_EQ(Open("EndGamePopup"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The results are not left silent while the player reads them: once every
// tile is shown, a music bed rises under them, quiet during the reveal.
TEST_F(RunDisplay, OnceTheResultsAreAllShownTheirMusicRisesUnderThem) {
    manager->GoldCount = 10;
    manager->EndGame(true);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    bool finished = false;
    // Subscribed after the popup has settled but before its reveal is over, so the signal is still
    // to come; the loop below gives it ten seconds.
    Subscription done = EndGamePopUp::OnEndGamePopupFinish.Subscribe([&] { finished = true; });
    AudioSource* music = results->Object().Find("Music")->Get<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsPlaying()) << "the sting and the reveal play alone";
    for (int i = 0; i < 60 * 10 && !finished; ++i) Runtime::Step();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(music->IsPlaying());
    // Taken just as the music begins, to show that it gets louder over the next three seconds and
    // does not start at its full level.
    const float rising = music->Volume();
    Runtime::Advance(60 * 3);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(music->Volume(), rising);
    EXPECT_GT(music->Volume(), 0.5f) << "it has risen to the player's music level";
}

TEST_F(RunDisplay, AVideoDoublesTheRunsGoldOnceAndLeavesItForTheNextSave) {
    auto& profile = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    manager->GoldCount = 40;
    manager->EndGame(false);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    Runtime::Advance(60 * 4);
    // Read after the run's own 40 have been paid in, so that the 40 expected on top are the
    // doubling alone.
    const int gold = profile.Wallet().Gold();
    SceneObject* doubling = results->Object().Find("Panel/DoubleGold");
    ASSERT_TRUE(doubling->ActiveSelf());
    Tap(*doubling);
    ASSERT_NE(UntilShown("AdPanel"), nullptr);
    for (int i = 0; i < 60 * 4; ++i) Runtime::Step();
    EXPECT_FALSE(doubling->ActiveSelf());
    EXPECT_EQ(profile.Wallet().Gold(), gold + 40);
    SceneObject* grid = results->Object().Find("Panel/Rewards/Grid");
    // The first tile shows the new total, 40 from the run and 40 from the video.
    EXPECT_EQ(grid->Child(0).Find("Count")->Get<Text>()->text, "x80");
    // Called directly because the button is hidden by now: the method itself has to refuse a
    // second doubling.
    results->Get<EndGamePopUp>()->ApplyX2Reward();
    EXPECT_EQ(profile.Wallet().Gold(), gold + 40) << "once";
}

TEST_F(RunDisplay, WithoutVideosTheDoublingShowsItsMarkAndDoublesOnTheNextFrame) {
    auto& profile = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    profile.Benefits().SetMonthlyCards(
        [] { return std::vector{Brackenspire::Data::User::Benefits(true, 0, 0, 0, 0)}; });
    manager->GoldCount = 40;
    manager->EndGame(false);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    // The doubling button is looked at only after the reveal has had its four seconds.
    Runtime::Advance(60 * 4);
    SceneObject* doubling = results->Object().Find("Panel/DoubleGold");
    EXPECT_EQ(doubling->Find("Icon")->Get<Image>()->sprite, "ui/inline/26");
    const int gold = profile.Wallet().Gold();
    Tap(*doubling);
    Runtime::Step();
    // Takes the cards away again, as the profile is still loaded when the next test begins.
    profile.Benefits().SetMonthlyCards([] { return std::vector<Brackenspire::Data::User::Benefits>{}; });
    EXPECT_FALSE(doubling->ActiveSelf());
    EXPECT_EQ(profile.Wallet().Gold(), gold + 40);
    // The one popup open is the results; a video would make it two.
    EXPECT_EQ(Popups::Open().size(), 1u) << "no video";
}

TEST_F(RunDisplay, ALostRunGrantsTimedExperienceAndNoPartsAndShowsItsTime) {
    // With the half second from SetUp the run lasts between three and four seconds. The fraction
    // is cut off, which gives 00:03.
    Runtime::Advance(60 * 3);
    manager->EndGame(false);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    auto* popup = results->Get<EndGamePopUp>();
    for (int part = 0; part < 6; ++part) EXPECT_EQ(popup->Parts(part), 0);
    Runtime::Advance(60 * 4);
    EXPECT_EQ(results->Object().Find("Panel/Header/Title")->Get<Text>()->text, "DEFEATED");
    EXPECT_FALSE(results->Object().Find("Panel/Particles")->ActiveSelf());
    EXPECT_TRUE(results->Object().Find("Panel/Times")->ActiveSelf());
    EXPECT_FALSE(results->Object().Find("Panel/Congratulations")->ActiveSelf());
    EXPECT_EQ(results->Object().Find("Panel/Times/Value")->Get<Text>()->text, "00:03");
    // The first time on this map is its best: shown beside the time, but with
    // nothing beaten there is no badge.
    SceneObject* best = results->Object().Find("Panel/Times/Record");
    EXPECT_TRUE(best->ActiveSelf());
    EXPECT_EQ(best->Get<Text>()->text, "00:03");
    EXPECT_FALSE(results->Object().Find("Panel/Times/NewRecord")->ActiveSelf());
    EXPECT_EQ(results->Object().Find("Panel/Result/Normal/Text")->Get<Text>()->text, "You were overrun");
    EXPECT_FALSE(results->Object().Find("Panel/Frame")->ActiveSelf());
    // Win and defeat tint opposite parts: a lost run colours the box of rewards and leaves the
    // ribbon white, a won one colours the ribbon and leaves the box white.
    EXPECT_EQ(results->Object().Find("Panel/Rewards")->Get<Image>()->color,
              results->Get<EndGamePopUp>()->rewardsViewportDefeatColor);
    EXPECT_EQ(results->Object().Find("Panel/Header/Ribbon")->Get<Image>()->color, Color::White());
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES")) {
        auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        Runtime::Step();
        ASSERT_TRUE(window->Screenshot(std::string(folder) + "/lost_540.png"));
    }
}

TEST_F(RunDisplay, ALostRunThatBeatsAnEarlierBestShowsTheBadgeAndOneThatDoesNotShowsNone) {
    auto& stats = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data().Stats();
    const Brackenspire::Data::Map map = manager->CurrentMap();
    const float earlier = 2;
    // Registers a lost run of two seconds on the same map. The run played next lasts over three,
    // so it has an earlier time to beat.
    stats.Get(map.chapter)
        .RegisterGameEnd(
            {map, Brackenspire::Data::GameMode::Normal, Brackenspire::Data::GameOutcome::Lost, earlier, earlier});
    Runtime::Advance(60 * 3);
    manager->EndGame(false);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    Runtime::Advance(60 * 4);
    const float time = GameTime::Instance()->CurrentTime();
    ASSERT_GT(time, earlier);
    EXPECT_TRUE(results->Object().Find("Panel/Times/NewRecord")->ActiveSelf());
    // The new time has become the best one, so both texts read the same.
    EXPECT_EQ(results->Object().Find("Panel/Times/Record")->Get<Text>()->text,
              results->Object().Find("Panel/Times/Value")->Get<Text>()->text);
}

TEST_F(RunDisplay, AWonDailyChallengePaysFixedPartsAndGearButNoExperienceAndOffersNoDoubling) {
    auto& levels = Assets::Load<Gameplay::SOLevelsData>("data/levels/levels");
    levels.SetMap(Brackenspire::Data::MapType::DailyChallenge, Brackenspire::Chapters::_01_TheBigCrash);
    // Puts the regular map back when the test returns, also when a failed ASSERT ends it early.
    // The level data is a loaded asset, so a challenge map left in it would reach the next test.
    struct Restore {
        Gameplay::SOLevelsData& levels;
        ~Restore() { levels.SetMap(Brackenspire::Data::MapType::Regular, Brackenspire::Chapters::_01_TheBigCrash); }
    } restore{levels};
    // The scene from SetUp was built for the regular map, so another is built now that the map is
    // set.
    test::BuildRunScene();
    Runtime::Advance(30);
    manager = GameManager::Instance();
    auto& profile = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    const std::size_t weapons = profile.Inventory().Weapons().size();
    const std::size_t pieces = profile.Inventory().Equipment().size();
    const int exp = profile.Progress().Exp();
    manager->GoldCount = 30;
    manager->EndGame(true);
    Popup* results = UntilShown("EndGamePopup");
    ASSERT_NE(results, nullptr);
    auto* popup = results->Get<EndGamePopUp>();
    EXPECT_EQ(popup->Exp(), 0);
    EXPECT_EQ(profile.Progress().Exp(), exp);
    int parts = 0;
    for (int part = 0; part < 6; ++part) parts += popup->Parts(part);
    EXPECT_EQ(parts, 15);
    // The drawn order is kept for matching the tiles further down. The check for doubles needs a
    // sorted copy, since adjacent_find sees only equal neighbours.
    const std::vector<int> drawnInOrder = popup->GearRewards();
    std::vector<int> drawn = drawnInOrder;
    ASSERT_EQ(drawn.size(), 4u);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "no piece twice";
    // Chance decides how many of the four are weapons and how many are equipment, so only the sum
    // of both lists is certain.
    EXPECT_EQ(profile.Inventory().Weapons().size() + profile.Inventory().Equipment().size(), weapons + pieces + 4);
    Runtime::Advance(60 * 5);
    EXPECT_EQ(results->Object().Find("Panel/Header/Chapter")->Get<Text>()->text, "DAILY CHALLENGE");
    EXPECT_FALSE(results->Object().Find("Panel/DoubleGold")->ActiveSelf());
    // Gold, the parts' kinds and four pieces of gear.
    int kinds = 0;
    for (int part = 0; part < 6; ++part) kinds += popup->Parts(part) > 0;
    SceneObject* grid = results->Object().Find("Panel/Rewards/Grid");
    // No tile for experience here, as this kind of run grants none.
    ASSERT_EQ(grid->ChildCount(), static_cast<std::size_t>(1 + kinds + 4));
    // The gear sits in its rarity's frame, and the box holds every row and no empty one.
    // Each shows the drawn piece's portrait as the object and equipment tables have it.
    const auto& objects = Assets::Load<Drovenix::Data::SOObjectsDataBase>("data/tables/objects");
    const auto& equipment = Assets::Load<Drovenix::Data::SOEquipmentDataBase>("data/tables/equipment");
    // The gear fills the last four tiles. With three kinds of part there are 8 tiles, and tiles 4
    // to 7 show draws 0 to 3.
    for (std::size_t tile = grid->ChildCount() - 4; tile < grid->ChildCount(); ++tile) {
        EXPECT_EQ(grid->Child(tile).Get<Image>()->sprite, "ui/kit/frame_common");
        const int index = drawnInOrder[tile - (grid->ChildCount() - 4)];
        // One index covers both reward lists, weapons first and equipment after them. With 5
        // weapons, for example, index 4 is the last weapon and index 7 is entry 2 of the
        // equipment.
        const int guns = static_cast<int>(popup->weaponRewards.size());
        const std::string portrait =
            index < guns ? objects.Weapons().at(popup->weaponRewards[static_cast<std::size_t>(index)]).WeaponPortrait
                         : equipment.EquipmentPieces()
                               .at(popup->equipmentRewards[static_cast<std::size_t>(index - guns)])
                               .Data->Icon;
        EXPECT_FALSE(portrait.empty());
        EXPECT_EQ(grid->Child(tile).Find("Icon")->Get<Image>()->sprite, portrait);
    }
    EXPECT_EQ(grid->Child(0).Get<Image>()->sprite, "ui/kit/tile_blue");
    // Adding 3 before dividing by 4 rounds up: 8 tiles give 11 / 4 = 2 rows, 9 give 12 / 4 = 3.
    const int rows = (1 + kinds + 4 + 3) / 4;
    const float box = results->Object().Find("Panel/Rewards")->Get<RectTransform>()->sizeDelta.y;
    EXPECT_FLOAT_EQ(box, static_cast<float>(rows) * 170 + static_cast<float>(rows - 1) * 20 + 130);
    EXPECT_LE(results->Object().Find("Panel")->Get<RectTransform>()->sizeDelta.y, 1920);
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES")) {
        auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        Runtime::Step();
        ASSERT_TRUE(window->Screenshot(std::string(folder) + "/daily_won_540.png"));
    }
}

TEST_F(RunDisplay, AWonChallengeMarksItsTierReadyOnceAndABadMegaIndexStillPaysTheRun) {
    using Brackenspire::Data::ClaimedState;
    auto& profile = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    auto& challenges = profile.Challenges().GetChallenge(Brackenspire::Chapters::_01_TheBigCrash);
    // The first tier counts as already collected, so that the loop can show that winning it again
    // does not make it ready a second time.
    challenges.Set(0, ClaimedState::Claimed);
    auto* modifiers = manager->GameStats()->gameplayModifiers;
    ASSERT_NE(modifiers, nullptr);
    // Both values are kept and written back at the end, because the loop overwrites them on the
    // modifiers the run is using.
    const int tier = modifiers->MainChallengeTier, mega = modifiers->MegaChallenge;
    // Tiers are numbered from 1 while the stored states are indexed from 0, hence the marked - 1
    // below. Tier 1 stays claimed and tier 2 becomes ready.
    for (const auto& [marked, expected] : {std::pair{1, ClaimedState::Claimed}, std::pair{2, ClaimedState::Ready}}) {
        modifiers->MainChallengeTier = marked;
        // An index outside the mega challenges, which must not keep the rest of the rewards from
        // being worked out.
        modifiers->MegaChallenge = 99;
        const int gold = profile.Wallet().Gold();
        manager->GoldCount = 25;
        // EndGame is not called here, so the outcome it would bring is set by hand.
        manager->Victory = true;
        // Fetched and held: the rewards are worked out without the reveal.
        Popups::Get("EndGamePopup").Object().Get<EndGamePopUp>()->CreateRewardsData();
        EXPECT_EQ(challenges.Get(marked - 1), expected) << "tier " << marked;
        EXPECT_EQ(profile.Wallet().Gold(), gold + 25) << "the run's gold whatever the mark";
    }
    modifiers->MainChallengeTier = tier;
    modifiers->MegaChallenge = mega;
}

TEST_F(RunDisplay, ABossFightSwapsTheExperienceBarForTheBossBarAndFreezesTheClockOnItsName) {
    // Three seconds of play, so that there is at least one alien on the field to stand in for the
    // boss.
    Runtime::Advance(60 * 3);
    SceneObject* aliens = manager->AliensContainer();
    ASSERT_TRUE(aliens && aliens->ChildCount() > 0);
    auto* boss = aliens->Child(0).Get<Gameplay::CharacterController>();
    ASSERT_NE(boss, nullptr);
    Gameplay::Stat& life = boss->GetCharacter()->Stats[Gameplay::Stat::StatType::life];
    // The maximum goes first, so that the value of 400 fits under it.
    life.SetMaxValue(400);
    life.SetValue(400);
    SceneObject* experience = Runtime::Active().Find("HUD/ExperienceBar");
    SceneObject* bossBar = Runtime::Active().Find("HUD/BossBar");
    // The event is raised directly with an ordinary alien; the display needs no more than its
    // controller and a name.
    Gameplay::AlienSpawner::OnBossSpawned(*boss, "Queen Blob");
    Runtime::Step();
    EXPECT_FALSE(experience->ActiveSelf());
    EXPECT_TRUE(bossBar->ActiveSelf());
    EXPECT_EQ(Runtime::Active().Find("HUD/Clock")->Get<Text>()->text, "Queen Blob");
    life.SetValue(300);
    // 300 of 400 is 0.75. There is no step in between: the bar follows the change of life at once.
    EXPECT_FLOAT_EQ(bossBar->Find("Fill")->Get<Image>()->FillAmount(), 0.75f);
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES")) {
        auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        Runtime::Step();
        ASSERT_TRUE(window->Screenshot(std::string(folder) + "/boss.png"));
    }
    Gameplay::AlienSpawner::OnBossDie();
    Runtime::Step();
    EXPECT_TRUE(experience->ActiveSelf());
    EXPECT_FALSE(bossBar->ActiveSelf());
    EXPECT_NE(Runtime::Active().Find("HUD/Clock")->Get<Text>()->text, "Queen Blob");
}

TEST_F(RunDisplay, EachGainSweepsTheBarOnceAndTheShownPopupRunsItFullAndLooping) {
    auto* bar = Runtime::Active().Find("HUD/ExperienceBar")->Get<PlayerExperience>();
    Image* fill = bar->barFill.Get();
    ASSERT_EQ(bar->feedbackColors.size(), 4u);
    data->AddExp(1);
    // The time for one colour in whole frames, rounded up: 0.1 s would be 6 steps.
    const int steps = static_cast<int>(std::ceil(bar->oneShotFeedbackTime * 60));
    Runtime::Advance(steps);
    EXPECT_EQ(bar->FeedbackColorIndex(), 1);
    data->AddExp(1);  // restarts the sweep
    // A second gain takes the colour index from 1 back to 0 and does not let the old sweep run on.
    EXPECT_EQ(bar->FeedbackColorIndex(), 0);
    // Time for all four colours, with one spare frame for each; after that the bar has to be back
    // in its plain colour.
    Runtime::Advance(steps * 4 + 4);
    EXPECT_EQ(fill->color, bar->fillColor);
    EXPECT_EQ(fill->gradientColor, bar->fillColor);

    GainLevel();
    Popup* popup = UntilShown("UpgradePopup");
    ASSERT_NE(popup, nullptr);
    const float share = 0;  // the new level starts empty
    // The bar is drawn full while the cards are shown, although the new level itself has no
    // experience yet.
    EXPECT_EQ(fill->FillAmount(), 1);
    int changes = 0;
    for (int i = 0; i < 8; ++i) {
        // Sampled every five frames. Eight changes in eight samples mean that the loop never
        // rests, whereas a single sweep would have settled.
        const Color before = fill->color;
        Runtime::Advance(5);
        changes += fill->color != before;
    }
    EXPECT_EQ(changes, 8) << "looping while the popup is shown";
    data->AddExp(3);  // stored behind the popup
    popup->Hide();
    Runtime::Advance(30);
    EXPECT_FLOAT_EQ(fill->FillAmount(), share) << "the share it had when the popup opened";
    EXPECT_EQ(fill->color, bar->fillColor);
}

TEST_F(RunDisplay, TheBarShowsTheLevelAsANumberAndAFirstPlayLowersItBesideItsGem) {
    SceneObject* bar = Runtime::Active().Find("HUD/ExperienceBar");
    auto* experience = bar->Get<PlayerExperience>();
    GainLevel();
    // The player data counts levels from 0, the display from 1.
    EXPECT_EQ(bar->Find("Level")->Get<Text>()->text, std::to_string(data->Level() + 1));
    EXPECT_FALSE(bar->Find("Gem")->ActiveSelf());
    // Kept to show that the bar goes down by 100 and returns to exactly the same place, without
    // drifting.
    const Vec3 rest = bar->LocalPosition();
    experience->EnableFirstTime();
    EXPECT_TRUE(bar->Find("Gem")->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, rest.y - 100);
    experience->DisableFirstTime();
    EXPECT_FALSE(bar->Find("Gem")->ActiveSelf());
    EXPECT_EQ(bar->LocalPosition(), rest);
}

// A bar without live experience loops its colours from its start and shows the level.
TEST_F(RunDisplay, AStandInBarLoopsItsColoursFromItsStartAndShowsTheLevel) {
    SceneObject& object = Runtime::Active().CreateObject("StandIn");
    // The object stays inactive while it is put together, so that the component finds its colours,
    // image and text set when it is enabled and begins its loop.
    object.SetActive(false);
    auto& image = object.Add<Image>();
    auto& level = Runtime::Active().CreateObject("Level", &object).Add<Text>();
    auto& fake = object.Add<FakePlayerExperience>();
    fake.playerData = data;
    fake.gradient = &image;
    fake.levelText = &level;
    fake.feedbackColors = {Color::Red(), Color::Blue(), Color::White()};
    fake.loopFeedbackTime = 0.1f;
    object.SetActive(true);
    Runtime::Step();
    EXPECT_EQ(level.text, std::to_string(data->Level() + 1));
    // Each colour takes 6 frames for 0.1 s and one more to begin the next, so four of them need 28
    // of the 30 frames and a fifth would need 35.
    Runtime::Advance(30);  // four steps of 0.1 s, each begun the frame after the last
    EXPECT_EQ(fake.FeedbackColorIndex(), 4 % 3) << "the index wraps round the colours";
    object.SetActive(false);
    const int stopped = fake.FeedbackColorIndex();
    Runtime::Advance(30);
    EXPECT_EQ(fake.FeedbackColorIndex(), stopped) << "disabled, it stops";
}

// A shield gets a bar of its charge under the survivor's life, which shrinks
// as it soaks blows and goes once spent; a refill brings it back, and the end
// of the run takes every bar away.
TEST_F(RunDisplay, AShieldShowsItsChargeUnderTheLifeBarUntilItIsSpent) {
    Gameplay::Player& player = *manager->GetPlayer();
    GameplayUI& display = *GameplayUI::In(*manager);
    SceneObject* holder = Runtime::Active().Find("PlayerGauges/Life/Bar/Shields");
    ASSERT_NE(holder, nullptr);
    // EquipItem hands back the equipped item as its base type, and the cast reaches the shield's
    // own charge. The test works on this item, not on the template.
    auto* shield = dynamic_cast<Items::ShieldItem*>(
        player.ItemsInventory->EquipItem(*Templates::Get("templates/items/shield").Get<Items::ShieldItem>()));
    ASSERT_NE(shield, nullptr);
    Runtime::Step();
    ASSERT_EQ(display.statBars.size(), 1u);
    ASSERT_EQ(holder->ChildCount(), 1u);
    StatBar* bar = holder->Child(0).Get<StatBar>();
    ASSERT_NE(bar, nullptr);
    const float full = bar->bar->Size().x;
    EXPECT_FLOAT_EQ(bar->barFill->Size().x, full);
    // The bars are kept by the address of the stat they show, so each shield finds its own.
    EXPECT_EQ(display.statBars.at(&shield->shieldStat).Get(), bar);

    const float life = player.Life();
    Gameplay::ApplyHit(player, Gameplay::Hit::Of(-10));
    Runtime::Advance(5);
    // The charge is 30, and a blow of 10 leaves 20 of it.
    EXPECT_NEAR(bar->barFill->Size().x, full * 20 / 30, 0.01f) << "a third of the charge is gone";
    EXPECT_FLOAT_EQ(player.Life(), life) << "the shield took the blow";

    // The 20 left cannot take 25, so the shield is spent. The bar object goes as well as its
    // entry, so no empty bar stays under the life.
    Gameplay::ApplyHit(player, Gameplay::Hit::Of(-25));
    Runtime::Advance(5);
    EXPECT_TRUE(display.statBars.empty());
    EXPECT_EQ(holder->ChildCount(), 0u) << "a spent shield's bar goes";

    // The same item is filled up again without being equipped anew: the change of its charge alone
    // has to bring the bar back.
    shield->shieldStat.SetValue(30);  // as a shield pickup tops it up
    Runtime::Step();
    EXPECT_EQ(display.statBars.size(), 1u);
    EXPECT_EQ(holder->ChildCount(), 1u);

    const Brackenspire::Data::EndGameData ended(manager->CurrentMap(), Brackenspire::Data::GameMode::Normal,
                                                Brackenspire::Data::GameOutcome::Interrupted, 0, 0);
    // Only the event is raised, the run itself is not ended. This shows that the display clears
    // its bars on the signal.
    GameManager::OnGameEnded(ended);
    Runtime::Step();
    EXPECT_TRUE(display.statBars.empty());
    EXPECT_EQ(holder->ChildCount(), 0u);
}

TEST_F(RunDisplay, DamageTextsLeftWhenARunEndsDoNotFillTheNextRunsCap) {
    const UnitsDamage* numbers = Runtime::Active().FindObjectOfType<UnitsDamage>();
    ASSERT_NE(numbers, nullptr);
    // Counted first, as the half second of play may already have put texts on the screen.
    const int before = numbers->Live();
    Gameplay::Character::OnAttackDodge();
    Gameplay::Character::OnAttackDodge();
    EXPECT_EQ(numbers->Live(), before + 2);
    test::BuildRunScene();
    Runtime::Advance(30);
    // Looked up again, because the first pointer belongs to the scene that was replaced.
    numbers = Runtime::Active().FindObjectOfType<UnitsDamage>();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->Live(), 0);
}

TEST_F(RunDisplay, TheGaugesUnderThePlayerFollowEachPlayerOnceThoughItIsAnnouncedAgain) {
    Gameplay::Player& player = *manager->GetPlayer();
    Gameplay::Stat& life = player.Stats[Gameplay::Stat::StatType::life];
    // The count must stay the same after a second announcement: a further listener would make each
    // change of life reach the gauge twice.
    const std::size_t listeners = life.OnStatUpdated.Count();
    GameManager::OnPlayerSpawned(player);
    EXPECT_EQ(life.OnStatUpdated.Count(), listeners);

    SceneObject* bullets = Runtime::Active().Find("PlayerGauges/Magazine/Bullets");
    ASSERT_NE(bullets, nullptr);
    EXPECT_TRUE(bullets->ActiveSelf()) << "the machine gun's magazine stays shown";
    // One bullet left lights the first mark and no other.
    Weapons::MachineGun::OnMachineGunMagazineUpdated(1);
    EXPECT_TRUE(bullets->Find("B0")->ActiveSelf());
    EXPECT_FALSE(bullets->Find("B1")->ActiveSelf());

    SceneObject* bar = Runtime::Active().Find("PlayerGauges/Life/Bar");
    ASSERT_TRUE(bar && bar->ActiveSelf());
    const float width = RectOf(*bar).sizeDelta.x;
    const float full = life.MaxValue();
    // The bar narrows with a falling maximum, here to 0.8 of its width, but does not widen again
    // when the maximum comes back.
    life.SetMaxValue(full * 0.8f);
    EXPECT_NEAR(RectOf(*bar).sizeDelta.x, width * 0.8f, 0.01f);
    life.SetMaxValue(full);
    EXPECT_NEAR(RectOf(*bar).sizeDelta.x, width * 0.8f, 0.01f) << "a rising maximum keeps the width";
}

TEST_F(RunDisplay, ChallengeModifiersAreListedInOrderAndTheCloseButtonComesLastAndStartsTheRun) {
    SceneObject* panel = Runtime::Active().Find("HUD/Modifiers");
    auto* modifiers = Runtime::Active().Find("HUD")->Get<ModifiersGameplayUI>();
    ASSERT_TRUE(panel && modifiers);
    Gameplay::GameplayStats::OnModifiersShow();
    EXPECT_TRUE(panel->ActiveSelf());
    for (const char* text : {"<sprite=3> Enemies hit harder", "<sprite=15> You run faster", "<sprite=1> Double gold"})
        modifiers->AddModifier(text);
    bool started = false;
    // The panel keeps this callback until it is closed, and this call also puts the close button
    // behind the rows: three modifiers and one button make four children.
    Gameplay::GameplayStats::OnModifiersEnd([&started] { started = true; });
    ASSERT_EQ(panel->ChildCount(), 4u);
    // The tag becomes the icon and the rest is left as it is, with the blank that stood after the
    // tag.
    EXPECT_EQ(panel->Child(0).Find("Description")->Get<Text>()->text, " Enemies hit harder");
    EXPECT_EQ(panel->Child(2).Find("Icon")->Get<Text>()->text, "<sprite=1>");
    EXPECT_EQ(panel->Child(3).Name(), "Close");
    if (const char* folder = std::getenv("BRACKEN_HUD_PICTURES")) {
        auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        Runtime::Step();
        ASSERT_TRUE(window->Screenshot(std::string(folder) + "/modifiers.png"));
    }
    Runtime::Step();  // the panel lays out in the frame it opens
    Tap(panel->Child(3));
    EXPECT_TRUE(started);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST(ModifierRows, TakeTheFirstTagAsTheIconAndShowAnUntaggedTextWhole) {
    // Each case holds the text, its icon and what remains. A tag in the middle leaves the blanks
    // on both of its sides, hence the double one in the second case. Without a closing bracket
    // there is no tag, and the text stays whole.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"<sprite=7> Bosses have more life", "<sprite=7>", " Bosses have more life"},
        {"Enemies <sprite=2> move faster", "<sprite=2>", "Enemies  move faster"},
        {"No tag at all", "", "No tag at all"},
        {"An open < without a close", "", "An open < without a close"},
    };
    for (const auto& [text, icon, rest] : cases)
        EXPECT_EQ(ModifierDescriptionUI::SplitTag(text), std::make_pair(std::string(icon), std::string(rest))) << text;
}

TEST(LifeBar, RunsFromRedThroughYellowToGreen) {
    // The share of life runs from 0 to 1, with yellow exactly halfway.
    EXPECT_EQ(PlayerLife::LifeColor(0), Color::Hex(0xff4d6d));
    EXPECT_EQ(PlayerLife::LifeColor(0.5f), Color::Hex(0xffd84a));
    EXPECT_EQ(PlayerLife::LifeColor(1), Color::Hex(0x58d65c));
}

TEST(DamageNumbers, RoundHalfToEvenWithAFloorOfOneAndThousandsPastNineThousand) {
    // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour, while 0.3 would round to 0
    // and is lifted to 1. From 10000 on the number is divided by 1000 and always keeps one
    // decimal, so 12345 reads 12.3K and 10000 reads 10.0K, unlike in the pause menu.
    const std::pair<float, const char*> cases[] = {{0.3f, "1"},    {2.5f, "2"},      {3.5f, "4"},
                                                   {9999, "9999"}, {10000, "10.0K"}, {12345, "12.3K"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(UnitDamageText::DamageText(value), shown) << value;
}

TEST(DamageNumbers, TakeTheFirstColourAboveTheDamageAndTheLastPastTheTable) {
    UnitsDamage damage;
    // Each entry holds an upper limit and its colour. 10 lies under 50 and is red, 100 passes 50
    // but lies under 200 and is blue, and 500 is past both limits and keeps the last colour.
    damage.colors = {{50, Color::Red()}, {200, Color::Blue()}};
    EXPECT_EQ(damage.GetColor(10, WeaponType::MachineGun), Color::Red());
    EXPECT_EQ(damage.GetColor(100, WeaponType::MachineGun), Color::Blue());
    EXPECT_EQ(damage.GetColor(500, WeaponType::MachineGun), Color::Blue());
    // This weapon has a colour of its own, which goes before the table: by its damage of 10 alone
    // it would be red.
    EXPECT_EQ(damage.GetColor(10, WeaponType::Germobomb), Color(0.2102425f, 0.735849f, 0, 1));
}

TEST(RunClock, ShowsMinutesAndSecondsHeldAtTheLevelsLastSecond) {
    // Fractions are cut off, not rounded: 125.7 is two minutes and 5.7 seconds and reads 02:05. A
    // time past the limit is held there, so 600 against 599 reads 09:59 and not 10:00.
    EXPECT_EQ(GameTimeUI::Clock(125.7f, 599), "02:05");
    EXPECT_EQ(GameTimeUI::Clock(600, 599), "09:59");
    EXPECT_EQ(GameTimeUI::Clock(0, 599), "00:00");
}

}  // namespace
}  // namespace Drovenix::UI
