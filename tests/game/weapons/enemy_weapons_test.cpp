/*
 * Checks enemy contact bites, shooters, death bursts, ring spawners and boss weapons in the run
 * scene. Weapons come either from an enemy's own template or are added by hand to a blob and
 * configured before use. Some tests wait for the weapon to act in its own time, others call its
 * action directly to control the exact moment. Damage to the survivor is compared after scaling by
 * the manager's enemy damage factor, and spawned things are counted against a number taken just
 * before.
 */
#include <glm/geometric.hpp>

#include <cmath>
#include <set>

#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/gobb/gobb_melee_weapon.h"
#include "game/enemies/damage_area.h"
#include "game/run/run_scene.h"
#include "game/weapons/enemy/collision_weapon.h"
#include "game/weapons/enemy/enemy_shooters.h"
#include "game/weapons/enemy/on_die_weapons.h"
#include "game/weapons/enemy/spawner_weapons.h"
#include "game/weapons/item_shots/arcing_shots.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

using Gameplay::CharacterController;
using Gameplay::Stat;

class EnemyWeaponsTest : public Gameplay::RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ExposeUnarmedSurvivor();
    }
    // The offset is relative to the survivor, not a world position, so {0.3, 0} is in contact
    // wherever the survivor stands.
    Character& Spawn(const char* name, Vec2 offset) {
        CharacterController& enemy = SpawnEnemy(name, ThePlayer().Object().Position2D() + offset);
        return *enemy.GetCharacter();
    }
    // Returns the first weapon of the given type in the enemy's inventory, or null when it carries
    // none.
    template <class W>
    static W* Held(const Character& character) {
        for (const auto& weapon : character.WeaponsInventory->WeaponsList())
            if (auto* typed = dynamic_cast<W*>(weapon.Get())) return typed;
        return nullptr;
    }
    // Unlike EnemyShots, this does not filter out objects that are already being destroyed, so a
    // count is best taken after they have had time to go.
    template <class T>
    static std::vector<T*> AllOf() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
    static std::vector<StraightBullet*> EnemyShots() {
        std::vector<StraightBullet*> shots;
        for (StraightBullet* shot : AllOf<StraightBullet>())
            if (shot->Object().Layer() == LayerIndex("Enemies") && !shot->IsDestroying()) shots.push_back(shot);
        return shots;
    }
    static float Life() { return ThePlayer().Life(); }
    static void Kill(Character& character) { Gameplay::ApplyHit(character, Gameplay::Hit::Of(-1e6f)); }
};

TEST_F(EnemyWeaponsTest, EveryOrdinaryEnemyBitesOnContactAtMostOncePerItsWait) {
    // Spawned far from the survivor and killed one by one, so this pass checks just that a bite
    // answers for the enemy's body.
    for (const char* name : {"blob", "blob_elite", "crab", "flea", "horned_beetle", "horned_beetle_elite", "mushroom",
                             "slug", "spitter", "urchin", "wasp", "worm"}) {
        Character& enemy = Spawn(name, {30, 30});
        EXPECT_NE(CollisionWeapon::Under(enemy, *enemy.Body()), nullptr) << name;
        Kill(enemy);
    }
    Runtime::Advance(70);
    Character& blob = Spawn("blob", {0.3f, 0});
    const float before = Life();
    // If the first bite lands by frame 30, the check at frame 50 is still inside its one-second
    // wait, and the next bite is due by frame 90, before the last check at frame 100.
    Runtime::Advance(30);
    const float once = Life();
    EXPECT_LT(once, before) << "the bump hurts";
    Runtime::Advance(20);
    EXPECT_EQ(Life(), once) << "not again within the second";
    Runtime::Advance(50);
    EXPECT_LT(Life(), once);
    (void)blob;
}

// Frozen as it comes, or after it has walked a while and its input's late
// step has gone idle.
TEST_F(EnemyWeaponsTest, AFrozenBiterHurtsNobodyButStillWaitsAgain) {
    Runtime::Advance(70);
    for (int walked : {0, 10}) {
        Character& blob = Spawn("blob", {0.3f, 0});
        Runtime::Advance(walked);
        blob.Input()->StopForTime(3);
        // Read after the blob has been frozen, so a bite it landed while walking does not count
        // against it.
        const float before = Life();
        // Well inside the 3 s freeze, with the blob still touching the survivor.
        Runtime::Advance(40);
        EXPECT_EQ(Life(), before) << walked;
        eng::Destroy(blob.Object());
        Runtime::Advance(70);
    }
}

