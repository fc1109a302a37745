/*
 * Runs enemy launchers, call-ins and two special shots in the run scene with the game's templates,
 * and judges them by what appears there. A test places a motionless enemy, steps frame by frame
 * until the awaited shot or animation shows up, then measures directions, landing places or life
 * lost. Shots vanish as they land, so positions and damage needed later are copied first. Counts
 * of damage areas and enemies are compared with a count taken beforehand, not with zero.
 */
#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/characters/animator_2d.h"
#include "game/characters/character_controller.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/damage_area.h"
#include "game/run/run_scene.h"
#include "game/weapons/enemy/collision_weapon.h"
#include "game/weapons/enemy/enemy_launchers.h"
#include "game/weapons/enemy/spawner_weapons.h"
#include "game/weapons/item_shots/arcing_shots.h"
#include "game/weapons/laser_pistol.h"
#include "game/weapons/shots/outlaw_bullet.h"
#include "game/weapons/shots/player_follow_bullet.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

using Gameplay::Stat;

/// The ordinary enemies' launchers and call-ins, the outlaw's bolt and the
/// following fire ball, each from the game's own templates in the run scene.
class EnemyLaunchersTest : public Gameplay::RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ExposeUnarmedSurvivor();
        // With the survivor at the origin, the positions given to enemies double as offsets from
        // their target.
        ThePlayer().Object().SetPosition(Vec3{0, 0, 0});
    }
    /// An enemy that stands where it is put.
    Character& Stand(const char* name, Vec2 at) {
        Character& enemy = *SpawnEnemy(name, at).GetCharacter();
        // Zero speed keeps the distance fixed, so reach and aim can be checked against the
        // starting position.
        enemy.GetStat(Stat::StatType::speed)->SetValue(0);
        return enemy;
    }
    // An object marked for destruction can still be found in the scene, so it is filtered out here
    // to keep spent shots from being counted. The pointers are good for the current frame; callers
    // that step on fetch them again.
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> live;
        for (T* found : Runtime::Active().FindObjectsOfType<T>())
            if (!found->IsDestroying()) live.push_back(found);
        return live;
    }
    // Player shots may share the StraightBullet type, so the layer tells whose shot it is.
    static std::vector<StraightBullet*> EnemyShots() {
        std::vector<StraightBullet*> shots;
        for (StraightBullet* shot : Live<StraightBullet>())
            if (shot->Object().Layer() == LayerIndex("Enemies")) shots.push_back(shot);
        return shots;
    }
    // Signed angle from a to b, positive counter-clockwise: from (1, 0) to (0, 1) gives 90.
    // Lengths cancel out in atan2, so the vectors need not be normalised.
    static float Degrees(Vec2 a, Vec2 b) {
        return std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * 180 / std::numbers::pi_v<float>;
    }
    // A negative amount takes life away, and a million is far more than the units here have.
    static void Kill(Character& character) { Gameplay::ApplyHit(character, Gameplay::Hit::Of(-1e6f)); }
};

TEST_F(EnemyLaunchersTest, TheBruteRearsThenFansThreeOrbsAtTheSurvivorOnlyWhenItIsInReach) {
    Character& far = Stand("horned_beetle_elite", {30, 0});
    Runtime::Advance(60 * 5);
    EXPECT_TRUE(EnemyShots().empty()) << "nobody in its reach: no volley";
    // Removed so that the shots counted from here on can come from the second brute alone.
    eng::Destroy(far.Object());

    Character& brute = Stand("horned_beetle_elite", {5, 0});
    bool volley = false;
    // Stepping one frame at a time stops on the first frame of the attack animation, which is what
    // lets the next check see the wind-up before an orb exists.
    for (int frame = 0; frame < 60 * 5 && !volley; ++frame) {
        Runtime::Step();
        volley = brute.Controller()->GetAnimator()->CurrentAnimationName() == "Attack";
    }
    ASSERT_TRUE(volley) << "it rears as the volley starts";
    EXPECT_TRUE(EnemyShots().empty()) << "the orbs come after the wind-up";
    Runtime::Advance(30);
    const auto orbs = EnemyShots();
    ASSERT_EQ(orbs.size(), 3u);
    const Vec2 at = brute.Object().Position2D();
    // The fan is measured against the line from the brute to the survivor, so the middle orb
    // should read 0.
    const Vec2 direct = glm::normalize(ThePlayer().Object().Position2D() - at);
    std::vector<float> angles;
    for (StraightBullet* orb : orbs) angles.push_back(Degrees(direct, orb->Object().Right()));
    // The scene promises no order for the orbs, so the angles are sorted before being matched to
    // -25, 0 and 25.
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], -25, 0.5f);
    EXPECT_NEAR(angles[1], 0, 0.5f);
    EXPECT_NEAR(angles[2], 25, 0.5f);
    Runtime::Advance(60);
    EXPECT_TRUE(brute.Controller()->GetAnimator()->CurrentAnimationName() == "Walk") << "and walks on";
}

