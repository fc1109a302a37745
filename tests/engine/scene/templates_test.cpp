#include <gtest/gtest.h>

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

}  // namespace
}  // namespace eng