TEST_F(EnemyWeaponsTest, OnlyAContactWeaponAnswersABump) {
    Character& spitter = Spawn("spitter", {30, 30});
    auto* spit = Held<MultiBulletLauncher>(spitter);
    ASSERT_NE(spit, nullptr);
    ASSERT_NE(spit->Trigger(), nullptr);
    // The spit has a trigger of its own for reach. Asking with that trigger rather than the body
    // must find no contact weapon, or standing in range would count as a bump.
    EXPECT_EQ(CollisionWeapon::Under(spitter, *spit->Trigger()), nullptr) << "the spit is not taken for a bite";
}

TEST_F(EnemyWeaponsTest, ASpawningBiterHurtsTheSurvivorAndCallsInOneEnemyButIgnoresEnemies) {
    Runtime::Advance(70);
    Character& carrier = Spawn("blob", {8, 8});
    // Added by hand instead of coming from a template, so its owner, timing, damage, unit to call
    // in and controller are set here before the first step.
    auto& weapon = carrier.Object().Add<CharacterSpawnerOnContact>();
    weapon.SetOwner(&carrier);
    weapon.applyTime = 0.5f;
    weapon.damage = 5;
    weapon.characterData = &Definition("flea");
    weapon.controller = Manager().GetCharacterFactory()->enemyTemplate;
    Runtime::Step();
    const int enemies = LiveEnemies();
    // Called directly, because the carrier stands too far away for a real contact.
    weapon.ApplyEffect(ThePlayer());
    EXPECT_EQ(LiveEnemies(), enemies) << "the first bump counts only after the wait";
    // Forty frames are about 0.67 s, past the 0.5 s wait.
    Runtime::Advance(40);
    // The refused bump must not use up the wait either: the survivor is bitten straight afterwards
    // without more time passing.
    weapon.ApplyEffect(carrier);
    EXPECT_EQ(LiveEnemies(), enemies) << "an enemy is not bitten";
    const float before = Life();
    weapon.ApplyEffect(ThePlayer());
    EXPECT_NEAR(Life(), before - 5 * Manager().EnemyDamageFactor(), 1e-3);
    EXPECT_EQ(LiveEnemies(), enemies + 1);
}

TEST_F(EnemyWeaponsTest, AFanIsCentredOnThePlayerWithItsHalfStepTruncated) {
    struct Case {
        int count, spacing;
        std::vector<int> angles;
    };
    // The first angle is minus half the total spread in whole degrees, and the rest follow at the
    // spacing. Two shots at 25 spread over 25, half of which is cut to 12, giving -12 and 13; four
    // at 30 spread over 90 and start at -45. A count of zero gives an empty fan.
    for (const Case& c : {Case{3, 30, {-30, 0, 30}}, Case{4, 30, {-45, -15, 15, 45}}, Case{2, 25, {-12, 13}},
                          Case{1, 0, {0}}, Case{0, 30, {}}})
        EXPECT_EQ(MultiBulletLauncher::FanAngles(c.count, c.spacing), c.angles) << c.count << " x " << c.spacing;
}

TEST_F(EnemyWeaponsTest, ASpitterSpitsAtTheSurvivor) {
    Character& spitter = Spawn("spitter", {6, 0});
    std::vector<StraightBullet*> shots;
    // Stops on the frame the shot appears, so its direction is read fresh from the launch; 400
    // frames is the limit for one that never comes.
    for (int i = 0; i < 400 && shots.empty(); ++i) {
        Runtime::Step();
        shots = EnemyShots();
    }
    ASSERT_FALSE(shots.empty());
    EXPECT_LT(shots.front()->Object().Right().x, -0.9f) << "towards the survivor on its left";
    (void)spitter;
}

TEST_F(EnemyWeaponsTest, ARingTurnsFurtherEachVolleyAndNeedsSomethingInReach) {
    Character& holder = Spawn("blob", {8, 8});
    auto& ring = holder.Object().Add<CircularPatternProjectiles>();
    ring.SetOwner(&holder);
    ring.projectile = Templates::Get("templates/shots/enemy_orb").Get<StraightBullet>();
    ring.UseWeapon(1);
    EXPECT_TRUE(EnemyShots().empty()) << "no objectives, no ring";
    // Registering the survivor by hand puts it in reach although it stands well away from the
    // holder.
    ring.AddObjective(ThePlayer());
    ring.UseWeapon(1);
    auto first = EnemyShots();
    ASSERT_EQ(first.size(), 10u);
    std::set<int> degrees;
    for (StraightBullet* shot : first) {
        const Vec2 r = shot->Object().Right();
        // Rounding absorbs float noise, and adding 360 before the remainder folds negative angles
        // into 0 to 359: -36 becomes 324, and 0 becomes 360 and then 0 again.
        degrees.insert(static_cast<int>(std::lround(std::atan2(r.y, r.x) * 180 / 3.14159265f + 360)) % 360);
        // Cleared before the next volley, so that the second ring is measured alone.
        eng::Destroy(shot->Object());
    }
    EXPECT_EQ(degrees, (std::set<int>{0, 36, 72, 108, 144, 180, 216, 252, 288, 324}));
    Runtime::Step();
    ring.UseWeapon(1);
    // Starts above pi, so the first shot replaces it. Shots are 36 degrees, about 0.63 rad, apart,
    // so the one nearest to zero shows how far the ring has turned: 0.015 rad.
    float least = 10;
    for (StraightBullet* shot : EnemyShots()) {
        const Vec2 r = shot->Object().Right();
        least = std::min(least, std::abs(std::atan2(r.y, r.x)));
    }
    EXPECT_NEAR(least, 0.015f, 1e-4) << "the second ring turned one step on";
}

