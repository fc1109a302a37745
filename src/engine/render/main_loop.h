#pragma once

#include <chrono>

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
    /// For a driver that runs the steps itself, one at a time (a script in a
    /// shown window): call before each step. Once the steps real time owes
    /// have run (or `MaxStepsPerFrame` of them), they are drawn and shown as
    /// one frame and the driver rests until the next step is due, so that
    /// the game steps, draws and reports as `Run` has it do.
    void PaceStep();

private:
    using Clock = std::chrono::steady_clock;

    /// What `Run` sets up before its first frame.
    void Begin();
    /// Draws and shows a frame, the pages sent at the size the window shows.
    void Present();
    /// A frame drawn after `steps` steps: counted, and told to the log with
    /// the rate every `ReportSeconds`, and a hitch noted.
    void CountFrame(Clock::time_point now, int steps);

    Window& window_;
    double owed_ = 0;
    bool begun_ = false;
    Clock::time_point last_{};
    Clock::time_point lastFrame_{};
    Clock::time_point counted_{};
    int frames_ = 0;
    int stepsCounted_ = 0;
    int stepsSinceFrame_ = 0;
};

}  // namespace eng
