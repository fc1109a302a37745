#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace eng {

/// The points of a simulation step where other parts of the engine plug in.
enum class Phase {
    Input,         ///< before the pending Starts
    Replies,       ///< after the input: answers from outside come in; also while quitting waits for them
    AfterUpdate,   ///< after the routines: tweens and delayed calls
    EndOfFrame,    ///< after LateUpdate and the end-of-frame waits, before destruction
    AfterDestroy,  ///< the step is over: stores flush, sounds pump
};

/// A scene load under way; the scene replaces the active one when done.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool done = false;
    std::string error;
};

/// The main loop and the scenes. A step is a fixed 1/60 s: input, pending
/// Starts, Update by execution order, routines, tweens, finished tasks,
/// LateUpdate, end-of-frame waits, destruction. Drawing is separate and
/// happens once per shown frame, after as many steps as are due.
class Runtime final {
public:
    static constexpr double StepSeconds = 1.0 / 60.0;

    static Scene& Active();
    static Scene& Persistent();
    static Scene& Templates();

    /// Keeps the object (a root) when scenes change.
    static void MarkPersistent(SceneObject& object);

    /// Starts loading content/scenes/NAME.json. The old scene is disabled
    /// whole, then destroyed, then the new one built and woken.
    static std::shared_ptr<SceneLoad> LoadScene(std::string name);
    /// A loaded scene's name, once it is built and awake; an unloaded one's,
    /// once its objects are gone.
    static inline Event<const std::string&> OnSceneLoaded;
    static inline Event<const std::string&> OnSceneUnloaded;
    /// Replaces the active scene with an empty one (for tests and tools).
    static Scene& ResetActive(std::string name = "Test");
    /// Builds a scene from a node file's text, synchronously (tests, tools).
    static void BuildScene(Scene& scene, const std::string& path);

    static void Step();
    /// Runs `count` steps.
    static void Advance(int count);
    static void Hook(Phase phase, std::function<void()> hook);

    /// Application notices, passed to every live component.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    /// Runs on the main loop at the next finished-tasks point; may be called
    /// from any thread.
    static void Post(std::function<void()> work);
    /// Runs posted work now (also used while quitting).
    static void RunPosted();

    /// Engine time in seconds since start, whole steps; runs while the game
    /// clock is paused.
    static double Now();
    static std::uint64_t Frame();
    static float DeltaTime() { return static_cast<float>(StepSeconds); }

    /// True while a scene load waits for the end of the step.
    static bool Loading();
    /// Work that quitting should wait for (requests under way, saves).
    static void AddPendingCheck(std::function<bool()> pending);
    static bool HasPendingWork();

    /// Tears everything down (end of a test or of the program).
    static void Shutdown();

private:
    friend class Component;
    static void DriveRoutine(RoutineId id, int phase = -1);
    static bool RoutineReady(RoutineId id, int phase);
    static void RunRoutines(int phase);
    static void FinishLoad();
};

}  // namespace eng