TEST_F(EnemyWeaponsTest, ABurstingUrchinThrowsOneRingStartingStraightUp) {
    Character& urchin = Spawn("urchin", {5, 5});
    Runtime::Step();
    Kill(urchin);
    // Hits the urchin again after its death; a burst that answered to damage instead of to dying
    // would throw a second ring.
    Gameplay::ApplyHit(urchin, Gameplay::Hit::Of(-10));
    // No frame has run since the kill, so the ring must be thrown within the fatal hit itself.
    const auto spines = EnemyShots();
    ASSERT_EQ(spines.size(), 6u) << "one ring, however often the dead urchin is hit";
    bool up = false;
    // The find order is not relied on, so any one of the six spines pointing along (0, 1) will do.
    for (StraightBullet* spine : spines) up = up || glm::distance(spine->Object().Right(), Vec2{0, 1}) < 1e-4f;
    EXPECT_TRUE(up);
}

TEST_F(EnemyWeaponsTest, APooledUrchinsOldBurstDoesNotFireForItsNextLife) {
    Character& urchin = Spawn("urchin", {5, 5});
    Runtime::Step();
    Kill(urchin);
    // Gives the dead urchin time to leave the scene and become available for reuse.
    Runtime::Advance(60);
    // The old spines are cleared away, so that a shot found after the blob's death can come from
    // that death alone.
    for (StraightBullet* spine : EnemyShots()) eng::Destroy(spine->Object());
    Runtime::Step();
    Character& blob = Spawn("blob", {5, 5});
    Runtime::Step();
    Kill(blob);
    EXPECT_TRUE(EnemyShots().empty()) << "a unit reused as a blob throws no spines";
}

TEST_F(EnemyWeaponsTest, APoppedMushroomLeavesOnePuff) {
    Character& mushroom = Spawn("mushroom", {5, 0});
    Runtime::Step();
    // Counted as a difference, so a damage area already in the scene does not disturb the result.
    const auto before = AllOf<Gameplay::DamageArea>().size();
    Kill(mushroom);
    Gameplay::ApplyHit(mushroom, Gameplay::Hit::Of(-10));
    EXPECT_EQ(AllOf<Gameplay::DamageArea>().size(), before + 1);
}

TEST_F(EnemyWeaponsTest, ABurstingSpitterLobsItsGobsOnceAndEachLeavesAPuddleWithinReach) {
    Character& spitter = Spawn("spitter", {6, 0});
    Runtime::Step();
    auto* burst = Held<ParaboleBulletAndDamageAreaOnDie>(spitter);
    ASSERT_NE(burst, nullptr);

    // The draw is rounded to the nearest whole number, halves to the even one.
    // Asked while the spitter lives: the burst goes with its body.
    struct Case {
        Vec2 range;
        int shots;
    };
    // Kept so the real range can be put back before the kill; otherwise the last case, {0, 0},
    // would leave the burst without gobs.
    const Vec2 range = burst->projectileCount;
    // Equal ends leave the draw a single value, which makes the rounding visible: 2.5 goes to 2,
    // but 3.5 goes to 4.
    for (const Case& c : {Case{{2.5f, 2.5f}, 2}, Case{{3.5f, 3.5f}, 4}, Case{{2.4f, 2.4f}, 2}, Case{{0, 0}, 0}}) {
        burst->projectileCount = c.range;
        EXPECT_EQ(burst->DrawShotCount(), c.shots) << c.range.x;
    }
    burst->projectileCount = range;

    // Copied before the kill, because the puddles are measured from the place of death and the
    // body does not stay.
    const Vec2 fell = spitter.Object().Position2D();
    const auto puddles = AllOf<Gameplay::DamageArea>().size();
    Kill(spitter);
    Gameplay::ApplyHit(spitter, Gameplay::Hit::Of(-10));
    const auto globs = AllOf<ParableWithTimedArea>();
    ASSERT_GE(globs.size(), 3u) << "one scatter, however often the dead spitter is hit";
    ASSERT_LE(globs.size(), 5u);
    // Two seconds let the gobs land, each turning into a puddle; more gobs than puddles would
    // break the sum below.
    Runtime::Advance(120);
    const auto areas = AllOf<Gameplay::DamageArea>();
    EXPECT_EQ(areas.size(), puddles + globs.size());
    for (const Gameplay::DamageArea* area : areas)
        EXPECT_LE(glm::distance(area->Object().Position2D(), fell), 3.5f + 1e-3f);
}

