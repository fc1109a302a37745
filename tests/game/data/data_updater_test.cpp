/*
 * Runs DataUpdater::Update on parsed profiles, which it changes in place: an older version number
 * is raised to SOUserData::VERSION and other members keep their values.
 */
#include <gtest/gtest.h>

#include "engine/core/json_io.h"
#include "game/data/user/data_updater.h"
#include "game/data/user/so_user_data.h"

namespace Brackenspire::Data::User {
namespace {

TEST(DataUpdater, BringsAnOlderProfileToTheCurrentVersionAndKeepsTheRest) {
    auto document = eng::JsonDocument::Parse(R"({"Version": -1, "Gold": 120, "Name": "Ash"})");
    DataUpdater::Update(document);
    const eng::JsonIn root = document.Root();
    EXPECT_EQ(root.Find("Version")->Integer(), SOUserData::VERSION);
    EXPECT_EQ(root.Find("Gold")->Integer(), 120);
    EXPECT_EQ(root.Find("Name")->String(), "Ash");
}

TEST(DataUpdater, RefusesAProfileWithoutANumericVersion) {
    // A missing version, a version stored as text and a root that is no object are all refused.
    for (const char* text : {R"({"Gold": 1})", R"({"Version": "one"})", "[]"}) {
        auto document = eng::JsonDocument::Parse(text);
        EXPECT_THROW(DataUpdater::Update(document), eng::ContentError) << text;
    }
}

}  // namespace
}  // namespace Brackenspire::Data::User
