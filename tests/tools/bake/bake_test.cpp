/*
 * Runs the bake code on small inputs, from its single steps up to a whole art bake on disk.
 * Packing, page rules, clips, figures and rigs get sizes or text written in the test, and their
 * results are checked directly. The two fixtures make a temporary folder before each of their
 * tests and remove it afterwards. The ArtBaker tests join the steps: they write figures, clips and
 * settings, run the baker and read the atlas files back. Tables of wrong inputs check that a
 * BakeError starts with the name of the file at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "atlas_packer.h"
#include "atlas_pages.h"
#include "baker.h"
#include "clips.h"
#include "rig.h"
#include "svg_figure.h"

namespace {

namespace fs = std::filesystem;

// The body covers 10 to 30 on both axes, the arm x 30 to 38 and y 16 to 20, at one pixel per SVG
// unit. Bounds, bone positions and crop widths expected below are worked out from these numbers,
// so moving a rect changes several tests.
const char* kFigure =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40" data-pivot="0.5 0">
  <g id="body"><rect x="10" y="10" width="20" height="20" fill="#ff8a3d"/></g>
  <g id="arm"><rect x="30" y="16" width="8" height="4" fill="#231a3a"/></g>
</svg>)";

// Strict comparisons count boxes that only touch as apart: 0 to 10 beside 10 to 20 fails at 10 <
// 10.
bool Overlaps(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

TEST(AtlasPacker, SpritesWithTheirEdgesNeverOverlapAndStayOnTheirPage) {
    std::vector<bake::PackItem> items;
    // A fixed formula gives the same mix on every run: widths from 10 to 189 and heights from 8 to
    // 147, with item 1 at 47 by 61.
    for (int i = 0; i < 60; ++i) items.push_back({10 + (i * 37) % 180, 8 + (i * 53) % 140});
    bake::PackRules rules{.maxSize = 512, .padding = 2, .extrude = 1};
    auto result = bake::PackShelves(items, rules);
    ASSERT_GT(result.pageSizes.size(), 1u) << "the items need more than one 512 px page";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& a = result.placements[i];
        auto size = result.pageSizes[a.page];
        // A placement is the corner of the sprite itself. Its extruded ring lies one pixel further
        // out and has to fit on the page as well.
        EXPECT_GE(a.x - 1, 0);
        EXPECT_GE(a.y - 1, 0);
        EXPECT_LE(a.x + items[i].width + 1, size[0]);
        EXPECT_LE(a.y + items[i].height + 1, size[1]);
        EXPECT_LE(size[0], 512);
        EXPECT_LE(size[1], 512);
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const auto& b = result.placements[j];
            // Coordinates start again on each page, so only sprites of one page can collide. The
            // grown boxes below demand three clear pixels on one axis: a sprite at x 10, 20 wide,
            // reaches 32, so its right-hand neighbour may start at 33 at the earliest.
            if (a.page != b.page) continue;
            // Each sprite keeps its extruded ring plus the padding to itself.
            EXPECT_FALSE(Overlaps(a.x - 2, a.y - 2, items[i].width + 4, items[i].height + 4, b.x - 1, b.y - 1,
                                  items[j].width + 2, items[j].height + 2))
                << "items " << i << " and " << j;
        }
    }
}

TEST(AtlasPacker, APageThatTakesEverythingIsCutCloseToItsSprites) {
    // Every pixel of a page is memory in the game. A power-of-two width
    // left a third of these pages empty.
    struct Case {
        const char* what;
        std::vector<bake::PackItem> sprites;
        // A factor, not a pixel count: 1.02 allows two percent of the page to go beyond the slots.
        double most;  ///< Page area over the sprites' slots.
    };
    // Equal cards can tile a page without waste, so their limit is tight; the mixed sizes leave
    // gaps on the shelves and get more room.
    const Case cases[] = {
        {"nine cards", std::vector<bake::PackItem>(9, {900, 500}), 1.02},
        {"chests and crates", {{1104, 900}, {1104, 900}, {585, 556}, {594, 351}, {203, 124}, {147, 90}, {43, 45}}, 1.2},
    };
    for (const auto& c : cases) {
        auto result = bake::PackShelves(c.sprites);
        ASSERT_EQ(result.pageSizes.size(), 1u) << c.what;
        double slots = 0;
        // A slot is the sprite plus four pixels each way. Nine cards of 904 by 504 make 4100544
        // pixels, so their page must stay below about 4182555.
        for (const auto& sprite : c.sprites) slots += (sprite.width + 4.0) * (sprite.height + 4.0);
        const double page = static_cast<double>(result.pageSizes[0][0]) * result.pageSizes[0][1];
        EXPECT_LT(page, slots * c.most) << c.what << ": " << result.pageSizes[0][0] << "x" << result.pageSizes[0][1];
    }
}

// One side over the limit is enough: the height of 10 would fit, the width of 5000 does not.
TEST(AtlasPacker, RefusesASpriteLargerThanAPage) {
    EXPECT_THROW(bake::PackShelves({{5000, 10}}), std::invalid_argument);
}

TEST(PageRules, NamedPagesTakeTheirFiguresAndAloneOnesAPageEach) {
    auto rules = bake::PageRules::Parse(R"(// comments are allowed
        {"pages": {"fight": ["boss*", "arena"]}, "alone": ["cards/*"]})",
                                        "atlas.jsonc");
    const std::vector<std::string> figures = {"arena", "boss1", "boss2", "cards/one", "cards/two", "dust"};
    // One page name comes back per figure, in the order given. A figure that stands alone takes
    // its own name with the slash turned into an underscore, so the name can serve as a file name.
    EXPECT_EQ(rules.Assign(figures),
              (std::vector<std::string>{"fight", "fight", "fight", "cards_one", "cards_two", ""}));
    EXPECT_EQ(bake::PageRules{}.Assign(figures), std::vector<std::string>(figures.size())) << "no rules, one page";
}

TEST(PageRules, MistakesNameTheSettingsFile) {
    const std::vector<std::string> figures = {"boss1", "boss2", "ring"};
    // Some mistakes show in the text alone, others only against the list of figures, such as
    // 'bos1'. The comma after "ring" is refused although comments are allowed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"pages": {"fight": ["bos1"]}})", "'bos1' names no figure of the folder"},
        {R"({"pages": {"a": ["boss*"], "b": ["boss1"]}})", "figure 'boss1' is on two pages, 'a' and 'b'"},
        {R"({"pages": {"a": ["ring"]}, "alone": ["ring"]})", "figure 'ring' is on two pages"},
        {R"({"pages": {"Fight": ["ring"]}})", "page name 'Fight' must be"},
        {R"({"pages": {"fight": []}})", "page 'fight' must be a list of figure names"},
        {R"({"page": {"fight": ["ring"]}})", "unknown setting 'page'"},
        {R"({"alone": ["ring",]})", "malformed JSON"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // Assign is given no file name, so the rules have to carry the one from Parse for the
            // errors that need the figures.
            bake::PageRules::Parse(text, "art/bosses/atlas.jsonc").Assign(figures);
            ADD_FAILURE() << "accepted " << text;
        } catch (const bake::BakeError& error) {
            std::string what = error.what();
            EXPECT_TRUE(what.starts_with("art/bosses/atlas.jsonc: ")) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

// Ranges are inclusive and keep the order of the file, Idle before Die, so adding a frame to one
// clip shifts each clip after it.
TEST(Clips, FramesOfEachClipFollowOneAnotherAndLoopingClipsSkipTheirEnd) {
    auto set = bake::ClipSet::Parse(R"({
        "fps": 10,
        "clips": {
            "Idle": { "frames": 4, "keys": { "body": { "translate": [[0, 0, 0], [1, 0, 8]] } } },
            "Die": { "frames": 5, "loop": false, "keys": { "body": { "opacity": [[0, 1], [1, 0]] } } }
        }
    })",
                                    "survivor.clips.json", "");
    auto ranges = set.FrameRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].first, "Idle");
    EXPECT_EQ(ranges[0].second, (std::array<int, 2>{0, 3}));
    EXPECT_EQ(ranges[1].second, (std::array<int, 2>{4, 8}));
    // A looping clip divides by its frame count, 3 / 4, because time 1 would show the first frame
    // a second time.
    EXPECT_DOUBLE_EQ(bake::ClipSet::FrameTime(set.clips[0], 3), 0.75);
    // A clip that does not loop has to reach its last pose, so it divides by the frames less one:
    // 4 / (5 - 1) = 1.
    EXPECT_DOUBLE_EQ(bake::ClipSet::FrameTime(set.clips[1], 4), 1.0);
    // Keys hold the time first, then x and y. Halfway between y 0 and y 8 gives 4.
    EXPECT_DOUBLE_EQ(bake::ClipSet::PoseAt(set.clips[0], 0.5).at("body").y, 4);
    EXPECT_DOUBLE_EQ(bake::ClipSet::PoseAt(set.clips[1], 1.0).at("body").opacity, 0);
}

// Provides a folder with one shared move, hop, whose peak is computed from its parameter: the
// default height of 6 would rise to 12.
class SharedMoves : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("bake_moves_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "hop.json")
            << R"({"params": {"height": 6}, "tracks": {"translate": [[0, 0, 0], [0.5, 0, "height*2"], [1, 0, 0]]}})";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SharedMoves, AMoveTakesItsParametersPhaseAndRepeat) {
    // The clip's height of 3 replaces the default, so the peak is 3 * 2 = 6.
    auto set = bake::ClipSet::Parse(
        R"({"clips": {"Run": {"moves": [{"move": "hop", "group": "body", "height": 3, "repeat": 2, "phase": 0.5}]}}})",
        "a.clips.json", folder);
    // Twice per clip, starting half a hop in: at t = 0 the hop is at its peak.
    EXPECT_DOUBLE_EQ(bake::ClipSet::PoseAt(set.clips[0], 0).at("body").y, 6);
    // A quarter of the clip is half a repeat: 0.25 * 2 + 0.5 = 1, the point where one hop ends and
    // the next begins, back on the ground.
    EXPECT_DOUBLE_EQ(bake::ClipSet::PoseAt(set.clips[0], 0.25).at("body").y, 0);
}

// A misspelt parameter is an error and not ignored, and the message lists the names the move does
// take. The prefix is the clips file even when the mistake concerns a move from the shared folder.
TEST_F(SharedMoves, MistakesNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* clips;
        const char* message;
    };
    const Case cases[] = {
        {R"({"clips": {"Run": {"moves": [{"move": "skip", "group": "body"}]}}})", "uses unknown move 'skip'"},
        {R"({"clips": {"Run": {"moves": [{"move": "hop", "group": "body", "hieght": 2}]}}})",
         "sets 'hieght', which move 'hop' does not take (it takes: height)"},
        {R"({"clips": {"Run": {"keys": {"body": {"spin": [[0, 1]]}}}}})", "unknown channel 'spin'"},
        {R"({"clips": {"Run": {"keys": {"body": {"rotate": [[0.5, 1], [0.2, 3]]}}}}})", "times must rise"},
        {R"({"clips": {"Run": {"frames": 4,}}})", "malformed JSON"},
    };
    for (const auto& c : cases) {
        try {
            bake::ClipSet::Parse(c.clips, "a.clips.json", folder);
            ADD_FAILURE() << "accepted " << c.clips;
        } catch (const bake::BakeError& error) {
            std::string what = error.what();
            EXPECT_TRUE(what.starts_with("a.clips.json: ")) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(Figure, ReadsSpriteSettingsFromTheRootElement) {
    auto figure = bake::Figure::Parse(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"
        data-ppu="50" data-pivot="0.5 0.1" data-border="4 6 4 2" data-scale="2"><rect width="10" height="10"/></svg>)",
                                      "a.svg");
    // The size in pixels is the SVG size times data-scale: 100 by 50 becomes 200 by 100.
    EXPECT_EQ(figure.PixelWidth(), 200);
    EXPECT_EQ(figure.PixelHeight(), 100);
    EXPECT_DOUBLE_EQ(figure.Settings().ppu, 50);
    EXPECT_DOUBLE_EQ(figure.Settings().pivot[1], 0.1);
    EXPECT_DOUBLE_EQ(figure.Settings().border[1], 6);
    // This follows data-scale and not data-ppu, which Settings() hands back as written.
    EXPECT_DOUBLE_EQ(figure.PixelsPerUnit(), 2);
}

// An unknown data- attribute is refused, so a typo like data-pviot cannot silently leave the
// default in place. Lengths in units such as mm are refused too.
TEST(Figure, MalformedInputIsReportedWithItsFile) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g></svg>)", "malformed SVG"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-pivot="0.5"/>)", "data-pivot must be"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-ppu="-3"/>)",
         "data-ppu must be positive"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-pviot="0 0"/>)",
         "unknown attribute data-pviot"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="10"/>)", "positive length in pixels"},
        {R"(<html/>)", "not <svg>"},
    };
    for (const auto& [text, message] : cases) {
        try {
            bake::Figure::Parse(text, "ui/broken.svg");
            ADD_FAILURE() << "accepted " << text;
        } catch (const bake::BakeError& error) {
            std::string what = error.what();
            EXPECT_TRUE(what.starts_with("ui/broken.svg: ")) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

// Edits go in with each render call, so the one figure serves for the still, the moved and the
// hidden picture.
TEST(Figure, PosedGroupsMoveInTheRenderedPicture) {
    auto figure = bake::Figure::Parse(kFigure, "a.svg");
    auto still = bake::OpaqueBounds(figure.RenderGroup("body"));
    bake::GroupEdits edits{{"body", {"translate(5 -3)", 1, false}}};
    auto moved = bake::OpaqueBounds(figure.RenderGroup("body", edits));
    EXPECT_EQ(moved.x, still.x + 5);
    EXPECT_EQ(moved.y, still.y - 3);
    // With the body gone the leftmost opaque pixel belongs to the arm, at x 30 instead of 10.
    EXPECT_EQ(bake::OpaqueBounds(figure.Render({{"body", {"", 1, true}}})).x, 30) << "hidden body leaves the arm";
}

// Positions are the distance between pivots at 100 pixels per unit, with y turned to point up: (30
// - 20) / 100 = 0.1 and (30 - 18) / 100 = 0.12. The search text includes line breaks and
// indentation, so a change in how the document is laid out fails here too.
TEST(Rig, BonesSitRelativeToTheirParentInWorldUnits) {
    auto figure = bake::Figure::Parse(kFigure, "bot.svg");
    auto rig = bake::BakeRigText(figure, R"({
        "bones": [{"name": "body", "pivot": [20, 30]}, {"name": "arm", "parent": "body", "pivot": [30, 18]}],
        "clips": {"Wave": {"length": 1, "tracks": {"arm": {"rotation": [[0, 0], [1, 45]]}},
                           "events": [{"time": 0.5, "name": "Hi"}]}}
    })",
                                 "bot.rig.json", "art/x/bot");
    ASSERT_EQ(rig.pieces.size(), 2u);
    EXPECT_EQ(rig.pieces[1].name, "art/x/bot/arm");
    EXPECT_EQ(rig.pieces[1].image.width, 8) << "a piece is cropped to what it draws";
    EXPECT_NE(rig.document.find("\"position\": [\n        0.1,\n        0.12\n      ]"), std::string::npos)
        << rig.document;
    EXPECT_NE(rig.document.find("\"Hi\""), std::string::npos);
}

// The figure does have a group called arm, but only the entries under "bones" count as bones. The
// whole message is compared, not a part of it.
TEST(Rig, ClipsThatNameNoBoneAreRefused) {
    auto figure = bake::Figure::Parse(kFigure, "bot.svg");
    try {
        bake::BakeRigText(figure, R"({"bones": [{"name": "body", "pivot": [20, 30]}],
            "clips": {"Wave": {"length": 1, "tracks": {"arm": {"rotation": [[0, 0]]}}}}})",
                          "bot.rig.json", "art/x/bot");
        FAIL();
    } catch (const bake::BakeError& error) {
        EXPECT_STREQ(error.what(), "bot.rig.json: clip 'Wave' animates 'arm', which is no bone");
    }
}

// Lays out a content folder with a still figure, box, and an animated one, bot, which gets its
// clips from the file of the same name beside it. Input and output share one root, so removing
// that clears both.
class ArtBaker : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bake_art_" + std::to_string(::getpid()));
        fs::create_directories(root / "content/art/things");
        std::ofstream(root / "content/art/things/box.svg") << kFigure;
        std::ofstream(root / "content/art/things/bot.svg") << kFigure;
        std::ofstream(root / "content/art/things/bot.clips.json")
            << R"({"clips": {"Idle": {"frames": 3, "keys": {"body": {"rotate": [[0, 0], [1, 90]]}}}}})";
        options.content = root / "content";
        options.out = root / "baked";
    }
    void TearDown() override { fs::remove_all(root); }

    // Finds the baker by name and passes on its result: 0 for success, 1 when a folder failed. The
    // -1 makes a missing baker fail the caller's check as well.
    int Bake() {
        for (const auto& baker : bake::Bakers()) {
            if (baker.name == "art") return baker.run(options);
        }
        ADD_FAILURE() << "no art baker";
        return -1;
    }
    // A page that does not exist reads as empty text, so a search in it finds nothing instead of
    // stopping the test.
    std::string Atlas(const std::string& page = "art_things") {
        std::ifstream in(options.out / "atlases" / (page + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    bake::Options options;
};

TEST_F(ArtBaker, WritesOneAtlasPerFolderAndRedoesItOnlyWhenAnInputChanged) {
    ASSERT_EQ(Bake(), 0);
    std::string atlas = Atlas();
    EXPECT_NE(atlas.find("\"art/things/box\""), std::string::npos);
    EXPECT_NE(atlas.find("\"cells\""), std::string::npos);
    // Three frames from 0 make the inclusive range 0 to 2.
    EXPECT_NE(atlas.find("\"Idle\": [\n          0,\n          2\n        ]"), std::string::npos) << atlas;

    // The deleted picture is the probe: it stays away only if the second bake skips the folder,
    // which also shows that a missing output alone triggers no work.
    fs::remove(options.out / "atlases/art_things.png");
    ASSERT_EQ(Bake(), 0);
    EXPECT_FALSE(fs::exists(options.out / "atlases/art_things.png")) << "nothing changed, nothing redone";

    // The extra line break changes the file but not the drawing, which is enough to bake the
    // folder again.
    std::ofstream(root / "content/art/things/box.svg") << kFigure << "\n";
    ASSERT_EQ(Bake(), 0);
    EXPECT_TRUE(fs::exists(options.out / "atlases/art_things.png"));
}

TEST_F(ArtBaker, AClipOnAMissingGroupFailsTheBakeAndNamesTheClipsFile) {
    std::ofstream(root / "content/art/things/bot.clips.json")
        << R"({"clips": {"Idle": {"keys": {"legz": {"rotate": [[0, 0], [1, 9]]}}}}})";
    testing::internal::CaptureStderr();
    // EXPECT lets the test run on to the line that ends the capture. An ASSERT would return here
    // and leave stderr captured for later tests.
    EXPECT_EQ(Bake(), 1);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("bot.clips.json: clip 'Idle' moves group 'legz', which bot.svg does not have"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(options.out / "atlases/art_things.stamp")) << "a failed folder is retried next time";
}

TEST_F(ArtBaker, TheFolderSettingsSplitItsAtlasAndAPageDroppedFromThemGoes) {
    fs::create_directories(root / "content/art/things/hats");
    std::ofstream(root / "content/art/things/hats/cap.svg") << kFigure;
    // Patterns are relative to the folder of the settings. Page files put the folder's name in
    // front, so "robots" becomes art_things_robots, while box, which no pattern names, stays on
    // art_things.
    std::ofstream(root / "content/art/things/atlas.jsonc") << R"({"pages": {"robots": ["bot"]}, "alone": ["hats/*"]})";
    ASSERT_EQ(Bake(), 0);
    auto holds = [&](const std::string& page, const char* sprite) {
        return Atlas(page).find(std::string("\"") + sprite + "\"") != std::string::npos;
    };
    EXPECT_TRUE(holds("art_things", "art/things/box"));
    EXPECT_FALSE(holds("art_things", "art/things/bot"));
    EXPECT_TRUE(holds("art_things_robots", "art/things/bot")) << "names stay as they are";
    EXPECT_NE(Atlas("art_things_robots").find("\"image\": \"art_things_robots.png\""), std::string::npos);
    EXPECT_TRUE(holds("art_things_hats_cap", "art/things/hats/cap"));
    EXPECT_TRUE(fs::exists(options.out / "atlases/art_things_hats_cap.png"));

    // The game reads every page it finds: one the settings no longer make
    // would hold its sprites twice.
    std::ofstream(root / "content/art/things/atlas.jsonc") << R"({"alone": ["box"]})";
    // Both pages of the first bake must go, picture and JSON alike, and their sprites move back to
    // the folder's page.
    ASSERT_EQ(Bake(), 0);
    EXPECT_FALSE(fs::exists(options.out / "atlases/art_things_robots.json"));
    EXPECT_FALSE(fs::exists(options.out / "atlases/art_things_hats_cap.png"));
    EXPECT_TRUE(holds("art_things", "art/things/bot"));
    EXPECT_TRUE(holds("art_things_box", "art/things/box"));
    EXPECT_FALSE(holds("art_things", "art/things/box"));

    // Every figure on a page of its own: the folder's own page goes too.
    std::ofstream(root / "content/art/things/atlas.jsonc") << R"({"alone": ["*"]})";
    // For the folder's own page to vanish, the star has to match hats/cap too, across the slash.
    ASSERT_EQ(Bake(), 0);
    EXPECT_FALSE(fs::exists(options.out / "atlases/art_things.json"));
    EXPECT_TRUE(holds("art_things_bot", "art/things/bot"));
    // Nothing changed since the last bake, so this one takes the skipping path, where the removal
    // of old pages must not touch current ones.
    ASSERT_EQ(Bake(), 0);
    EXPECT_TRUE(fs::exists(options.out / "atlases/art_things_bot.json")) << "an up-to-date folder keeps its pages";
}

// Names without a star must match in full: 'robot' does not find bot. Without a stamp the folder
// is tried again at the next bake.
TEST_F(ArtBaker, SettingsThatNameNoFigureFailTheFolder) {
    std::ofstream(root / "content/art/things/atlas.jsonc") << R"({"pages": {"robots": ["robot"]}})";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Bake(), 1);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("atlas.jsonc: 'robot' names no figure of the folder"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(options.out / "atlases/art_things.stamp"));
}

}  // namespace
