/*
 * Raises a real SIGTERM in the test process and expects the next event pump to report a quit.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/render/window.h"

namespace eng {
namespace {

TEST(Window, SigtermQuitsAsTheCloseDoesAndASecondOneIsLeftToTheSystem) {
    auto window = Window::Open({.mode = WindowOptions::Mode::Headless});
    ASSERT_TRUE(window->PumpEvents());
    // Unless a handler is installed by now, this ends the whole test run.
    std::raise(SIGTERM);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->QuitRequested());
    struct sigaction now {};
    // The null action makes this a pure query.
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "a game stuck on its way out still ends on the next SIGTERM";
}

}  // namespace
}  // namespace eng
