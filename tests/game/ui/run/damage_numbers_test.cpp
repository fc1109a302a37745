#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/text.h"
#include "game/run/run_scene.h"
#include "game/ui/run/hud/units_damage.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::WeaponType;
using UI::UnitDamageText;
using UI::UnitsDamage;

/// The run scene's damage numbers, fed the class-wide damage event as the
/// damage rule raises it.
class DamageNumbersInTheRun : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        numbers = Runtime::Active().FindObjectOfType<UnitsDamage>();
        ASSERT_NE(numbers, nullptr);
        UnitsDamage::Count = 0;
        // The survivor's gun stays quiet, so that the test's hits are the only ones.
        ThePlayer().WeaponsInventory->Object().SetActive(false);
    }

    Character& Blob(Vec2 offset = {2, 0}) {
        return *SpawnEnemy("blob", ThePlayer().Object().Position2D() + offset).GetCharacter();
    }
    static void Hit(Character& unit, float damage, int critical = 0) {
        Character::OnCharacterDamaged(unit, -damage, critical, WeaponType::MachineGun);
    }
    std::vector<UnitDamageText*> Shown() const {
        std::vector<UnitDamageText*> texts;
        numbers->Object().GetAllInChildren<UnitDamageText>(texts);
        return texts;
    }
    static std::string Label(const UnitDamageText& text) { return text.text->text; }

    UnitsDamage* numbers = nullptr;
};

TEST_F(DamageNumbersInTheRun, HitsOnAUnitWhileItsNumberIsYoungAddUpAndLaterOnesGetANumberOfTheirOwn) {
    Character& blob = Blob();
    Character& other = Blob({-2, 0});
    Hit(blob, 10);
    Hit(other, 4);
    Hit(blob, 12.5f);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(UnitsDamage::Count, 2);
    EXPECT_EQ(Label(*Shown()[0]), "22") << "10 and 12.5 on one blob";
    EXPECT_EQ(Label(*Shown()[1]), "4");

    Runtime::Advance(static_cast<int>(numbers->mergeTime * 60) + 2);
    Hit(blob, 3);
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Label(*Shown()[2]), "3");
    EXPECT_EQ(Label(*Shown()[0]), "22");
}

// A swing through a crowd: numbers that would run together stack a line apart; one clear of them stays put.
TEST_F(DamageNumbersInTheRun, NumbersOfUnitsSideBySideStackInsteadOfRunningTogether) {
    Character& left = Blob({2, 0});
    Character& right = Blob({2.3f, 0});
    Character& apart = Blob({-3, 0});
    Hit(left, 1476);
    Hit(right, 1476);
    Hit(apart, 1476);
    ASSERT_EQ(Shown().size(), 3u);
    const Vec2 a = Shown()[0]->Object().Position2D(), b = Shown()[1]->Object().Position2D();
    EXPECT_NEAR(b.y - a.y, numbers->numberSpan.y, 1e-4f);
    EXPECT_NEAR(b.x, right.Object().Position2D().x, 1e-4f) << "lifted, not pushed aside";
    EXPECT_NEAR(Shown()[2]->Object().Position2D().y, apart.Object().Position2D().y, 1e-4f);
}

