#pragma once

#include "engine/render/window.h"

namespace eng {

/// Runs the game in real time: as many fixed 1/60 s steps as the clock
/// allows (at most `MaxStepsPerFrame`, so a slow machine slows down rather
/// than falls behind for ever), then one drawn frame. Stepping and drawing
/// stay separate so playtests can drive steps themselves.
class MainLoop final {
public:
    static constexpr int MaxStepsPerFrame = 4;
    /// How often the frames drawn are counted into the log.
    static constexpr double ReportSeconds = 10;

    explicit MainLoop(Window& window) : window_(window) {}

    /// Until the window asks to quit; returns the program's exit code.
    int Run();
    /// Handles events, runs the steps due after `realSeconds` more and draws;
    /// returns the steps run.
    int Frame(double realSeconds);

private:
    Window& window_;
    double owed_ = 0;
};

}  // namespace eng
