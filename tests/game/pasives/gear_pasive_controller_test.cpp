/*
 * Runs a GearPasiveController in a bare scene and reads from one shared journal which passives
 * acted and in what order. A test lists values in playerData, through Make or by hand, wakes the
 * controller with Controller(), and calls Spawn(), which makes it build its passives. Game events
 * are then raised directly, and Take() hands back the journal and empties it, so a later check
 * sees only what came after.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/runtime.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/pasives/pasive_of.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"

namespace Brackenspire::Pasives {
namespace {

using Drovenix::Gameplay::Stat;
using Event = GearPasiveEventType;

/// Writes what reached it into a shared journal, with the name of its values.
class JournalPasive final : public GearPasive {
public:
    static void Describe(Schema<JournalPasive>& schema) { schema.Base<GearPasive>(); }

    // Static because the controller builds the passives itself, which leaves the test no instance
    // to hand a pointer to. While it is null, Note writes nothing.
    static inline std::vector<std::string>* journal = nullptr;
    /// Runs once, inside the passive's first activation.
    static inline std::function<void(JournalPasive&)> onExecute;

    void Execute() override { Note("execute"); }
    void Cancel() override { Note("cancel"); }
    void Execute(Character&) override { Note("execute unit"); }
    void Cancel(Character&) override { Note("cancel unit"); }

    std::string name;

private:
    void ReadValues() override;
    // The line is written before the hook runs, so whatever the hook sets off appears after it in
    // the journal.
    void Note(const char* what) {
        if (journal) journal->push_back(name + " " + what);
        // The hook is emptied before it is called: a Note raised from inside it, such as the
        // cancel of a passive it removes, finds nothing to run and cannot recurse.
        if (auto call = std::exchange(onExecute, nullptr)) call(*this);
    }
};
const bool registered = RegisterClasses<JournalPasive>();

class Values final : public SOPasiveValues {
public:
    std::string label;
};

// The cast is unchecked and holds because the tests pair this behaviour with Values alone. It is
// defined down here because label needs the complete type.
void JournalPasive::ReadValues() { name = static_cast<Values*>(Data())->label; }

/// Values of an older kind, and the behaviour that reads only them.
class OlderValues final : public SOPasiveValues {};
class OlderPasive final : public PasiveOf<OlderValues> {
public:
    static void Describe(Schema<OlderPasive>& schema) { schema.Base<PasiveOf<OlderValues>>(); }
};
const bool registered2 = RegisterClasses<OlderPasive>();

class GearPasives : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive("Pasives");
        clock = &Runtime::Active().CreateObject("Clock").Add<Drovenix::Gameplay::GameTime>();
        JournalPasive::journal = &journal;
        behaviour.Id = PasiveType::LifeRegeneration;
        behaviour.Pasive = &Runtime::Templates().CreateObject("Journal").Add<JournalPasive>();
        catalogue.Pasives = {&behaviour};
        SceneObject& player = Runtime::Active().CreateObject("Player");
        body = &player.Add<Drovenix::Gameplay::Body2D>();
        survivor = &player.Add<Drovenix::Gameplay::Player>();
        // Life starts at 50 of 100, so a test can raise or lower it without meeting a bound.
        survivor->Stats.emplace(Stat::StatType::life, Stat(Stat::StatType::life, 50, 100));
        survivor->SetBody(body);
        Runtime::Step();
    }
    // Both statics outlive the fixture. They are cleared before the scene goes, so a passive torn
    // down with it cannot write to the journal or run a hook that refers to a finished test's
    // locals.
    void TearDown() override {
        JournalPasive::journal = nullptr;
        JournalPasive::onExecute = nullptr;
        Runtime::ResetActive();
    }

    // Appends one entry to the run's list. Tests rely on the order of these calls, since passives
    // that share an event are expected to act in it.
    Values& Make(const char* name, Event on, Event off = Event::None) {
        Values& values = made.emplace_back();
        values.label = name;
        values.ActivationEvent = on;
        values.CancelationEvent = off;
        playerData.Pasives().push_back({PasiveType::LifeRegeneration, &values});
        return values;
    }
    // Returns a controller that is awake and has seen one frame but has built no passives, even
    // with values already listed; that waits for Spawn.
    GearPasiveController& Controller() {
        SceneObject& object = Runtime::Active().CreateObject("Pasives");
        object.SetActive(false);  // its references are in place when it wakes, as in a scene
        auto& controller = object.Add<GearPasiveController>();
        controller.library = &catalogue;
        controller.playerData = &playerData;
        object.SetActive(true);
        Runtime::Step();
        return controller;
    }
    // Raises the event by hand, since the fixture puts no GameManager in the scene.
    void Spawn() { Drovenix::Gameplay::GameManager::OnPlayerSpawned(*survivor); }
    Character& Enemy() {
        auto& unit = Runtime::Active().CreateObject("Enemy").Add<Character>();
        unit.SetIsEnemy(true);
        return unit;
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    Drovenix::Gameplay::GameTime* clock = nullptr;
    Drovenix::Gameplay::Player* survivor = nullptr;
    Drovenix::Gameplay::Body2D* body = nullptr;
    SOGearPasive behaviour;
    SOGearPasives catalogue;
    Data::Gameplay::SOPlayerData playerData;
    // A deque, because playerData and some tests keep the addresses of its elements and
    // emplace_back moves none of them; a growing vector would.
    std::deque<Values> made;
    std::vector<std::string> journal;
};

TEST_F(GearPasives, PassivesAreBuiltOnTheFirstSpawnAndOneWithoutEventActsOnceOnItsFirstFrame) {
    Make("always", Event::None);
    Make("dies", Event::EnemyDies);
    GearPasiveController& controller = Controller();
    EXPECT_EQ(controller.Count(), 0u);  // the list is filled when the run starts
    Spawn();
    Spawn();  // the start-of-run cards raise it again
    // Two entries stay two after two spawns; building the list again would give four.
    EXPECT_EQ(controller.Count(), 2u);
    Runtime::Step();
    // The second frame proves the "once": acting every frame would leave two lines.
    Runtime::Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"always execute"}));
}

TEST_F(GearPasives, EachEventReachesOnlyThePassivesThatAskedForItInOrder) {
    Make("hurt", Event::OnDamageReceived);
    Make("damaged", Event::OnEnemyDamaged);
    Make("critic", Event::OnCriticOnEnemy);
    Make("both", Event::OnLevelUp, Event::OnLevelUp);
    Controller();
    Spawn();
    Runtime::Step();
    // Drops anything written during the first frame, so the checks below see only their own event.
    Take();

    Character& enemy = Enemy();
    // The third argument decides whether the critic passive hears the blow: with 1 both enemy
    // passives act, with 0 only "damaged" does.
    Character::OnCharacterDamaged(enemy, -5, 1, WeaponType::NotNeeded);
    EXPECT_EQ(Take(), (std::vector<std::string>{"damaged execute unit", "critic execute unit"}));
    Character::OnCharacterDamaged(enemy, -5, 0, WeaponType::NotNeeded);
    EXPECT_EQ(Take(), (std::vector<std::string>{"damaged execute unit"}));
    // The same blow, still with 1, but on the player: only "hurt" acts, through the Execute that
    // takes no unit, and the critic passive stays silent.
    Character::OnCharacterDamaged(*survivor, -5, 1, WeaponType::NotNeeded);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hurt execute"}));
    // One event both activates and cancels "both", and the activation has to come first.
    playerData.OnLevelUpdated();
    EXPECT_EQ(Take(), (std::vector<std::string>{"both execute", "both cancel"}));
}

TEST_F(GearPasives, HealsCountFromTheFirstSecondAndMovingPassivesWaitForMovement) {
    Make("heal", Event::OnHeal);
    Make("moving", Event::PeriodicWhileMoving);
    Make("periodic", Event::Periodic);
    Controller();
    Spawn();
    Stat& life = *survivor->GetStat(Stat::StatType::life);
    struct Case {
        float now, to;
        bool heard;
    };
    // Life goes from 50 to 60 at 0.5 s, too early to be heard, then to 70 at 1 s, which is heard,
    // so the bound itself counts. The fall to 40 at 2 s is late enough but is no heal.
    for (const Case c : {Case{0.5f, 60, false}, Case{1, 70, true}, Case{2, 40, false}}) {
        clock->SetCurrentTime(c.now);
        Take();
        life.SetValue(c.to);
        EXPECT_EQ(Take().size(), c.heard ? 1u : 0u) << c.now;
    }
    // The body has no velocity yet, so the passive that waits for movement is silent in this
    // frame.
    Runtime::Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"periodic execute"}));
    body->SetVelocity({0.1f, 0});
    Runtime::Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"moving execute", "periodic execute"}));
}

TEST_F(GearPasives, APassiveAddedDuringADispatchIsSetUpAndReachedAndARemovalSkipsNobody) {
    Make("first", Event::EnemyDies);
    Values& second = Make("second", Event::EnemyDies);
    Make("third", Event::EnemyDies);
    GearPasiveController& controller = Controller();
    Spawn();
    Values late;
    late.label = "late";
    late.ActivationEvent = Event::EnemyDies;
    // Runs while "first" handles the death, so the list loses an entry and gains one in the middle
    // of the dispatch. "second" is cancelled before its turn, "third" must not be skipped as the
    // list closes up, and "late" is still reached by the same death.
    JournalPasive::onExecute = [&](JournalPasive&) {
        controller.RemovePasive(&second);
        controller.AddPasive({PasiveType::LifeRegeneration, &late});
    };
    Character::OnCharacterDied(Enemy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"first execute unit", "second cancel", "third execute unit",
                                                "late execute unit"}));
    // The hook is spent, so this death meets the changed list as it stands: three passives, each
    // once.
    Character::OnCharacterDied(Enemy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"first execute unit", "third execute unit", "late execute unit"}));
}

TEST_F(GearPasives, UnknownTypesAndReusedValuesAreSkippedAndANewRunStartsFromNeutralFactors) {
    Values shared, other;
    // Three entries make one passive: the second repeats the address of the first one's values,
    // and the third has a type the catalogue lacks.
    playerData.Pasives() = {{PasiveType::LifeRegeneration, &shared},
                            {PasiveType::LifeRegeneration, &shared},
                            {PasiveType::GodShield, &other}};  // no behaviour in the catalogue
    // The factors are static and would carry over from an earlier run. They are set away from
    // neutral, which is 1 for the boss damage and 0 for the resistance, so that the reset shows.
    GearPasiveController::BossDamageFactor = 3;
    GearPasiveController::Resistence = 0.4f;
    GearPasiveController& controller = Controller();
    Spawn();
    EXPECT_EQ(controller.Count(), 1u);
    EXPECT_EQ(GearPasiveController::BossDamageFactor, 1);
    EXPECT_EQ(GearPasiveController::Resistence, 0);
}

// An ability may list a behaviour of each generation: its values choose the
// one that reads them, whatever the order; the plain look-up keeps the first.
TEST_F(GearPasives, TheValuesPickTheBehaviourOfTheirKindAmongAnAbilitysEntries) {
    SOGearPasive older;
    older.Id = PasiveType::LifeRegeneration;
    older.Pasive = &Runtime::Templates().CreateObject("Older").Add<OlderPasive>();
    // The older behaviour stands first, so a look-up that took the first match by type would fail
    // for the current values.
    catalogue.Pasives = {&older, &behaviour};
    Values current;
    OlderValues earlier;
    EXPECT_EQ(catalogue.GetPasive(PasiveType::LifeRegeneration, current), &behaviour);
    EXPECT_EQ(catalogue.GetPasive(PasiveType::LifeRegeneration, earlier), &older);
    EXPECT_EQ(catalogue.GetPasive(PasiveType::LifeRegeneration), &older);
    EXPECT_EQ(catalogue.GetPasive(PasiveType::GodShield, earlier), nullptr);

    playerData.Pasives() = {{PasiveType::LifeRegeneration, &earlier}, {PasiveType::LifeRegeneration, &current}};
    GearPasiveController& controller = Controller();
    Spawn();
    ASSERT_EQ(controller.Count(), 2u);
    // Find goes by the address of the values, and the cast then tells which class was built. A
    // null from Find fails the check as well.
    EXPECT_NE(dynamic_cast<OlderPasive*>(controller.Find(&earlier)), nullptr);
    EXPECT_NE(dynamic_cast<JournalPasive*>(controller.Find(&current)), nullptr);
}

}  // namespace
}  // namespace Brackenspire::Pasives
