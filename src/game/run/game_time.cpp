/*
 * Advances the run's game time by one engine step per update and turns pause requests into a
 * stopped clock. Boss events only flip a flag, which the update reads to decide whether boss time
 * grows as well. The free functions read the scene's clock, so routines that wait on it stand
 * still together during a pause.
 */
#include "game/run/game_time.h"

#include "game/enemies/alien_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
// Ahead of every ordinary component, behind the animators and collision passes.
const auto registered = RegisterClass<GameTime>("GameTime").SetExecutionOrder(-1);
}

void GameTime::Describe(Schema<GameTime>&) {}

void GameTime::OnEnable() {
    subscriptions +=
        GameManager::OnGameStarted.Subscribe([this](const Brackenspire::Data::Map&) { HandleGameStarted(); });
    subscriptions += AlienSpawner::OnBossSpawned.Subscribe(
        [this](CharacterController&, const std::string&) { HandleBossSpawned(); });
    subscriptions += AlienSpawner::OnChallengeBossSpawned.Subscribe(
        [this](CharacterController&, CharacterController&, const std::string&) { HandleBossSpawned(); });
    subscriptions += AlienSpawner::OnBossDie.Subscribe(this, &GameTime::HandleBossDie);
}

void GameTime::OnDisable() { subscriptions.Clear(); }

void GameTime::Pause(PauseApplicants demanding) {
    pauseApplicants.push_back(demanding);
    paused = true;
    OnPauseUpdated();
}

void GameTime::Unpause(PauseApplicants demanding) {
    // One entry goes per call, so an applicant that paused twice must unpause twice. While another
    // request remains, the early return leaves the clock stopped and raises no event.
    auto held = std::find(pauseApplicants.begin(), pauseApplicants.end(), demanding);
    if (held != pauseApplicants.end()) pauseApplicants.erase(held);
    if (!pauseApplicants.empty()) return;
    paused = false;
    OnPauseUpdated();
}

// Pause requests stay as they are, so a clock that is held remains held through a reset.
void GameTime::Reset() {
    bossTime = 0;
    currentTime = 0;
    bossSpawned = false;
}

void GameTime::Update() {
    // A running step is one engine step of game time, the first one too: the
    // engine time before the run (the logo, the login, the menu) is none of
    // the run's.
    if (!paused && RunContext::StartedIn(*this)) {
        const float step = Runtime::DeltaTime();
        if (bossSpawned) bossTime += step;
        currentTime += step;
        deltaTime = step;
        return;
    }
    // A stopped step must read as zero, or GameDelta would keep returning the last running step.
    deltaTime = 0;
}

void GameTime::HandleGameStarted() {
    const GameManager* manager = RunContext::ManagerOf(*this);
    // When ResumeStored returns true the counters are kept, since zeroing them would lose the
    // resumed time.
    if (manager && manager->ResumeStored()) return;
    Reset();
}

void GameTime::HandleBossSpawned() { bossSpawned = true; }
void GameTime::HandleBossDie() { bossSpawned = false; }

float GameNow() {
    GameTime* clock = GameTime::Instance();
    return clock ? clock->CurrentTime() : 0;
}

float GameDelta() {
    GameTime* clock = GameTime::Instance();
    return clock ? clock->DeltaTime() : 0;
}

Until WaitForGameTime(float seconds) {
    // The end is fixed at the call: 3 seconds asked for at 12 end at 15.
    const float endTime = GameNow() + seconds;
    return Until{[endTime] { return GameNow() >= endTime; }};
}

}  // namespace Drovenix::Gameplay
