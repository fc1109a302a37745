/*
 * Checks which object keeps its place when several of one kind exist, and how a minimum date
 * survives JSON. The object tests reset the active scene first, then step the runtime so that
 * pending destruction takes effect before they look at the references. The date test writes a
 * struct through its converters and reads the result into another.
 */
#include <gtest/gtest.h>

#include "engine/core/json_io.h"
#include "game/common/min_date_time.h"
#include "game/common/singleton.h"

namespace Drovenix {
namespace {

TEST(Singletons, OnlyTheFirstSingletonObjectSurvivesAndOutlivesTheScene) {
    Runtime::ResetActive();
    SceneObject& first = Runtime::Active().CreateObject("First");
    first.Add<SingletonObject>();
    SceneObject& second = Runtime::Active().CreateObject("Second");
    second.Add<SingletonObject>();
    Ref<SceneObject> firstRef = &first, secondRef = &second;
    Runtime::Step();
    EXPECT_FALSE(secondRef);
    // Discarding the active scene would take the first object with it, had it not moved to the
    // persistent scene.
    Runtime::ResetActive();
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(&firstRef->OwnerScene(), &Runtime::Persistent());
}

class Latest final : public SceneInstanceOf<Latest> {};
class Earliest final : public SceneInstanceOf<Earliest> {
    // Calling KeepFirst on waking makes the earlier holder win, whereas Latest adds nothing and
    // lets the newer one take over.
    void Awake() override { KeepFirst(); }
};

// A second one may wake while the first still holds the place: the first
// either gives it up or keeps it, and only the holder's end empties it.
TEST(SceneInstances, TheLatestTakesThePlaceUnlessTheFirstKeepsItAndOnlyTheHoldersEndEmptiesIt) {
    Runtime::ResetActive();
    Latest& oldLatest = Runtime::Active().CreateObject("A").Add<Latest>();
    Latest& newLatest = Runtime::Active().CreateObject("B").Add<Latest>();
    Earliest& first = Runtime::Active().CreateObject("C").Add<Earliest>();
    Ref<Earliest> second = &Runtime::Active().CreateObject("D").Add<Earliest>();
    EXPECT_EQ(Latest::Instance(), &newLatest);
    EXPECT_EQ(Earliest::Instance(), &first);

    // The old object has already lost the place, so its end must not clear the entry that now
    // points to newLatest.
    Destroy(oldLatest.Object());
    Runtime::Step();
    EXPECT_FALSE(second) << "the later one destroys itself";
    EXPECT_EQ(Latest::Instance(), &newLatest);
    EXPECT_EQ(Earliest::Instance(), &first);

    Destroy(newLatest.Object());
    Destroy(first.Object());
    Runtime::Step();
    EXPECT_EQ(Latest::Instance(), nullptr);
    EXPECT_EQ(Earliest::Instance(), nullptr);
}

struct Stamped {
    DateTime empty, null, set;
    static void Describe(Schema<Stamped>& schema) {
        schema.FieldAs<MinDateTimeEmptyConverter>("empty", &Stamped::empty)
            .FieldAs<MinDateTimeNullConverter>("null", &Stamped::null)
            .FieldAs<MinDateTimeEmptyConverter>("set", &Stamped::set);
    }
};

TEST(MinDateTime, TheMinimumDateIsWrittenEmptyOrNullAndReadBackFromEither) {
    Stamped stamped;
    stamped.set = DateTime(2026, 12, 28, 10, 0, 0);
    JsonDocument out;
    Codec<Stamped>::Write(out.Writer(), stamped);
    EXPECT_EQ(out.Dump(), R"({"empty":"","null":null,"set":")" + stamped.set.ToIsoString() + "\"}");

    Stamped read;
    // Both fields start with a real date, so the zero ticks below prove that the empty text and
    // the null were read as the minimum rather than skipped.
    read.empty = read.null = stamped.set;
    LoadContext context;
    Codec<Stamped>::Read(JsonDocument::Parse(out.Dump()).Root(), read, context);
    EXPECT_EQ(read.empty.Ticks(), 0);
    EXPECT_EQ(read.null.Ticks(), 0);
    EXPECT_EQ(read.set.Ticks(), stamped.set.Ticks());
}

}  // namespace
}  // namespace Drovenix
