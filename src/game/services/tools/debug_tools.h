#pragma once

#include <chrono>
#include <string>

#include "engine/ui/ui_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {
class SOCharacterSpawnData;
}  // namespace Drovenix::Gameplay

namespace Drovenix::Tools {

/// Frames a second over windows of `pollingTime` seconds.
struct FrameCounter {
    int frame = 0;
    float fpsTimer = 0;
    float pollingTime = 1;

    /// One frame of `delta` seconds: the read-out once a window is full
    /// ("58 FPS"), else nothing. The window's overrun counts towards the next one.
    std::string CountFrame(float delta);
};

/// A tester's read-out over a run: frames a second, solid bodies on the
/// ground and experience pickups lying about.
class FPSDisplay final : public Component {
public:
    int UnitsCount() const { return unitsCount; }

    static void Describe(Schema<FPSDisplay>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBodyEnabled(Gameplay::Body2D& body);
    void OnBodyDisabled(Gameplay::Body2D& body);
    void ShowUnits();

    Ref<eng::Text> unitsText, expCristals, fpsText;
    int unitsCount = 0;
    FrameCounter frames;
    std::chrono::steady_clock::time_point last{};
    Subscriptions listening;
};

/// Shifts or paces an enemy wave schedule when its scene starts, in place,
/// for as long as the schedule stays loaded: a whole-second `timeOffset`
/// moves every entry, otherwise a whole `ratioMultiplier` multiplies every
/// entry's spacing (or, negative, divides it). Without a schedule of its own
/// it takes the current map's.
class SpawnerModifier final : public Component {
    using SOCharacterSpawnData = Gameplay::SOCharacterSpawnData;

public:
    /// What `Start` does, on any schedule.
    static void Modify(SOCharacterSpawnData& schedule, float timeOffset, float ratioMultiplier);
    static void Describe(Schema<SpawnerModifier>& schema);

private:
    void Start() override;

    SOCharacterSpawnData* spawnData = nullptr;
    float timeOffset = 0;
    float ratioMultiplier = 0;
};

}  // namespace Drovenix::Tools
