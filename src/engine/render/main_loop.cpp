#include "engine/render/main_loop.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"

namespace eng {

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
    window_.Present();
    return steps;
}

int MainLoop::Run() {
    using Clock = std::chrono::steady_clock;
    // A big atlas seen for the first time (the enemies' at the first wave)
    // must not freeze the game while it is read.
    Texture::ReadInBackground(true);
    Texture::GiveBackBigBlocks();
    // The first frame runs a step, which builds the first scene: the first
    // picture shown is the logo, not an empty window a frame before it.
    auto last =
        Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Runtime::StepSeconds));
    // The frames drawn, told to the log every ten seconds: the rate a device
    // really draws at, for a report from the field, with the steps run
    // meanwhile (more steps than frames: the drawing falls behind) and what
    // the last frame drew.
    auto counted = last;
    int frames = 0, steps = 0;
    while (!window_.QuitRequested()) {
        auto now = Clock::now();
        if (const double span = std::chrono::duration<double>(now - counted).count(); span >= ReportSeconds) {
            const DrawStats& drawn = Graphics::Stats();
            LogDebug(fmt::format("{} frames in {:.2f} s, {} steps; the last drew {} quads in {} calls", frames, span,
                                 steps, drawn.quads, drawn.drawCalls));
            counted = now;
            frames = steps = 0;
        }
        const double seconds = std::chrono::duration<double>(now - last).count();
        // A hitch a player would notice, for the log: four steps' worth.
        if (seconds > 4 * Runtime::StepSeconds && Runtime::Frame() > 0)
            LogDebug(fmt::format("A frame took {:.0f} ms", seconds * 1000));
        steps += Frame(seconds);
        ++frames;
        last = now;
        // Without vertical sync the loop would spin: rest until the next step
        // is due, taking in the replies that come meanwhile.
        double wait = Runtime::StepSeconds - owed_;
        if (wait > 0.001) Web::Rest(wait - 0.0005);
    }
    Runtime::NotifyQuit();
    return 0;
}

}  // namespace eng