TEST_F(DamageNumbersInTheRun, ACriticalHitIsBiggerAndInItsOwnColourAndLiftsANumberItJoins) {
    Character& plain = Blob();
    Character& critical = Blob({-2, 0});
    Character& joined = Blob({0, 2});
    Hit(plain, 10);
    Hit(critical, 20, 1);
    Hit(joined, 10);
    Hit(joined, 10, 1);
    Runtime::Advance(15);  // grown in, not yet vanishing
    const std::vector<UnitDamageText*> texts = Shown();
    ASSERT_EQ(texts.size(), 3u);
    const float plainSize = texts[0]->Object().LocalScale().x;
    EXPECT_EQ(texts[0]->text->color, numbers->GetColor(10, WeaponType::MachineGun));
    EXPECT_EQ(texts[1]->text->color, texts[1]->criticColor);
    EXPECT_GT(texts[1]->criticScale, 1);
    EXPECT_NEAR(texts[1]->Object().LocalScale().x, plainSize * texts[1]->criticScale, 1e-6f);
    EXPECT_EQ(Label(*texts[2]), "20");
    EXPECT_EQ(texts[2]->text->color, texts[2]->criticColor);
    EXPECT_NEAR(texts[2]->Object().LocalScale().x, plainSize * texts[2]->criticScale, 1e-6f);

    Runtime::Advance(10);
    Hit(plain, 5, 2);  // too late to join: a number of its own, the tenfold look
    ASSERT_EQ(Shown().size(), 4u);
    EXPECT_EQ(Shown()[3]->text->color, Shown()[3]->x10Color);
}

TEST_F(DamageNumbersInTheRun, TheSurvivorsLossesAndDodgesShowOverItsHeadPastTheCapWhileEnemiesWait) {
    numbers->maxCount = 0;
    Hit(Blob(), 10);
    EXPECT_TRUE(Shown().empty()) << "the cap holds back enemy numbers";

    Hit(ThePlayer(), 7);
    Hit(ThePlayer(), 2);
    const std::vector<UnitDamageText*> texts = Shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Label(*texts[0]), "9");
    EXPECT_EQ(texts[0]->text->color, numbers->hurtColor);
    EXPECT_NEAR(texts[0]->Object().Position2D().y, ThePlayer().Object().Position2D().y + numbers->playerOffset.y,
                1e-4f);

    Character::OnCharacterDamaged(ThePlayer(), 30, 0, WeaponType::NotNeeded);  // a heal shows nothing
    EXPECT_EQ(Shown().size(), 1u);

    Character::OnAttackDodge();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Label(*Shown()[1]), "Dodged!") << "the run's text, past the cap too";
}

// A seed plays the same run however many numbers show: each hit on screen
// takes one draw from the game's generator, shown, merged or held back.
TEST_F(DamageNumbersInTheRun, EveryHitOnScreenTakesOneDrawFromTheGamesGeneratorWhateverIsShown) {
    Character& blob = Blob();
    auto drawsOf = [](auto&& act) {
        const RandomStream::State before = Random::GetState();
        act();
        RandomStream reference;
        reference.SetState(before);
        int draws = 0;
        while (reference.GetState() != Random::GetState() && draws < 10) {
            reference.Range(-0.5f, 0.5f);
            ++draws;
        }
        return draws;
    };
    EXPECT_EQ(drawsOf([&] { Hit(blob, 5); }), 1) << "shown";
    EXPECT_EQ(drawsOf([&] { Hit(blob, 5); }), 1) << "merged";
    Character& held = Blob({-2, 0});
    Character& far = Blob({500, 0});
    numbers->maxCount = 0;
    EXPECT_EQ(drawsOf([&] { Hit(held, 5); }), 1) << "held back";
    EXPECT_EQ(drawsOf([&] { Hit(ThePlayer(), 5); }), 0) << "the survivor's loss";
    EXPECT_EQ(drawsOf([&] { Hit(far, 5); }), 0) << "off screen";
}

TEST_F(DamageNumbersInTheRun, TheSurvivorIsDrawnOverTheEnemiesAndTheNumbersAroundIt) {
    Character& blob = Blob({0, -0.3f});
    Hit(blob, 10);
    Runtime::Step();
    ASSERT_FALSE(Shown().empty());
    const auto* number = Shown()[0]->Object().Get<eng::Canvas>();
    ASSERT_NE(number, nullptr);
    const int survivor = ThePlayer().spriteRenderer->Key().layer;
    EXPECT_GT(survivor, blob.spriteRenderer->Key().layer);
    EXPECT_GT(survivor, eng::SortingLayers::Index(number->sortingLayer));
}

}  // namespace
}  // namespace Drovenix::Gameplay