TEST_F(EnemyWeaponsTest, ABurrowedWormCannotBeHitAndItsMoundHurtsOncePerSecond) {
    Character& worm = Spawn("worm", {6, 0});
    Runtime::Step();
    auto* burrow = Held<UndergroundHide>(worm);
    ASSERT_NE(burrow, nullptr);
    // The worm dives in its own time, so the test waits up to 10 s for it, and likewise for it to
    // come up again at the end.
    for (int i = 0; i < 600 && !burrow->Underground(); ++i) Runtime::Step();
    ASSERT_TRUE(burrow->Underground());
    EXPECT_FALSE(worm.Body()->Enabled());
    EXPECT_FALSE(worm.spriteRenderer->Enabled());
    const float before = Life();
    const float bite = burrow->undergroundDamage * Manager().EnemyDamageFactor();
    // With a bite of zero the equalities below would hold even if the mound did nothing.
    ASSERT_GT(bite, 0);
    // Two contacts in the same frame must cost one bite, since the mound has a wait of its own.
    burrow->ExecuteTriggerAction(*burrow->Trigger(), ThePlayer());
    burrow->ExecuteTriggerAction(*burrow->Trigger(), ThePlayer());
    EXPECT_NEAR(Life(), before - bite, 1e-3) << "once for the first contact";
    // Just over a second, so the next contact counts again and the total loss is two bites.
    Runtime::Advance(62);
    burrow->ExecuteTriggerAction(*burrow->Trigger(), ThePlayer());
    EXPECT_NEAR(Life(), before - 2 * bite, 1e-3);
    for (int i = 0; i < 600 && burrow->Underground(); ++i) Runtime::Step();
    EXPECT_TRUE(worm.Body()->Enabled());
    EXPECT_TRUE(worm.spriteRenderer->Enabled());
}

TEST_F(EnemyWeaponsTest, ARingSpawnerDrawsItsCountFromAHalfOpenRangeAndDiesWithItsCaller) {
    const auto& wasps = *Templates::Get("templates/weapons/enemy/wasp_call").Get<CharacterSpawner>();
    std::set<int> counts;
    for (int i = 0; i < 40; ++i) {
        CharacterSpawner& spawner = Instantiate(wasps, nullptr);
        // These spawners are given no caller, so they must not be tied to the death of one.
        spawner.cancelOnDie = false;
        spawner.count = {3, 6};
        // The first step draws the count and lays the marks; before it neither can be read.
        Runtime::Step();
        counts.insert(spawner.FinalCount());
        EXPECT_EQ(static_cast<int>(spawner.Marks().size()), spawner.FinalCount());
        eng::Destroy(spawner.Object());
    }
    // The upper bound 6 is never drawn. If the three values are equally likely, 40 draws miss one
    // of them about three times in ten million runs.
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));

    Character& caller = Spawn("blob", {9, 9});
    CharacterSpawner& pending = Instantiate(wasps, nullptr);
    // Set before the first step, so the spawner is bound to its caller by the time the marks are
    // laid.
    pending.character = &caller;
    Runtime::Step();
    // A copy of the list, which can still be looked at once the spawner itself is gone.
    const auto marks = pending.Marks();
    const int enemies = LiveEnemies();
    Kill(caller);
    Runtime::Advance(120);
    // The caller's own death accounts for the one enemy fewer.
    EXPECT_EQ(LiveEnemies(), enemies - 1) << "no wasps came";
    for (const auto& mark : marks) EXPECT_FALSE(mark) << "its marks went with it";
}

