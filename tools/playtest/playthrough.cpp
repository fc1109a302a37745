#include "playthrough.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/net/web.h"
#include "engine/scene/runtime.h"
#include "engine/ui/event_system.h"
#include "game/boot/launch.h"
#include "game/common/online_date_time.h"
#include "game/run/game_manager.h"
#include "profile_seed.h"

namespace playtest {

namespace fs = std::filesystem;

namespace {

/// A fresh folder under the system's temporary one.
fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "playtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

/// Real seconds a reply may take before the run gives up on it.
constexpr double ReplyPatience = 60;

/// Where a device's clock stands between two starts: the hours its scripts
/// moved it on, and when, by the machine's clock, its last start ended.
fs::path ClockFile(const fs::path& dataDir) { return dataDir / "playtest-clock"; }

double MachineSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// The hours a start of the device sets its clocks ahead of the machine's.
/// The time that passed for the machine since the last start ended did not
/// pass for the device: a test runner that waits between two scripts of a
/// series (a loaded machine) must not refill energy or turn a day. Only
/// `clock` moves a device's time between its starts.
double StoredClockHours(const fs::path& dataDir) {
    std::ifstream in(ClockFile(dataDir));
    double hours = 0;
    if (!(in >> hours) || !std::isfinite(hours)) return 0;
    double endedAt = 0;
    if (in >> endedAt && std::isfinite(endedAt)) {
        const double idle = MachineSeconds() - endedAt;
        if (idle > 0) hours -= idle / 3600;
    }
    return hours;
}

}  // namespace

std::unique_ptr<Playthrough> Playthrough::Start(Options options, const char* argv0, std::string& error) {
    std::unique_ptr<Playthrough> run(new Playthrough());
    if (options.dataDir.empty()) {
        options.dataDir = MakeTemporaryFolder();
        if (options.dataDir.empty()) {
            error = "no temporary data folder can be made";
            return nullptr;
        }
        run->ownsDataDir_ = true;
    }
    run->options_ = options;
    if (!options.profile.empty() && !SeedProfile(options.dataDir, options.profile, error)) return nullptr;
    eng::Log::OnMessage.Add(run.get(), [self = run.get()](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Error) self->HandleLog(message);
    });
    for (const fs::path& root : options.contentRoots) eng::Content::AddSearchRoot(fs::absolute(root));

    Brackenspire::Boot::LaunchOptions launch;
    launch.dataDir = options.dataDir;
    launch.server = options.server;
    launch.window.mode = options.shown   ? eng::WindowOptions::Mode::Shown
                         : options.draws ? eng::WindowOptions::Mode::Offscreen
                                         : eng::WindowOptions::Mode::Headless;
    launch.window.width = options.width;
    launch.window.height = options.height;
    if (!options.firstScene.empty()) launch.firstScene = options.firstScene;
    run->clockHours_ = StoredClockHours(options.dataDir);
    const eng::TimeSpan ahead = eng::TimeSpan::FromHours(run->clockHours_);
    eng::DateTime::SetClockOffset(ahead);
    launch.backEndClockShift = std::chrono::seconds(static_cast<std::int64_t>(std::llround(ahead.TotalSeconds())));
    eng::Random::Seed(options.seed);
    launch.backEndSeed = options.seed;
    run->game_ = Brackenspire::Boot::Game::Start(std::move(launch), argv0, error);
    if (!run->game_) return nullptr;
    if (options.shown) run->pace_ = std::make_unique<eng::MainLoop>(run->game_->Window());
    return run;
}

Playthrough::~Playthrough() {
    pace_.reset();
    game_.reset();
    if (!ownsDataDir_) KeepClock();
    eng::Log::OnMessage.RemoveAll(this);
    if (ownsDataDir_) {
        std::error_code ignored;
        fs::remove_all(options_.dataDir, ignored);
    }
}

// The device's clock, the game's trusted clock and the built-in back-end's
// clock all move on together, as if the hours had passed while the game ran.
// The trusted clock is moved only once it has read the back-end's time: read
// later, it finds the back-end moved already.
void Playthrough::MoveClock(double hours) {
    const eng::TimeSpan by = eng::TimeSpan::FromHours(hours);
    clockHours_ += hours;
    eng::DateTime::SetClockOffset(eng::DateTime::ClockOffset() + by);
    if (Drovenix::OnlineDateTime::Ready()) Drovenix::OnlineDateTime::Advance(by);
    if (game_)
        game_->ShiftBackEndClock(std::chrono::seconds(static_cast<std::int64_t>(std::llround(by.TotalSeconds()))));
    KeepClock();
}

