#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/text.h"
#include "game/loot/chest.h"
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

// Hits on one enemy in quick succession show a number each; the critical
// kind looks like any other hit; units that are not enemies show none.
TEST_F(DamageNumbersInTheRun, EachHitOnAnEnemyInViewShowsANumberOfItsOwnAndOtherUnitsNone) {
    Character& blob = Blob();
    SceneObject& crate = Instantiate(Templates::Get("templates/loot/crate"), nullptr);
    crate.SetPosition(ThePlayer().Object().Position() + Vec3{0, 2, 0});
    Hit(blob, 10);
    Hit(blob, 12.5f, 1);
    Hit(*crate.Get<Loot::DestructibleLoot>(), 5);
    Hit(ThePlayer(), 7);
    Hit(Blob({500, 0}), 9);                                                    // off screen
    Character::OnCharacterDamaged(ThePlayer(), 30, 0, WeaponType::NotNeeded);  // a heal
    const std::vector<UnitDamageText*> texts = Shown();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(numbers->Live(), 2);
    EXPECT_EQ(Label(*texts[0]), "10");
    EXPECT_EQ(Label(*texts[1]), "12") << "12.5 rounds half to even";
    EXPECT_EQ(texts[1]->text->color, numbers->GetColor(12.5f, WeaponType::MachineGun)) << "no critical colour";
    const Vec3 at = blob.Object().Position();
    EXPECT_NEAR(texts[1]->Object().Position().x, at.x, 1e-4f) << "on the enemy, not stacked aside";
    EXPECT_NEAR(texts[1]->Object().Position().y, at.y, 1e-4f);
    EXPECT_NEAR(texts[1]->Object().Position().z, at.z - 1, 1e-4f);
}

TEST_F(DamageNumbersInTheRun, TheCapHoldsBackEnemyNumbersButNotTheDodgeWord) {
    numbers->maxCount = 2;
    Character& blob = Blob();
    for (int i = 0; i < 4; ++i) Hit(blob, 3);
    EXPECT_EQ(Shown().size(), 2u);
    Character::OnAttackDodge();
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Label(*Shown()[2]), "Dodged!");
    EXPECT_EQ(numbers->Live(), 3);
    Runtime::Advance(static_cast<int>((numbers->textTime + 1) * 60));
    EXPECT_EQ(numbers->Live(), 0) << "each removed text counts itself down";
    Hit(blob, 3);
    EXPECT_EQ(Shown().size(), 1u);
}

// A seed plays the same run however many numbers show: each hit on an enemy
// in view takes one draw from the game's generator, shown or held back.
TEST_F(DamageNumbersInTheRun, EveryHitOnAnEnemyInViewTakesOneDrawWhateverIsShown) {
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
    Character& far = Blob({500, 0});
    numbers->maxCount = 0;
    EXPECT_EQ(drawsOf([&] { Hit(blob, 5); }), 1) << "held back";
    EXPECT_EQ(drawsOf([&] { Hit(ThePlayer(), 5); }), 0) << "the survivor's loss";
    EXPECT_EQ(drawsOf([&] { Hit(far, 5); }), 0) << "off screen";
    const std::vector<UnitDamageText*> texts = Shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(texts[0]->Drift(), -0.5f);
    EXPECT_LE(texts[0]->Drift(), 0.5f);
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
