/*
 * Checks the on-screen log viewer through its whole life: created once, kept among the persistent
 * objects when scenes change, filled while closed, shown while open, and gone after the runtime
 * shuts down.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/widgets/text.h"
#include "game/ui/kit/log_viewer.h"
#include "support/game_content.h"

namespace Drovenix::Tools {
namespace {

// The log on the screen: one for the whole process, across scene loads, the
// last lines only, and the open panel follows what is written.
TEST(LogViewer, OneViewerKeepsTheLastLinesAcrossScenesAndShowsThemWhileOpen) {
    test::UseGameContent();
    Runtime::ResetActive("Tarnwick");
    LogViewer& viewer = LogViewer::Create("ui/tools/log_viewer");
    Runtime::Advance(1);
    EXPECT_EQ(&LogViewer::Create("ui/tools/log_viewer"), &viewer) << "a second one is never made";
    Instantiate(Templates::Get("ui/tools/log_viewer"));
    Runtime::Advance(1);
    EXPECT_EQ(Runtime::Persistent().FindObjectsOfType<LogViewer>(true).size(), 1u) << "a copy removes itself";

    Runtime::ResetActive("Login");
    ASSERT_TRUE(LogViewer::Created());
    EXPECT_FALSE(viewer.IsOpen());
    for (int i = 0; i < 40; ++i) LogInfo("line {}", i);
    LogWarning("two\nlines");
    ASSERT_EQ(viewer.Lines().size(), 28u);
    EXPECT_EQ(viewer.Lines().front(), "I line 13");
    EXPECT_EQ(viewer.Lines().back(), "W two lines");

    viewer.Toggle();
    ASSERT_TRUE(viewer.IsOpen());
    const eng::Text* text = viewer.Object().Find("Panel/Lines")->Get<eng::Text>();
    // Takes the text after the last line break; without one, npos + 1 wraps to 0 and gives the
    // whole text.
    EXPECT_EQ(text->text.substr(text->text.rfind('\n') + 1), "W two lines");
    LogInfo("later");
    EXPECT_EQ(text->text.substr(text->text.rfind('\n') + 1), "I later");
    viewer.Toggle();
    EXPECT_FALSE(viewer.IsOpen());

    Runtime::Shutdown();
    EXPECT_FALSE(LogViewer::Created());
}

}  // namespace
}  // namespace Drovenix::Tools
