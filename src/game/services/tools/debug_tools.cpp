/*
 * Two components for test runs: one shows frame rate, solid bodies and pickups in text widgets,
 * the other rewrites an enemy spawn schedule once, at Start. The body count follows Body2D events
 * received between OnEnable and OnDisable, while the other two figures are refreshed from Update.
 * FrameCounter has no clock of its own and relies on Update for the seconds since the last call.
 */
#include "game/services/tools/debug_tools.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/widgets/text.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/loot/loot_object.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"

namespace Drovenix::Tools {

namespace {
const bool registered = RegisterClasses<FPSDisplay, SpawnerModifier>();
}  // namespace

void FPSDisplay::Describe(Schema<FPSDisplay>& schema) {
    schema.Field("unitsText", &FPSDisplay::unitsText)
        .Field("expCristals", &FPSDisplay::expCristals)
        .Field("fpsText", &FPSDisplay::fpsText);
}

std::string FrameCounter::CountFrame(float delta) {
    ++frame;
    fpsTimer += delta;
    if (fpsTimer < pollingTime) return {};
    // Halves go to the even neighbour.
    const auto fps = static_cast<long>(std::nearbyint(static_cast<double>(frame) / fpsTimer));
    frame = 0;
    // Taking off the window instead of clearing the timer keeps the overrun: 30 frames that reach
    // 1.2 s give 30 / 1.2 = 25 FPS, and the next window starts at 0.2 s.
    fpsTimer -= pollingTime;
    return fmt::format("{} FPS", fps);
}

void FPSDisplay::OnEnable() {
    listening += Gameplay::Body2D::OnBody2Enabled.Subscribe(this, &FPSDisplay::OnBodyEnabled);
    listening += Gameplay::Body2D::OnBody2DDisabled.Subscribe(this, &FPSDisplay::OnBodyDisabled);
    // The clock restarts here, so the first delta does not span the time the component was off.
    last = std::chrono::steady_clock::now();
}

void FPSDisplay::OnDisable() { listening.Clear(); }

void FPSDisplay::OnBodyEnabled(Gameplay::Body2D& body) {
    if (body.IsTrigger) return;
    ++unitsCount;
    ShowUnits();
}

void FPSDisplay::OnBodyDisabled(Gameplay::Body2D& body) {
    if (body.IsTrigger) return;
    --unitsCount;
    ShowUnits();
}

void FPSDisplay::ShowUnits() {
    if (eng::Text* text = unitsText.Get()) text->SetText(fmt::format("Units: {}", unitsCount));
}

void FPSDisplay::Update() {
    if (eng::Text* text = expCristals.Get())
        text->SetText(fmt::format("Cristals: {}", Loot::LootExperience::Count.Get()));
    // Frames are counted against the wall clock: the steps are fixed, the frames shown are not.
    const auto now = std::chrono::steady_clock::now();
    const float delta = std::chrono::duration<float>(now - last).count();
    last = now;
    if (std::string shown = frames.CountFrame(delta); !shown.empty())
        if (eng::Text* text = fpsText.Get()) text->SetText(shown);
}

void SpawnerModifier::Describe(Schema<SpawnerModifier>& schema) {
    schema.Field("spawnData", &SpawnerModifier::spawnData)
        .Field("timeOffset", &SpawnerModifier::timeOffset)
        .Field("ratioMultiplier", &SpawnerModifier::ratioMultiplier);
}

void SpawnerModifier::Modify(Gameplay::SOCharacterSpawnData& schedule, float timeOffset, float ratioMultiplier) {
    // An offset of 0.9 truncates to 0 and counts as none, while 1.5 passes and is added in full.
    // An offset that passes wins over the multiplier.
    if (std::trunc(timeOffset) != 0) {
        for (auto& entry : schedule.Data) entry.Time += timeOffset;
        return;
    }
    // Multipliers strictly between -1 and 1 change nothing, so the division below never meets
    // zero. A Ratio of 4 becomes 8 with a multiplier of 2, and 4 / 2 = 2 with -2.
    if (std::trunc(ratioMultiplier) == 0) return;
    for (auto& entry : schedule.Data)
        entry.Ratio = ratioMultiplier > 0 ? entry.Ratio * ratioMultiplier : entry.Ratio / -ratioMultiplier;
}

void SpawnerModifier::Start() {
    Gameplay::SOCharacterSpawnData* schedule = spawnData;
    if (!schedule)
        if (auto* map = Gameplay::RunContext::MapDataOf(*this)) schedule = map->spawnData;
    if (schedule) Modify(*schedule, timeOffset, ratioMultiplier);
}

}  // namespace Drovenix::Tools
