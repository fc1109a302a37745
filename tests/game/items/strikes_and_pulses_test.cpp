/*
 * Runs strikes, pulsing auras and laser volleys against a scripted clock and checks which units
 * they pick, when they are on and what life they take. Templates are filled first and then
 * equipped, and the tests go on with the copy that `EquipItem` returns. Contacts are made by
 * calling the enter-trigger action directly, while spawned strikes and beams are looked up in the
 * active runtime. Handlers on the static events capture locals, so a test that adds one must
 * remove it before those locals go.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/items/gadgets/laser_item.h"
#include "game/items/gadgets/lightning_item.h"
#include "game/items/gadgets/pulse_aura_item.h"
#include "game/items/items_fixture.h"

namespace Drovenix::Items {
namespace {

class Strikes : public ItemsInView {
protected:
    LightingItem& Lightning(Character& owner, int count) {
        LightingItem& item = Template<LightingItem>("Lightning");
        item.Name = ItemType::Lightning;
        item.lighting = &Template<Lighting>("Strike");
        item.lighting->body = &item.lighting->Object().Add<Body2D>();
        item.lighting->damage = 7;
        // With a cooldown of 2, a test that jumps to 2.5 sees a single volley.
        item.spawnRatio = 2;
        item.spawnCount = count;
        return static_cast<LightingItem&>(*owner.ItemsInventory->EquipItem(item));
    }
    // Counts `Lighting` objects in the active runtime; the shock item's strikes are looked up
    // separately.
    static std::size_t StrikesOut() { return Runtime::Active().FindObjectsOfType<Lighting>().size(); }
};

TEST_F(Strikes, OnlyUnitsInViewAreStruckOneStrikeEachUpToTheCount) {
    Character& owner = Unit(100);
    LightingItem& item = Lightning(owner, 3);
    Character& near = Unit(50, {1, 1});
    Character& other = Unit(50, {-2, 0});
    Character& far = Unit(50, {Camera::Main()->HalfWidth() + 3, 0});  // inside the circle, out of view
    for (Character* unit : {&near, &other, &far}) item.ExecuteEnterTriggerAction(Probe(), *unit);
    // The unit out of view is no candidate even before the first volley.
    EXPECT_EQ(item.Objetives().Size(), 2u);

    At(2.5f);
    ASSERT_EQ(StrikesOut(), 2u);  // three to give, two in view
    for (Lighting* strike : Runtime::Active().FindObjectsOfType<Lighting>()) {
        const Vec2 at = strike->Object().Position2D();
        // Which of the two is struck first is left open.
        EXPECT_TRUE(at == Vec2(1, 1) || at == Vec2(-2, 0));
    }
    EXPECT_EQ(item.Objetives().Size(), 2u);  // struck units stay candidates
}

TEST_F(Strikes, AStrikeHurtsOnEntryOnceItsBodyOpensAndThenGoes) {
    Character& owner = Unit(100);
    LightingItem& item = Lightning(owner, 1);
    Character& blob = Unit(50, {1, 0});
    item.ExecuteEnterTriggerAction(Probe(), blob);
    At(2.5f);
    Lighting* strike = Runtime::Active().FindObjectsOfType<Lighting>().front();
    // Turns false once the strike is destroyed, which the raw pointer cannot show; the loop below
    // stops on it.
    Ref<Lighting> alive = strike;
    EXPECT_FALSE(strike->body->Enabled());
    strike->ExecuteEnterTriggerAction(*strike->body, blob);
    // 50 less the strike's damage of 7.
    EXPECT_FLOAT_EQ(blob.Life(), 43);
    // Up to ten frames, from 2.6 to 3.5, for the strike to finish and remove itself.
    for (int i = 0; i < 10 && alive; ++i) At(2.6f + 0.1f * static_cast<float>(i));
    EXPECT_FALSE(alive);
}

TEST_F(Strikes, DeadOrPooledCandidatesAreSkippedAndDropped) {
    Character& owner = Unit(100);
    // Two strikes are allowed for three candidates, so finding just one shows that neither lost
    // unit was struck.
    LightingItem& item = Lightning(owner, 2);
    Character& pooled = Unit(50, {1, 0});
    auto& controller = pooled.Object().Add<Gameplay::CharacterController>();
    controller.SetCharacter(&pooled);
    Character& gone = Unit(50, {2, 0});
    Character& blob = Unit(50, {3, 0});
    for (Character* unit : {&pooled, &gone, &blob}) item.ExecuteEnterTriggerAction(Probe(), *unit);
    Gameplay::CharacterRemover::OnCharacterRemoved(controller);  // back to its pool: used elsewhere from now on
    // The other way to go: this object is destroyed, whereas the pooled one still exists and has
    // to be recognised by its removal.
    eng::Destroy(gone.Object());
    At(1);
    At(2.5f);
    ASSERT_EQ(StrikesOut(), 1u);
    EXPECT_EQ(Runtime::Active().FindObjectsOfType<Lighting>().front()->Object().Position2D(), Vec2(3, 0));
    EXPECT_EQ(item.Objetives().Size(), 1u);
}

TEST_F(Strikes, TheLightningRunsDryWithoutCandidatesTheShockWaitsForOne) {
    Character& owner = Unit(100);
    LightingItem& lightning = Lightning(owner, 1);
    ElectricShockItem& shockTemplate = Template<ElectricShockItem>("Shock");
    shockTemplate.electricShock = &Template<ElectricShock>("Strike");
    shockTemplate.spawnRatio = 2;
    auto& shock = static_cast<ElectricShockItem&>(*owner.ItemsInventory->EquipItem(shockTemplate));
    At(3);  // both cooldowns pass with nobody near
    Character& blob = Unit(50, {1, 0});
    lightning.ExecuteEnterTriggerAction(Probe(), blob);
    shock.ExecuteEnterTriggerAction(Probe(), blob);
    // The lightning spent its turn at 3 on an empty set and must wait out another cooldown of 2.
    // The shock stayed due and strikes as soon as it has a candidate.
    At(3.5f);
    EXPECT_EQ(StrikesOut(), 0u);
    EXPECT_EQ(Runtime::Active().FindObjectsOfType<ElectricShock>().size(), 1u);
}

class Pulses : public ItemsInCode {
protected:
    // Returns the template, not an equipped copy, so each test can add its own settings before
    // equipping. The radius of 3 is the base that level scales multiply.
    template <class T>
    T& Aura(const char* name) {
        T& aura = ItemsInCode::Template<T>(name);
        aura.trigger = &aura.Object().template Add<Body2D>();
        aura.trigger->Radius = 3;
        aura.disabledTime = 2;
        return aura;
    }
};

TEST_F(Pulses, TheRingSwitchesOnWhereTheOwnerIsAndOffAfterItsLife) {
    Character& owner = Unit(100, {4, 0});
    EnergyPulse& pulseTemplate = Aura<EnergyPulse>("Pulse");
    pulseTemplate.damage = 5;
    auto& pulse = static_cast<EnergyPulse&>(*owner.ItemsInventory->EquipItem(pulseTemplate));
    pulse.LifeTimeFactor = 2;
    pulse.enabledTime = 1;  // as if its animation lasted a second
    At(1.5f);
    EXPECT_TRUE(pulse.Active());  // on for 1 x 2 seconds
    // The time off is counted from this frame, not from 2.0 when the life ran out; otherwise the
    // ring would be back on at 4.1.
    At(2.1f);
    EXPECT_FALSE(pulse.Active());
    // Moved while the ring is off: it takes the owner's place only as it switches on.
    owner.Object().SetPosition(Vec2{-3, 1});
    At(4.1f);
    EXPECT_FALSE(pulse.Active());  // off exactly two seconds: not yet
    At(4.2f);
    EXPECT_TRUE(pulse.Active());
    EXPECT_EQ(pulse.Object().Position2D(), Vec2(-3, 1));
    owner.Object().SetPosition(Vec2{8, 8});
    At(4.3f);
    EXPECT_EQ(pulse.Object().Position2D(), Vec2(-3, 1));  // the pulse stays where it rang out

    Character& blob = Unit(50);
    pulse.ExecuteEnterTriggerAction(*pulse.trigger, blob);
    pulse.ExecuteEnterTriggerAction(*pulse.trigger, blob);  // out and in again
    // Each entry costs 5, even within one pulse: 50 - 5 - 5.
    EXPECT_FLOAT_EQ(blob.Life(), 40);
}

TEST_F(Pulses, ALevelSetOnTheTemplateLeavesTheRingsSizeAndTheTransistorGrowsIt) {
    SOEnergyPulseProgression table;
    // As the checks below show, a row holds the damage, the time off and the scale of the radius.
    table.Stats = {{5, 2, 1}, {8, 2, 1.5f}, {9, 1, 2}};
    EnergyPulse& pulseTemplate = Aura<EnergyPulse>("Pulse");
    pulseTemplate.progression = &table;
    pulseTemplate.SetLevel(1);  // as a card does before equipping
    // Scaling the template too would apply the level twice on the copy: 3 x 1.5 x 1.5 = 6.75
    // instead of 4.5.
    EXPECT_FLOAT_EQ(pulseTemplate.trigger->Radius, 3);

    Character& owner = Unit(100);
    auto& pulse = static_cast<EnergyPulse&>(*owner.ItemsInventory->EquipItem(pulseTemplate));
    EXPECT_FLOAT_EQ(pulse.trigger->Radius, 4.5f);
    EXPECT_FLOAT_EQ(pulse.damage, 8);
    pulse.TransistorScale = 1.5f;
    pulse.SetLevel(2);
    // Worked out from the base and not from the present 4.5: 3 x 2 x 1.5 = 9.
    EXPECT_FLOAT_EQ(pulse.trigger->Radius, 9);
    EXPECT_FLOAT_EQ(pulse.disabledTime, 1);
}

TEST_F(Pulses, TheWoodsShowOnTheirOwnRhythmWithTheOwnerAndHurtNoOne) {
    Character& owner = Unit(100, {4, 0});
    LostInTheWoods& woodsTemplate = Aura<LostInTheWoods>("Woods");
    woodsTemplate.enabledTime = 1;
    SceneObject& look = Runtime::Templates().CreateObject("Look");
    look.SetParent(&woodsTemplate.Object());
    woodsTemplate.effect = &look;
    int lost = 0;
    // The event is static and the handler writes to a local, so it has to be removed before the
    // test returns. `this` is the key for that.
    LostInTheWoods::OnLost.Add(this, [&lost] { ++lost; });
    auto& woods = static_cast<LostInTheWoods&>(*owner.ItemsInventory->EquipItem(woodsTemplate));
    At(1.1f);
    EXPECT_FALSE(woods.Active()) << "on for its template's second, whatever its animation";
    EXPECT_FALSE(woods.effect->ActiveSelf());
    // Off since 1.1 and due again 2 later, at 3.1.
    At(3.2f);
    EXPECT_TRUE(woods.Active());
    EXPECT_TRUE(woods.effect->ActiveSelf());
    // One full round of on, off and on again raises the event once.
    EXPECT_EQ(lost, 1);
    // Moved while the woods are showing; unlike the energy pulse, they follow.
    owner.Object().SetPosition(Vec2{-3, 1});
    At(3.3f);
    EXPECT_EQ(woods.Object().Position2D(), Vec2(-3, 1)) << "it goes with its owner";
    Character& blob = Unit(50);
    woods.ExecuteEnterTriggerAction(*woods.trigger, blob);
    EXPECT_FLOAT_EQ(blob.Life(), 50);
    LostInTheWoods::OnLost.RemoveAll(this);
}

TEST_F(Pulses, TheSystemErrorRollsEachUnitOncePerPulseByItsKind) {
    struct Case {
        bool boss, elite;
        float lifeAfter;
    };
    // From 200 life an ordinary unit is killed, an elite loses half and a boss a tenth, 20.
    const Case cases[] = {{false, false, 0}, {false, true, 100}, {true, false, 180}};
    for (const Case& c : cases) {
        Character& owner = Unit(100);
        SystemError& errorTemplate = Aura<SystemError>("Error");
        // Probabilities of 1 take chance out of the rolls.
        errorTemplate.basicAndAlphaKillProb = 1;
        errorTemplate.eliteAndBossesDamageProb = 1;
        auto& error = static_cast<SystemError&>(*owner.ItemsInventory->EquipItem(errorTemplate));
        Character& unit = Unit(200);
        unit.SetIsBoss(c.boss);
        unit.SetIsElite(c.elite);
        float reported = 0;
        // Added and removed within each pass, because `reported` lives only that long; a handler
        // left behind would write to a dead local.
        Item::OnItemDamage.Add(this, [&](ItemType, float value) { reported += value; });
        error.ExecuteEnterTriggerAction(*error.trigger, unit);
        error.ExecuteEnterTriggerAction(*error.trigger, unit);  // the same pulse: not rolled again
        Item::OnItemDamage.RemoveAll(this);
        EXPECT_FLOAT_EQ(unit.Life(), c.lifeAfter) << c.boss << c.elite;
        // Damage is reported as a negative change, -20 for the boss, and once although the unit
        // entered twice.
        EXPECT_FLOAT_EQ(reported, c.lifeAfter - 200) << c.boss << c.elite;
    }
}

class Lasers : public ItemsInCode {};

TEST_F(Lasers, AVolleyCrossesFourBeamsColouredByLevel) {
    SOLaserProgression table;
    // Five rows give levels 0 to 4, so level 2 lies at 2 / 4 of the way between the two colours.
    table.Stats.resize(5);
    LaserItem& laserTemplate = Template<LaserItem>("Laser");
    laserTemplate.progression = &table;
    laserTemplate.laser = &Template<Laser>("Beam");
    laserTemplate.laser->body = &laserTemplate.laser->Object().Add<Body2D>();
    laserTemplate.laser->laser = &laserTemplate.laser->Object().Add<SpriteRenderer>();
    // Red rises from 0 to 1 while alpha falls from 1 to 0, so the checks cover a blend in both
    // directions.
    laserTemplate.laser->minLevel.laser = Color{0, 0, 1, 1};
    laserTemplate.laser->maxLevel.laser = Color{1, 1, 0, 0};
    laserTemplate.SetLevel(2);
    Character& owner = Unit(100);
    owner.ItemsInventory->EquipItem(laserTemplate);
    At(2.5f, 0.1f);

    auto beams = Runtime::Active().FindObjectsOfType<Laser>();
    ASSERT_EQ(beams.size(), 4u);
    // Unit vectors: the upper pair is {-3, 2} and {3, 2} divided by the root of 13, the lower pair
    // the exact diagonals. The beams are expected in this order.
    const Vec2 headings[] = {
        {-0.8320503f, 0.5547002f}, {0.8320503f, 0.5547002f}, {-0.7071068f, -0.7071068f}, {0.7071068f, -0.7071068f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(beams[i]->Direction().x, headings[i].x, 1e-5f);
        EXPECT_NEAR(beams[i]->Direction().y, headings[i].y, 1e-5f);
        const Color c = beams[i]->laser->color;
        EXPECT_FLOAT_EQ(c.r, 0.5f);  // level 2 of five rows: half-way
        EXPECT_FLOAT_EQ(c.a, 0.5f);
    }
    // The second argument is the frame's time step; the beam's velocity follows it, so a step of 0
    // gives no movement.
    At(2.6f, 0);  // a paused frame: the beams hold still
    EXPECT_EQ(beams[0]->body->Velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace Drovenix::Items
