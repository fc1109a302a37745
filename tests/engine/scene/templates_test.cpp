#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "support/content_folder.h"

namespace eng {
namespace {

class Tint final : public DataAsset {
public:
    float strength = 0;
    static void Describe(Schema<Tint>& schema) { schema.Field("strength", &Tint::strength); }
};
const auto registeredTint = RegisterClass<Tint>("TestTint");

class Tinted final : public Component {
public:
    Tint* tint = nullptr;
    static void Describe(Schema<Tinted>& schema) { schema.Field("tint", &Tinted::tint); }
};
const auto registeredTinted = RegisterClass<Tinted>("TestTinted");

class TemplatesAndAssets : public test::ContentFolder {};

// A template keeps its components for the process; the assets they name do
// not, so unloading the assets takes the templates with them and the next
// use loads both afresh.
TEST_F(TemplatesAndAssets, UnloadingTheAssetsDropsTheTemplatesThatNameThem) {
    Write("data/tint", R"({"class": "TestTint", "strength": 2})");
    Write("templates/tinted", R"({"components": {"TestTinted": {"tint": "data/tint"}}})");
    Tinted* first = Templates::Get("templates/tinted").Get<Tinted>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->tint, nullptr);
    EXPECT_FLOAT_EQ(first->tint->strength, 2);
    const ObjectId firstId = first->Id();

    Assets::UnloadAll();
    EXPECT_FALSE(Templates::IsLoaded("templates/tinted"));
    EXPECT_FALSE(ObjectTable::Alive(firstId)) << "no template is left pointing at an unloaded asset";

    Write("data/tint", R"({"class": "TestTint", "strength": 3})");
    Tinted* again = Templates::Get("templates/tinted").Get<Tinted>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tint, &Assets::Load<Tint>("data/tint"));
    EXPECT_FLOAT_EQ(again->tint->strength, 3);
}

/// Reads its tint as it is disabled, as a component that saves on its way out.
class TintReader final : public Component {
public:
    Tint* tint = nullptr;
    std::vector<float>* read = nullptr;
    void OnDisable() override {
        if (read) read->push_back(Assets::IsLoaded("data/tint") ? tint->strength : -1);
    }
};

// The scenes end before the assets go: a component disabled on its way out,
// in the scene or kept across scenes, still reads what it was given.
TEST_F(TemplatesAndAssets, UnloadingTheAssetsEndsTheScenesWhileTheirAssetsAreThere) {
    Write("data/tint", R"({"class": "TestTint", "strength": 2})");
    std::vector<float> read;
    for (const bool kept : {false, true}) {
        SceneObject& object = Runtime::Active().CreateObject(kept ? "Kept" : "Here");
        auto& reader = object.Add<TintReader>();
        reader.tint = &Assets::Load<Tint>("data/tint");
        reader.read = &read;
        if (kept) Runtime::MarkPersistent(object);
    }
    Runtime::Step();
    Assets::UnloadAll();
    EXPECT_EQ(read, (std::vector<float>{2, 2}));
    EXPECT_EQ(Runtime::Active().RootCount(), 0u);
    EXPECT_EQ(Runtime::Persistent().RootCount(), 0u);
}

class Listing final : public DataAsset {
public:
    std::vector<std::string> names;
    std::vector<Tint*> tints;
    static void Describe(Schema<Listing>& schema) {
        schema.Field("names", &Listing::names).Field("tints", &Listing::tints);
    }
};
const auto registeredListing = RegisterClass<Listing>("TestListing");

class PieceFolders : public test::ContentFolder {
protected:
    void WritePiece(std::string_view piece, std::string_view path, std::string_view json) {
        Write("pieces/" + std::string(piece) + "/" + std::string(path), json);
    }
    void SetUp() override {
        test::ContentFolder::SetUp();
        Write("pieces", R"({"collections": ["pieces"]})");
    }
};

// A piece's own files are found by their usual paths; a list that the main
// tree holds gets each piece's lines after its own, in folder order.
TEST_F(PieceFolders, PieceFilesAreFoundAndListsGainTheirLines) {
    Write("data/list", R"({"class": "TestListing", "names": ["first"], "tints": ["data/tint_a"]})");
    Write("data/tint_a", R"({"class": "TestTint", "strength": 1})");
    WritePiece("b_piece", "data/list", R"({"names": ["b"], "tints": ["data/tint_b"]})");
    WritePiece("b_piece", "data/tint_b", R"({"class": "TestTint", "strength": 2})");
    WritePiece("a_piece", "data/list", R"({// only adds
        "class": "TestListing", "names": ["a"]})");
    WritePiece("a_piece", "templates/tinted", R"({"components": {"TestTinted": {"tint": "data/tint_b"}}})");

    const auto& list = Assets::Load<Listing>("data/list");
    EXPECT_EQ(list.names, (std::vector<std::string>{"first", "a", "b"}));
    ASSERT_EQ(list.tints.size(), 2u);
    EXPECT_FLOAT_EQ(list.tints[1]->strength, 2);
    const Tinted* tinted = Templates::Get("templates/tinted").Get<Tinted>();
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->tint, list.tints[1]);
}

// A piece may add to what another folder holds, never change it: a value set
// twice is an error that names both files.
TEST_F(PieceFolders, APieceThatChangesAValueOfAnotherFileIsAnError) {
    Write("data/tint_a", R"({"class": "TestTint", "strength": 1})");
    WritePiece("rogue", "data/tint_a", R"({"strength": 5})");
    try {
        Assets::Load<Tint>("data/tint_a");
        FAIL() << "a changed value loads";
    } catch (const ContentError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("rogue"), std::string::npos) << what;
        EXPECT_NE(what.find("/strength"), std::string::npos) << what;
    }
}

// Table entries (texts, sounds) come from the pieces as from the main file.
TEST_F(PieceFolders, TableEntriesOfAPieceAreFoundByName) {
    Write("data/tints", R"({"class": "TestTint", "entries": {"Main": {"strength": 1}}})");
    WritePiece("glow", "data/tints", R"({"class": "TestTint", "entries": {"Glow": {"strength": 4}}})");
    EXPECT_FLOAT_EQ(Assets::Load<Tint>("data/tints/Main").strength, 1);
    EXPECT_FLOAT_EQ(Assets::Load<Tint>("data/tints/Glow").strength, 4);
    EXPECT_TRUE(Content::Exists("data/tints"));
}

}  // namespace
}  // namespace eng