TEST_F(EnemyLaunchersTest, AMushroomPuffsOneSporeBallAVolleyThatLandsInItsDistanceAndLeavesPoison) {
    Character& mushroom = Stand("mushroom", {4, 0});
    // Picks the lobbing launcher out of the mushroom's weapons by its type; null means it carries
    // none.
    auto* lob = [&]() -> ParableProjectileWeapon* {
        for (const auto& weapon : mushroom.WeaponsInventory->WeaponsList())
            if (auto* typed = dynamic_cast<ParableProjectileWeapon*>(weapon.Get())) return typed;
        return nullptr;
    }();
    ASSERT_NE(lob, nullptr);
    std::vector<ParableWithTimedArea*> balls;
    // Ends on the frame the ball appears, while it is still in the air and its landing mark
    // exists.
    for (int frame = 0; frame < 60 * 9 && balls.empty(); ++frame) {
        Runtime::Step();
        balls = Live<ParableWithTimedArea>();
    }
    ASSERT_EQ(balls.size(), 1u) << "one ball a volley, however many shots the launcher counts";
    const Vec2 from = lob->Object().Position2D();
    SceneObject* mark = balls.front()->targetDot.Get();
    ASSERT_NE(mark, nullptr);
    // Copied by value because the mark is not relied on after the ball has come down.
    const Vec2 landing = mark->Position2D();
    const float distance = glm::distance(landing, from);
    // The two components are the shortest and longest throw, measured from the launcher; the small
    // slack absorbs float error.
    EXPECT_GE(distance, lob->projectileDistances.x - 1e-3f);
    EXPECT_LE(distance, lob->projectileDistances.y + 1e-3f);
    const auto before = Live<Gameplay::DamageArea>().size();
    // One and a half seconds cover the flight and the moment the poison is laid.
    Runtime::Advance(90);
    const auto areas = Live<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), before + 1);
    EXPECT_LT(glm::distance(areas.back()->Object().Position2D(), landing), 1e-3f) << "the poison is where it landed";
}

TEST_F(EnemyLaunchersTest, AnUrchinsSeedLandsWhereTheSurvivorStoodAndBreaksIntoThreeThatLeaveSpines) {
    Stand("urchin", {4, 0});
    std::vector<MultipleBounceToArea*> seeds;
    for (int frame = 0; frame < 60 * 13 && seeds.empty(); ++frame) {
        Runtime::Step();
        seeds = Live<MultipleBounceToArea>();
    }
    ASSERT_EQ(seeds.size(), 1u);
    // The count is the number of breaks left: 1 for the thrown seed, 0 for the seedlings, which is
    // how the two are told apart below.
    EXPECT_EQ(seeds.front()->BounceCount(), 1);
    ASSERT_TRUE(seeds.front()->targetDot);
    EXPECT_LT(glm::distance(seeds.front()->targetDot->Position2D(), Vec2{0, 0}), 0.05f) << "aimed at the survivor";
    const auto before = Live<Gameplay::DamageArea>().size();

    std::vector<MultipleBounceToArea*> seedlings;
    for (int frame = 0; frame < 60 * 3 && seedlings.size() < 3; ++frame) {
        Runtime::Step();
        // Rebuilt each frame, since a pointer kept from an earlier frame could belong to a shot
        // that is gone.
        seedlings.clear();
        for (MultipleBounceToArea* shot : Live<MultipleBounceToArea>())
            if (shot->BounceCount() == 0) seedlings.push_back(shot);
    }
    ASSERT_EQ(seedlings.size(), 3u);
    std::vector<float> headings;
    for (MultipleBounceToArea* seedling : seedlings) {
        const Vec2 right = seedling->Object().Right();
        headings.push_back(std::atan2(right.y, right.x) * 180 / std::numbers::pi_v<float>);
    }
    // Sorting makes the gaps comparable even where atan2 wraps at 180: headings of 90, 210 and 330
    // read as 90, -150 and -30, which sort to -150, -30 and 90, again 120 apart.
    std::sort(headings.begin(), headings.end());
    EXPECT_NEAR(headings[1] - headings[0], 120, 0.5f);
    EXPECT_NEAR(headings[2] - headings[1], 120, 0.5f);
    Runtime::Advance(60);
    EXPECT_EQ(Live<Gameplay::DamageArea>().size(), before + 3) << "a patch of spines from each seedling";
    EXPECT_TRUE(Live<MultipleBounceToArea>().empty()) << "no further bounces";
}

