#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/common/singleton.h"

namespace Drovenix::Gameplay {

/// The run's pausable clock. Spawn schedules, cooldowns, effect lengths and
/// routine waits read it instead of engine time, so that any holder of a
/// pause request stops the whole run. It runs only while no request is held
/// and the run has started, and it also adds up the time a boss is alive.
class GameTime final : public SceneInstanceOf<GameTime> {
public:
    BRACKEN_NESTED_ENUM(PauseApplicants, int, BeaconTutorial, ChapterCeroTutorial, HarvestTutorial, FirstPlay,
                        GameManager, WheelPopup, UpgradePopup, ResurrectionPopup, PausePopup)

    static void Describe(Schema<GameTime>& schema);

    Event<> OnPauseUpdated;

    /// Adds a request, even one already held.
    void Pause(PauseApplicants demanding);
    /// Drops one request of that applicant; when none is left the clock runs again.
    void Unpause(PauseApplicants demanding);
    void Reset();

    float CurrentTime() const { return currentTime; }
    void SetCurrentTime(float time) { currentTime = time; }
    bool Paused() const { return paused; }
    void SetPaused(bool value) { paused = value; }
    float DeltaTime() const { return deltaTime; }
    void SetDeltaTime(float value) { deltaTime = value; }
    float BossTime() const { return bossTime; }
    void SetBossTime(float value) { bossTime = value; }
    bool BossSpawned() const { return bossSpawned; }
    void SetBossSpawned(bool value) { bossSpawned = value; }
    const std::vector<PauseApplicants>& Applicants() const { return pauseApplicants; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleGameStarted();
    void HandleBossSpawned();
    void HandleBossDie();

    float currentTime = 0;  ///< Seconds.
    bool paused = false;
    bool bossSpawned = false;
    float deltaTime = 0;
    float bossTime = 0;
    std::vector<PauseApplicants> pauseApplicants;
    Subscriptions subscriptions;
};

/// Current game time, or 0 outside a run scene.
float GameNow();
/// Game seconds of this step, or 0 outside a run scene.
float GameDelta();

/// A routine wait of `seconds` of game time: it ends on the first test at
/// which the clock has reached the end, so pauses stretch it.
Until WaitForGameTime(float seconds);

}  // namespace Drovenix::Gameplay
