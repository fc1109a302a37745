/*
 * Checks the JSON Schema text generated from Schema descriptions, and the reading, writing and
 * copying that the same descriptions drive. Small types describe their fields in a static
 * Describe, SchemaOf returns the description, and the generated text is parsed back so that its
 * keys and their order can be compared. Chapters covers inheritance, containers and shared named
 * types, while Runner covers fields that lie inside nested records.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/core/json_schema.h"

namespace eng {
namespace {

// Declared out of value order on purpose of the test below: sorted by value the names run Angry,
// Wary, Calm.
BRACKEN_ENUM(Mood, int, Calm = 2, Angry = 0, Wary = 1);

struct Reward {
    Mood mood = Mood::Calm;
    int amount = 0;
    static void Describe(Schema<Reward>& schema) {
        schema.Field("mood", &Reward::mood).Field("amount", &Reward::amount);
    }
};

struct Table {
    int ID = 0;
    static void Describe(Schema<Table>& schema) { schema.Field("ID", &Table::ID); }
};

// Mood is reached twice, directly and through Reward, which is what shows that a named type is
// defined only once. The base is described first, yet its ID is expected last in the generated
// schema.
struct Chapters : Table {
    std::vector<Reward> rewards;
    std::array<float, 3> weights{};
    std::string name;
    bool open = false;
    Mood mood = Mood::Wary;
    static void Describe(Schema<Chapters>& schema) {
        schema.Base<Table>()
            .Field("rewards", &Chapters::rewards)
            .Field("weights", &Chapters::weights)
            .Field("name", &Chapters::name)
            .Field("open", &Chapters::open)
            .Field("mood", &Chapters::mood);
    }
};

// Keeps the keys in document order, so comparisons check the order as well as the set.
std::vector<std::string> Keys(const JsonIn& object) {
    std::vector<std::string> keys;
    object.ForEachMember([&](std::string_view key, const JsonIn&) { keys.emplace_back(key); });
    return keys;
}

TEST(JsonSchema, ListsOwnMembersThenInheritedOnesAllRequiredWithNamedTypesDefinedOnce) {
    const JsonDocument document = JsonDocument::Parse(GenerateSchema(SchemaOf<Chapters>(), "chapter_table"));
    const JsonIn root = document.Root();
    EXPECT_EQ(Keys(root), (std::vector<std::string>{"type", "properties", "required", "title", "definitions"}));
    EXPECT_EQ(root.Find("title")->String(), "chapter_table");
    const std::vector<std::string> members{"rewards", "weights", "name", "open", "mood", "ID"};
    EXPECT_EQ(Keys(*root.Find("properties")), members);
    std::vector<std::string> required;
    // The required list must name each property, in the same order as the properties themselves.
    for (std::size_t i = 0; i < root.Find("required")->Size(); ++i)
        required.emplace_back((*root.Find("required"))[i].String());
    EXPECT_EQ(required, members);

    const JsonIn properties = *root.Find("properties");
    EXPECT_EQ(properties.Find("name")->Find("type")->String(), "string");
    EXPECT_EQ(properties.Find("open")->Find("type")->String(), "boolean");
    EXPECT_EQ(properties.Find("ID")->Find("type")->String(), "integer");
    EXPECT_EQ(properties.Find("weights")->Find("items")->Find("type")->String(), "number");
    const JsonIn rewards = *properties.Find("rewards");
    EXPECT_EQ(rewards.Find("type")->String(), "array");
    // Records and enumerations are referred to by their full C++ name, which here includes the
    // unnamed namespace.
    EXPECT_EQ(rewards.Find("items")->Find("$ref")->String(), "#/definitions/eng::(anonymous namespace)::Reward");
    EXPECT_EQ(properties.Find("mood")->Find("$ref")->String(), "#/definitions/eng::(anonymous namespace)::Mood");

    // The enumeration is entered before the record that holds it, once.
    const JsonIn definitions = *root.Find("definitions");
    EXPECT_EQ(Keys(definitions),
              (std::vector<std::string>{"eng::(anonymous namespace)::Mood", "eng::(anonymous namespace)::Reward"}));
    const JsonIn mood = *definitions.Find("eng::(anonymous namespace)::Mood");
    EXPECT_EQ(mood.Find("type")->String(), "string");
    const JsonIn names = *mood.Find("enum");
    ASSERT_EQ(names.Size(), 3u);
    // Enumerations are stored by name, so the schema type is a string and the numeric values only
    // decide the order.
    EXPECT_EQ(names[0].String(), "Angry") << "ordered by value";
    EXPECT_EQ(names[1].String(), "Wary");
    EXPECT_EQ(names[2].String(), "Calm");
    EXPECT_EQ(Keys(*definitions.Find("eng::(anonymous namespace)::Reward")->Find("properties")),
              (std::vector<std::string>{"mood", "amount"}));
}

// Unlike the plain schema, a content schema requires only the class member, pinned to one
// constant, so a content file may leave out any other field. Members that are not described are
// ruled out by additionalProperties.
TEST(JsonSchema, AContentFileNeedsOnlyItsClassAndMayHoldNothingElse) {
    const JsonDocument document = JsonDocument::Parse(GenerateContentSchema(SchemaOf<Chapters>(), "SOChapters"));
    const JsonIn root = document.Root();
    EXPECT_EQ(root.Find("properties")->Find("class")->Find("const")->String(), "SOChapters");
    ASSERT_EQ(root.Find("required")->Size(), 1u);
    EXPECT_EQ((*root.Find("required"))[0].String(), "class");
    EXPECT_FALSE(root.Find("additionalProperties")->Bool());
    // The title comes from the class name split as FormatTitle does it: SOChapters becomes SO
    // Chapters.
    EXPECT_EQ(root.Find("title")->String(), "SO Chapters");
}

// A run of capitals stays together up to the one that begins the next word, so HTMLParser splits
// before the P. A lower-case first letter is raised, a single last capital becomes its own word,
// and an empty name stays empty.
TEST(JsonSchema, FormatTitleSplitsWordsAtTheirCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"UserExpByUserLevel", "User Exp By User Level"},
        {"PatrolProgressesA", "Patrol Progresses A"},
        {"ID", "ID"},
        {"maxCardLevel", "Max Card Level"},
        {"HTMLParser", "HTML Parser"},
        {"", ""},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(FormatTitle(name), title) << name;
}

struct Windup {
    float seconds = 0;
};

// Neither Dash nor Windup has a Describe of its own; their members are reached only through the
// paths that Runner gives.
struct Dash {
    float speed = 0;
    float distance = 0;
    Windup windup;
};

// Each field names a chain of member pointers, so nested values appear as flat keys of the owner.
// The distance of longDash and the windup of shortDash are left out, so reading must not touch
// them.
struct Runner {
    Dash shortDash{9, 6, {0.5f}};
    Dash longDash{12, 16, {1}};
    static void Describe(Schema<Runner>& schema) {
        schema.Field("shortSpeed", &Runner::shortDash, &Dash::speed)
            .Field("shortDistance", &Runner::shortDash, &Dash::distance)
            .Field("longSpeed", &Runner::longDash, &Dash::speed)
            .Field("longWindup", &Runner::longDash, &Dash::windup, &Windup::seconds);
    }
};

TEST(JsonSchema, ARecordsFieldsReadWriteAndCopyAsTheOwnersOwn) {
    const JsonDocument in = JsonDocument::Parse(R"({"shortSpeed": 3, "longSpeed": 20, "longWindup": 2})");
    Runner runner;
    LoadContext context;
    // Strict reading still accepts a described field that is absent: shortDistance is not in the
    // text and keeps its default of 6.
    context.strict = true;
    SchemaOf<Runner>().Read(&runner, in.Root(), context, "Runner");
    EXPECT_EQ(runner.shortDash.speed, 3);
    EXPECT_EQ(runner.shortDash.distance, 6);  // absent: kept
    EXPECT_EQ(runner.longDash.speed, 20);
    EXPECT_EQ(runner.longDash.distance, 16);       // not described: untouched
    EXPECT_EQ(runner.longDash.windup.seconds, 2);  // two records deep
    EXPECT_EQ(runner.shortDash.windup.seconds, 0.5f);

    JsonDocument out;
    SchemaOf<Runner>().Write(&runner, out.Writer());
    // Writing gives every described field in the order described, including shortDistance, which
    // was never read from the text.
    EXPECT_EQ(Keys(out.Root()), (std::vector<std::string>{"shortSpeed", "shortDistance", "longSpeed", "longWindup"}));
    EXPECT_EQ(out.Root().Find("shortDistance")->Number(), 6);

    // The copy starts from the defaults 9, 12 and 1, so finding 3, 20 and 2 shows that the values
    // were carried over through the nested paths.
    Runner copy;
    SchemaOf<Runner>().Copy(&runner, &copy, CopyContext{});
    EXPECT_EQ(copy.shortDash.speed, 3);
    EXPECT_EQ(copy.longDash.speed, 20);
    EXPECT_EQ(copy.longDash.windup.seconds, 2);

    // The generated schema lists the same flat keys as the written document, with no trace of the
    // records that hold them.
    const JsonDocument schema = JsonDocument::Parse(GenerateSchema(SchemaOf<Runner>(), "runner"));
    EXPECT_EQ(Keys(*schema.Root().Find("properties")),
              (std::vector<std::string>{"shortSpeed", "shortDistance", "longSpeed", "longWindup"}));
}

}  // namespace
}  // namespace eng