TEST_F(EnemyLaunchersTest, ABigBlobBudsABlobAtEachBlowAndSplitsIntoARingWhenItDies) {
    // Close enough to touch the survivor, so its contact weapon works without the blob having to
    // walk.
    Character& big = Stand("blob_elite", {0.9f, 0});
    auto* bud = dynamic_cast<CharacterSpawnerOnContact*>(CollisionWeapon::Under(big, *big.Body()));
    ASSERT_NE(bud, nullptr) << "its blow is its bite";
    const int crowd = LiveEnemies();
    const float full = ThePlayer().Life();
    Runtime::Advance(60);
    EXPECT_EQ(ThePlayer().Life(), full) << "no blow in the first moments out";
    EXPECT_EQ(LiveEnemies(), crowd);
    // Stops at the first loss of life, so the numbers that follow belong to a single blow.
    for (int frame = 0; frame < 120 && ThePlayer().Life() == full; ++frame) Runtime::Step();
    EXPECT_NEAR(ThePlayer().Life(), full - bud->damage * Manager().EnemyDamageFactor(), 1e-3);
    EXPECT_EQ(LiveEnemies(), crowd + 1) << "a blob budded off at the blow";

    // Taken out of contact before the count, so no further bud can blur what the split adds.
    big.Object().SetPosition(Vec3{6, 0, 0});
    Runtime::Step();
    const int before = LiveEnemies();
    Kill(big);
    // Early enough that the ring still shows its marks and its blobs have not yet come in.
    Runtime::Advance(10);
    const auto rings = Live<CharacterSpawner>();
    ASSERT_EQ(rings.size(), 1u) << "the split is not cancelled by the death that called it";
    const int count = rings.front()->FinalCount();
    EXPECT_GE(count, 2);
    EXPECT_LE(count, 3);
    EXPECT_EQ(static_cast<int>(rings.front()->Marks().size()), count);
    Runtime::Advance(40);
    // The dead blob leaves the count and the ring's units join it: with 10 enemies before and a
    // ring of 3, 12 remain.
    EXPECT_EQ(LiveEnemies(), before - 1 + count);
    Kill(*SpawnEnemy("blob", {30, 30}).GetCharacter());
    Runtime::Advance(5);
    EXPECT_TRUE(Live<CharacterSpawner>().empty()) << "a little blob does not split again";
}