TEST_F(EnemyWeaponsTest, AnAreaRingUsesAWholeRadiusAndLaysItsAreasOnItsMarks) {
    SceneObject& holder = Runtime::Active().CreateObject("Holder");
    auto& spawner = holder.Add<DamageAreaSpawner>();
    spawner.cancelOnDie = false;
    // With the top left out, {4, 5} can give nothing but 4, and a whole radius from {2, 3} nothing
    // but 2, so both draws are fixed.
    spawner.count = {4, 5};
    spawner.spawnCircleRadio = {2, 3};
    spawner.spawnTime = 0.5f;
    SceneObject& mark = Runtime::Active().CreateObject("Mark");
    // The object serves as the pattern for the marks and is kept inactive, out of the scene's way.
    mark.SetActive(false);
    spawner.spawnMark = &mark;
    spawner.area = Templates::Get("templates/shots/mushroom_spores").Get<Gameplay::DamageArea>();
    Runtime::Step();
    EXPECT_EQ(spawner.Radius(), 2) << "the top of [2, 3) is never taken";
    const auto marks = spawner.Marks();
    ASSERT_EQ(marks.size(), 4u);
    const auto before = AllOf<Gameplay::DamageArea>().size();
    // About 0.67 s, past the 0.5 s spawnTime, so the areas are down and the spawner has finished.
    Runtime::Advance(40);
    EXPECT_EQ(AllOf<Gameplay::DamageArea>().size(), before + 4);
    for (const auto& gone : marks) EXPECT_FALSE(gone) << "the marks went with the spawner";
}

TEST_F(EnemyWeaponsTest, AMeleeBlowHurtsWhoeverIsInReachWhenItLandsAndAlwaysThrowsItsShot) {
    Character& holder = Spawn("blob", {8, 8});
    auto& blow = holder.Object().Add<GobbMeleeWeapon>();
    blow.SetOwner(&holder);
    blow.projectile = Templates::Get("templates/shots/enemy_orb").Get<StraightBullet>();
    blow.damage = 7;
    blow.attackDelay = 0.2f;
    Runtime::Step();
    const float before = Life();
    blow.Attack();
    // Enters reach after the attack has begun: the victims are settled when the blow lands, not
    // when it is ordered.
    blow.AddObjective(ThePlayer());
    EXPECT_EQ(Life(), before) << "nothing when it is asked";
    // Fifteen frames are 0.25 s, just past the 0.2 s delay.
    Runtime::Advance(15);
    EXPECT_NEAR(Life(), before - 7 * Manager().EnemyDamageFactor(), 1e-3)
        << "the survivor stood in reach when it landed";
    EXPECT_EQ(EnemyShots().size(), 1u);
    blow.Attack();
    // The reverse order: in reach at the start and out before the landing, so the life total must
    // stay where the first blow left it.
    blow.RemoveObjetive(ThePlayer());
    Runtime::Advance(15);
    EXPECT_NEAR(Life(), before - 7 * Manager().EnemyDamageFactor(), 1e-3) << "stepped out in time";
    // The count includes the orb from the first blow, which is still flying.
    EXPECT_EQ(EnemyShots().size(), 2u) << "the shot flies anyway";
}

TEST_F(EnemyWeaponsTest, TheChestGuardianRamsAndStompsWhereItsMarkWarned) {
    // Taken straight from the factory rather than through SpawnEnemy, so its parent and position
    // have to be set by hand.
    CharacterController* guardian =
        Factory().GetCharacter(Definition("chest_guardian"), Factory().enemyTemplate.Get(), true, false, true, -1);
    ASSERT_NE(guardian, nullptr);
    guardian->Object().SetParent(Manager().AliensContainer(), false);
    guardian->Object().SetPosition(Vec3{6, 6, 0});
    Character& unit = *guardian->GetCharacter();
    EXPECT_TRUE(unit.IsSemiBoss());
    EXPECT_NE(CollisionWeapon::Under(unit, *unit.Body()), nullptr);
    ASSERT_NE(Held<DamageAreaSpawnerWeapon>(unit), nullptr);
    // Two frames are enough for the guardian to order its first stomp, whose mark shows before the
    // damage area does.
    Runtime::Advance(2);
    const auto marks = AllOf<DamageAreaSpawner>();
    ASSERT_EQ(marks.size(), 1u) << "the first stomp is marked at once";
    EXPECT_EQ(marks.front()->Marks().size(), 1u);
    const auto before = AllOf<Gameplay::DamageArea>().size();
    // The checks fall about 32 and 72 frames after the guardian arrives, on either side of the
    // one-second warning.
    Runtime::Advance(30);
    EXPECT_EQ(AllOf<Gameplay::DamageArea>().size(), before) << "not before the mark's second";
    Runtime::Advance(40);
    EXPECT_EQ(AllOf<Gameplay::DamageArea>().size(), before + 1);
}

}  // namespace
}  // namespace Drovenix::Weapons