// Written beside and moved over the old one, so that a full disk keeps the
// last clock rather than an empty file.
void Playthrough::KeepClock() const {
    const fs::path file = ClockFile(options_.dataDir);
    fs::path written = file;
    written += ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << fmt::format("{}\n{:.3f}\n", clockHours_, MachineSeconds());
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(written, ignored);
            return;
        }
    }
    std::error_code ignored;
    fs::rename(written, file, ignored);
}

eng::Window& Playthrough::Window() const {
    RequireRunning();
    return game_->Window();
}

void Playthrough::Seed(std::uint64_t seed) {
    eng::Random::Seed(seed);
    if (game_) game_->SeedBackEndDraws(seed);
}

void Playthrough::RequireRunning() const {
    if (!game_) throw CommandFailed("the game has quit");
}

void Playthrough::HandleLog(std::string_view message) {
    for (const std::string& text : allowed_)
        if (message.find(text) != std::string_view::npos) return;
    errors_.emplace_back(message);
}

void Playthrough::Allow(std::string text) { allowed_.push_back(std::move(text)); }

void Playthrough::CheckLog() {
    if (errors_.empty()) return;
    std::string first = std::move(errors_.front());
    std::size_t more = errors_.size() - 1;
    errors_.clear();
    throw CommandFailed(more ? fmt::format("error in the log: {} (and {} more)", first, more)
                             : fmt::format("error in the log: {}", first));
}

void Playthrough::WaitForReplies() {
    eng::HttpClient& web = eng::Web::Client();
    if (web.OnTheWire() == 0) return;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(ReplyPatience);
    while (true) {
        web.Poll();
        if (web.OnTheWire() == 0) return;
        if (std::chrono::steady_clock::now() > deadline)
            throw CommandFailed(fmt::format("a request got no reply in {} s", ReplyPatience));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Playthrough::Step() {
    RequireRunning();
    WaitForReplies();
    if (pace_) pace_->PaceStep();
    // The window's own events (none without a display) still pass, as in the game's loop.
    game_->Window().PumpEvents();
    eng::Runtime::Step();
    CheckLog();
}

void Playthrough::RunFor(double seconds) {
    long steps = std::lround(seconds / eng::Runtime::StepSeconds);
    for (long i = 0; i < steps; ++i) Step();
}

void Playthrough::RunUntil(const std::function<bool()>& done, std::string_view what, double limitSeconds) {
    double until = eng::Runtime::Now() + limitSeconds;
    while (!done()) {
        if (eng::Runtime::Now() >= until)
            throw CommandFailed(fmt::format("{} did not come within {} simulated seconds", what, limitSeconds));
        Step();
    }
}

namespace {

void Send(eng::PointerEvent::Type type, eng::Vec2 at) {
    eng::PointerEvent event;
    event.type = type;
    event.position = at;
    eng::Input::Queue(event);
}

}  // namespace

void Playthrough::Touch(eng::Vec2 at) {
    RequireRunning();
    // Presses share one throttle: a tap straight after another would be dropped.
    while (lastTouchAt_ >= 0 && eng::Runtime::Now() - lastTouchAt_ <= eng::PressThrottle::Interval) Step();
    Send(eng::PointerEvent::Type::Down, at);
    Step();
    Send(eng::PointerEvent::Type::Up, at);
    Step();
    lastTouchAt_ = eng::Runtime::Now();
}

void Playthrough::Drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    RequireRunning();
    while (lastTouchAt_ >= 0 && eng::Runtime::Now() - lastTouchAt_ <= eng::PressThrottle::Interval) Step();
    long steps = std::max(1L, std::lround(seconds / eng::Runtime::StepSeconds));
    Send(eng::PointerEvent::Type::Down, from);
    Step();
    for (long i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Send(eng::PointerEvent::Type::Move, from + (to - from) * t);
        Step();
    }
    Send(eng::PointerEvent::Type::Up, to);
    Step();
    lastTouchAt_ = eng::Runtime::Now();
}

bool Playthrough::QuitRequested() const { return game_ && game_->Window().QuitRequested(); }

void Playthrough::Quit() {
    if (!game_) return;
    eng::Runtime::NotifyQuit();
    pace_.reset();
    game_.reset();
    CheckLog();
}

Drovenix::Gameplay::GameManager* RunningLevel() {
    Drovenix::Gameplay::GameManager* manager = Drovenix::Gameplay::GameManager::Instance();
    return manager && eng::Runtime::Active().Name() == "Levels" ? manager : nullptr;
}

}  // namespace playtest
