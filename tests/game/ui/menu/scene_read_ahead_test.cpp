#include "game/ui/menu/scene_read_ahead.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Drovenix::UI {
namespace {

namespace fs = std::filesystem;

fs::path SourceContent() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() / "content";
}

std::string PageOf(std::string_view sprite) {
    const SpriteFrame* frame = Atlases::Find(sprite);
    return frame && frame->texture ? frame->texture->Name() : std::string();
}

TEST(SceneReadAhead, FindsThePagesAndSoundsOfASceneThroughItsTemplates) {
    Content::SetRoots(SourceContent(), BRACKEN_BAKED_DIR);
    Content::AddSearchRoot(fs::path(BRACKEN_TEST_CONTENT));
    Atlases::Reload();
    ASSERT_NE(PageOf("ui/kit/panel_navy"), PageOf("ui/chapters/chapter_01")) << "the fixture wants two pages";

    SceneReadAhead::Reader reader({"ReadAhead", "NoSuchScene"});
    int reads = 0;
    while (reader.Next()) ++reads;
    const SceneReadAhead::Needs& found = reader.Found();

    // One file a call, each once, a missing one skipped; a text that only
    // looks like a path is no file.
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(found.files, (std::vector<std::string>{"scenes/ReadAhead", "ui/read_ahead/card", "ui/kit/button"}));
    // Each page once, however many of its sprites are named, the template's
    // own and those of the template it extends among them.
    EXPECT_EQ(found.pictures,
              (std::vector<std::string>{PageOf("ui/kit/panel_navy"), PageOf("ui/chapters/chapter_01")}));
    EXPECT_EQ(PageOf("ui/kit/button_blue"), PageOf("ui/kit/panel_navy"));
    EXPECT_EQ(found.sounds, (std::vector<std::string>{"audio/music/menu"}));
}

}  // namespace
}  // namespace Drovenix::UI
