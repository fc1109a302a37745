#include "engine/render/main_loop.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

double SecondsOf(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

void MainLoop::Begin() {
    begun_ = true;
    // A big atlas seen for the first time (the enemies' at the first wave)
    // must not freeze the game while it is read.
    Texture::ReadInBackground(true);
    Texture::GiveBackBigBlocks();
    // The first frame runs a step, which builds the first scene: the first
    // picture shown is the logo, not an empty window a frame before it.
    last_ =
        Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Runtime::StepSeconds));
    lastFrame_ = counted_ = last_;
}

// The frames drawn, told to the log every ten seconds: the rate a device
// really draws at, for a report from the field, with the steps run meanwhile
// (more steps than frames: the drawing falls behind) and what the last frame
// drew.
void MainLoop::CountFrame(Clock::time_point now, int steps) {
    // A hitch a player would notice, for the log: four steps' worth.
    if (const double took = SecondsOf(now - lastFrame_); took > 4 * Runtime::StepSeconds && Runtime::Frame() > 0)
        LogDebug(fmt::format("A frame took {:.0f} ms", took * 1000));
    lastFrame_ = now;
    ++frames_;
    stepsCounted_ += steps;
    if (const double span = SecondsOf(now - counted_); span >= ReportSeconds) {
        const DrawStats& drawn = Graphics::Stats();
        LogDebug(fmt::format("{} frames in {:.2f} s, {} steps; the last drew {} quads in {} calls ({} sent)", frames_,
                             span, stepsCounted_, drawn.quads, drawn.drawCalls, drawn.drawPieces));
        counted_ = now;
        frames_ = stepsCounted_ = 0;
    }
}

int MainLoop::Frame(double realSeconds) {
    window_.PumpEvents();
    owed_ += realSeconds;
    int steps = 0;
    while (owed_ >= Runtime::StepSeconds && steps < MaxStepsPerFrame) {
        Runtime::Step();
        owed_ -= Runtime::StepSeconds;
        ++steps;
    }
    if (steps == MaxStepsPerFrame) owed_ = std::min(owed_, Runtime::StepSeconds);
    Present();
    return steps;
}

void MainLoop::Present() {
    // The pages are made for the 1080-wide picture: shown at half of that
    // or less, they go to the card at half.
    if (window_.CanDraw()) Texture::SendAtHalf(2 * window_.PictureViewport().width <= 1080);
    window_.Present();
}

int MainLoop::Run() {
    Begin();
    while (!window_.QuitRequested()) {
        const auto now = Clock::now();
        const int steps = Frame(SecondsOf(now - last_));
        CountFrame(now, steps);
        last_ = now;
        // Without vertical sync the loop would spin: rest until the next step
        // is due, taking in the replies that come meanwhile.
        double wait = Runtime::StepSeconds - owed_;
        if (wait > 0.001) Web::Rest(wait - 0.0005);
    }
    Runtime::NotifyQuit();
    return 0;
}

void MainLoop::PaceStep() {
    if (!begun_) Begin();
    auto now = Clock::now();
    owed_ += SecondsOf(now - last_);
    last_ = now;
    const bool caughtUp = owed_ < Runtime::StepSeconds;
    if (caughtUp || stepsSinceFrame_ >= MaxStepsPerFrame) {
        if (stepsSinceFrame_ > 0) {
            Present();
            CountFrame(now, stepsSinceFrame_);
            stepsSinceFrame_ = 0;
        }
        if (!caughtUp) owed_ = std::min(owed_, Runtime::StepSeconds);
        if (const double wait = Runtime::StepSeconds - owed_; wait > 0.001) Web::Rest(wait - 0.0005);
        now = Clock::now();
        owed_ = std::max(owed_ + SecondsOf(now - last_), Runtime::StepSeconds);
        last_ = now;
    }
    owed_ -= Runtime::StepSeconds;
    ++stepsSinceFrame_;
}

}  // namespace eng
