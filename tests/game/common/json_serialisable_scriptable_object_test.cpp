/*
 * Checks how assets and plain structs described by a schema go to JSON and back, and how enum
 * names are parsed and matched. A fresh document asset pointing at a nested asset is built for
 * each fixture test, then written with ToJson or changed in place with FromJson. The enum used by
 * the slot also serves the enum helper tests.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/json_io.h"
#include "game/common/enum_regex.h"
#include "game/common/enum_utilities.h"
#include "game/common/json_serialisable_scriptable_object.h"

namespace Drovenix {
namespace {

// Epic follows Rare = 3 and so is 4, leaving a gap after Plain. Count must therefore give the 3
// names, not the highest value plus one.
BRACKEN_ENUM(Grade, int, Plain, Rare = 3, Epic)

struct Slot {
    int count = 0;
    Grade grade = Grade::Plain;
    static void Describe(Schema<Slot>& schema) { schema.Field("count", &Slot::count).Field("grade", &Slot::grade); }
};

class Nested final : public DataAsset {
public:
    int gold = 1;
    static void Describe(Schema<Nested>& schema) { schema.Field("gold", &Nested::gold); }
};

// The template argument declares Document ahead of its definition, so the base can name the class
// that derives from it.
class Base : public JsonSerialisableScriptableObjectOf<class Document> {
public:
    int inherited = 5;
    static void Describe(Schema<Base>& schema) { schema.Field("inherited", &Base::inherited); }
};

class Document final : public Base {
public:
    int level = 0;
    std::vector<int> list;
    Slot slot;
    Nested* nested = nullptr;
    static void Describe(Schema<Document>& schema) {
        schema.Base<Base>()
            .Field("level", &Document::level)
            .Field("list", &Document::list)
            .Field("slot", &Document::slot)
            .Field("nested", &Document::nested);
    }
};

// Nothing reads these constants. Their initialisers register the classes during static
// initialisation, before a test runs.
const auto registeredDocument = RegisterClass<Document>("TestDocument");
const auto registeredNested = RegisterClass<Nested>("TestNested");

class JsonAssets : public ::testing::Test {
protected:
    void SetUp() override {
        nested = &Assets::Create<Nested>("data/test/nested");
        document = &Assets::Create<Document>("data/test/document");
        document->nested = nested;
    }
    void TearDown() override { Assets::UnloadAll(); }
    Nested* nested = nullptr;
    Document* document = nullptr;
};

TEST_F(JsonAssets, WritesOwnMembersWithEnumNamesAndNestedAssetsInline) {
    document->slot.grade = Grade::Rare;
    nested->gold = 40;
    JsonDocument text = JsonDocument::Parse(document->ToJson());
    // The schema does include the base's fields, yet ToJson leaves them out.
    EXPECT_FALSE(text.Root().Find("inherited"));
    EXPECT_EQ(text.Root().Find("slot")->Find("grade")->String(), "Rare");
    EXPECT_EQ(text.Root().Find("nested")->Find("gold")->Integer(), 40);
}

TEST_F(JsonAssets, ReadingReplacesListsMergesObjectsAndKeepsAbsentMembers) {
    document->level = 9;
    document->list = {1, 2, 3, 4, 5};
    document->slot.count = 4;
    // The list shrinks from five elements to two, while slot.count stays 4 because the text gives
    // only the grade. The nested object is read into the asset already pointed at, and the unknown
    // key is ignored.
    document->FromJson(R"({"list": [7, 8], "slot": {"grade": "Epic"}, "nested": {"gold": 3}, "unknown": 1})");
    EXPECT_EQ(document->level, 9);
    EXPECT_EQ(document->list, (std::vector<int>{7, 8}));
    EXPECT_EQ(document->slot.count, 4);
    EXPECT_EQ(document->slot.grade, Grade::Epic);
    EXPECT_EQ(nested->gold, 3);
}

TEST_F(JsonAssets, AFailedReadLeavesTheAssetUnchanged) {
    document->level = 2;
    document->list = {1};
    // Each text puts a valid level of 5 before its error, so a reader that stored values as it
    // went would leave 5 behind. The errors are a wrong element type, cut-off text and an unknown
    // enum name.
    for (const char* bad : {R"({"level": 5, "list": [1, "two"]})", R"({"level": 5, "list": [)",
                            R"({"level": 5, "slot": {"grade": "Legendary"}})"}) {
        EXPECT_ANY_THROW(document->FromJson(bad)) << bad;
        EXPECT_EQ(document->level, 2) << bad;
        EXPECT_EQ(document->list, std::vector<int>{1}) << bad;
    }
}

TEST(EnumUtilities, CountsNamesAndMatchesInOrder) {
    EXPECT_EQ(Enum<Grade>::Count(), 3);
    EXPECT_EQ(Enum<Grade>::Parse("Epic"), Grade::Epic);
    EXPECT_EQ(static_cast<int>(Grade::Epic), 4);
    EXPECT_EQ(Enum<Grade>::Matches("^(Rare|Epic)"), (std::vector<Grade>{Grade::Rare, Grade::Epic}));
    EXPECT_EQ(EnumMatches<Grade>(std::regex("^(rare|epic)", std::regex::icase)),
              (std::vector<Grade>{Grade::Rare, Grade::Epic}))
        << "a prepared expression keeps its flags";
    // Parsing a name is case-sensitive, unlike the icase expression above.
    EXPECT_THROW(Enum<Grade>::Parse("epic"), std::invalid_argument);
}

}  // namespace
}  // namespace Drovenix