TEST_F(EnemyLaunchersTest, AnOutlawBoltIsAChainThatGrowsWithItsScaleAndStrikesEachUnitOnce) {
    auto* model = Templates::Get("templates/weapons/outlaw").Get<LaserPistol>();
    auto* pistol = dynamic_cast<LaserPistol*>(ThePlayer().WeaponsInventory->EquipWeapon(*model, false));
    ASSERT_NE(pistol, nullptr);
    // The pistol serves as the bolt's owner; switched off, it adds no shots of its own.
    pistol->SetEnabled(false);
    auto& bolt = Instantiate(*Templates::Get("templates/shots/outlaw_bolt").Get<OutlawBullet>(), nullptr);
    bolt.SetScale(2);
    ASSERT_EQ(bolt.triggers.size(), 4u);
    EXPECT_NEAR(bolt.Trigger()->Radius, 0.52f, 1e-4f);
    // The step of 1.04 is twice the 0.52 radius, so neighbouring circles just touch and the bolt
    // has no gaps along its length.
    const float along[4] = {2.08f, 1.04f, -1.04f, -2.08f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(bolt.triggers[i]->Radius, 0.52f, 1e-4f);
        EXPECT_NEAR(bolt.triggers[i]->Object().LocalPosition().x, along[i], 1e-4f);
        EXPECT_NEAR(bolt.triggers[i]->Object().LocalPosition().y, 0, 1e-4f);
    }

    // Declared before the subscriptions because their handlers write into it: locals are destroyed
    // in reverse order, so it outlives them.
    std::vector<int> blows(3, 0);
    Subscriptions heard;
    for (int i = 0; i < 3; ++i) {
        Character& enemy = Stand("mushroom", {4.0f + static_cast<float>(i), 0});
        // The maximum is raised first to make room for the value. With a million life an enemy
        // outlasts the bolt's 10 damage and could register a second blow.
        enemy.GetStat(Stat::StatType::life)->SetMaxValue(1e6f);
        enemy.GetStat(Stat::StatType::life)->SetValue(1e6f);
        heard += enemy.OnThisCharacterDamaged.Subscribe([&blows, i](float, float delta) {
            if (delta < 0) ++blows[static_cast<std::size_t>(i)];
        });
    }
    Runtime::Step();
    bolt.Object().SetPosition(Vec3{1, 0, 0});
    bolt.damage = 10;
    // In one second the bolt travels 12 units, from 1 to 13, which carries its whole length past
    // the enemies at 4, 5 and 6.
    bolt.speed = 12;
    bolt.SetupProjectile(pistol, Vec2{1, 0});
    Runtime::Advance(60);
    EXPECT_EQ(blows, (std::vector<int>{1, 1, 1})) << "each struck once as the whole chain passed";
}

TEST_F(EnemyLaunchersTest, TheBigFireBallTurnsAfterTheSurvivorAndGuttersOutOnTime) {
    auto* model = Templates::Get("templates/shots/enemy_big_fireball").Get<PlayerFollowBullet>();
    ASSERT_NE(model, nullptr);
    auto& ball = Instantiate(*model, nullptr);
    ball.maxTime = 8;  // long enough to reach the survivor here
    ball.Object().SetPosition(Vec3{-6, 0, 0});
    // Launched straight up without an owner weapon, away from the line to the survivor, so a
    // matching direction later has to come from steering.
    ball.SetupProjectile(nullptr, Vec2{0, 1});
    ThePlayer().Object().SetPosition(Vec3{0, 4, 0});
    Runtime::Advance(30);
    const Vec2 first = ball.Direction();
    EXPECT_NEAR(glm::distance(first, glm::normalize(Vec2{0, 4} - ball.Object().Position2D())), 0, 0.05f);
    // Now below the ball; a vertical component under -0.9 means a heading within about 26 degrees
    // of straight down.
    ThePlayer().Object().SetPosition(Vec3{-6, -6, 0});
    Runtime::Advance(30);
    EXPECT_LT(ball.Direction().y, -0.9f) << "it turned after the survivor";

    const float before = ThePlayer().Life();
    // Read now, because the ball is expected to be gone when the damage is checked.
    const float damage = ball.damage;
    // The Ref turns false once its object is destroyed, which a plain reference could not report.
    Ref<PlayerFollowBullet> flying = ball;
    Runtime::Advance(60 * 4);
    EXPECT_FALSE(flying) << "spent on the survivor";
    EXPECT_NEAR(ThePlayer().Life(), before - damage * Manager().EnemyDamageFactor(), 1e-3);

    auto& spare = Instantiate(*model, nullptr);
    // Too far away to reach the survivor within its time, so the timer is what ends it.
    spare.Object().SetPosition(Vec3{40, 40, 0});
    spare.SetupProjectile(nullptr, Vec2{0, 1});
    Ref<PlayerFollowBullet> away = spare;
    // The two checks stand 10 frames before and 10 frames after maxTime, so an early or a late end
    // both fail.
    Runtime::Advance(static_cast<int>(60 * spare.maxTime) - 10);
    EXPECT_TRUE(away);
    Runtime::Advance(20);
    EXPECT_FALSE(away) << "out after its time";
}

}  // namespace
}  // namespace Drovenix::Weapons
