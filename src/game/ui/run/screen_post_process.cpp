/*
 * Drives the run's dark-vision screen effect through values on one named material. Awake claims
 * the run's single slot and sets neutral values, then Start reads the stat sheet and fades the
 * effect in. From then on Update pushes radius and smoothness each frame, transitions write cutoff
 * and colour, and LateUpdate reads those two back to decide whether to draw at all.
 */
#include "game/ui/run/screen_post_process.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/routine.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ScreenPostProcess>();
}

void ScreenPostProcess::Describe(Schema<ScreenPostProcess>& schema) {
    schema.Field("nightColor", &ScreenPostProcess::nightColor)
        .Field("radius", &ScreenPostProcess::radius)
        .Field("smooth", &ScreenPostProcess::smooth)
        .Field("duration", &ScreenPostProcess::duration)
        .Method("Show", &ScreenPostProcess::Show)
        .Method("Hide", &ScreenPostProcess::Hide);
}

eng::ScreenEffect& ScreenPostProcess::Effect() const { return Graphics::Effect(MaterialName); }

void ScreenPostProcess::ReadStats() {
    // Without a stat sheet the fields keep the values they already have.
    if (const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*this)) {
        radius = stats->DarkVisionFactor;
        nightColor = stats->CameraCookieTint;
    }
}

ScreenPostProcess* ScreenPostProcess::In(const Component& from) {
    return Gameplay::RunContext::PieceOf(from, &Gameplay::RunContext::PostProcess);
}

bool ScreenPostProcess::Owns() const {
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(*this);
    // Outside a run there is no slot to compete for, so the component counts as owner.
    return !run || run->PostProcess == this;
}

void ScreenPostProcess::Awake() {
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) {
        if (run->PostProcess && run->PostProcess != this) {
            // Leaves before touching the material. OnDestroy then finds that this one isn't the
            // owner and keeps the first one's effect in place.
            Destroy(*this);
            return;
        }
        run->PostProcess = this;
    }
    eng::ScreenEffect& effect = Effect();
    effect.SetColor("_MainColor", Color::White());
    effect.SetFloat("_Cutoff", 0);
    effect.SetFloat("_SizeX", 10);
    // Scales the height by the screen's shape: 1000 by 500 pixels gives 10 by 5.
    effect.SetFloat("_SizeY", 10 * eng::Camera::ScreenSize.y / eng::Camera::ScreenSize.x);
    ReadStats();
}

void ScreenPostProcess::Start() {
    // Read a second time because the sheet may have changed since Awake, and Show takes nightColor
    // as it stands now.
    ReadStats();
    started = true;
    Show();
}

void ScreenPostProcess::OnDestroy() {
    if (!Owns()) return;
    Graphics::RemoveEffect(MaterialName);
}

// Overwrites both values each frame, so a lasting change has to go into the fields; SetRadius and
// SetSmooth hold only until the next Update.
void ScreenPostProcess::Update() {
    Effect().SetFloat("_Radius", radius);
    Effect().SetFloat("_Smooth", smooth);
}

// A white colour or no cutoff darkens nothing: the picture is left as it is
// without shading every pixel of it for nothing (with software drawing, a
// good part of a frame).
void ScreenPostProcess::LateUpdate() {
    const Color color = GetColor();
    const float light = (color.r + color.g + color.b) / 3;
    Effect().visible = GetCutoff() > 0 && light < 1 && color.a > 0;
}

void ScreenPostProcess::Show() { StartRoutine(DoTransition(duration, 1, nightColor)); }
void ScreenPostProcess::Hide() { StartRoutine(DoTransition(duration, 0, Color::White())); }
void ScreenPostProcess::SetColor(Color color) { Effect().SetColor("_MainColor", color); }
void ScreenPostProcess::SetCutoff(float cutoff) { Effect().SetFloat("_Cutoff", cutoff); }
void ScreenPostProcess::SetRadius(float value) { Effect().SetFloat("_Radius", value); }
void ScreenPostProcess::SetSmooth(float value) { Effect().SetFloat("_Smooth", value); }
Color ScreenPostProcess::GetColor() const { return Effect().values.GetColor("_MainColor"); }
float ScreenPostProcess::GetCutoff() const { return Effect().values.GetFloat("_Cutoff"); }

// Transitions run on the engine's clock; two at once both write, and the
// later one each frame wins.
Routine ScreenPostProcess::DoTransition(float seconds, float cutoff, Color color) {
    while (!started) co_await NextFrame{};
    // Read after the wait, so a fade begins from what is on screen: a Hide at cutoff 0.4 runs from
    // 0.4 to 0.
    const float startCutoff = GetCutoff();
    const Color startColor = GetColor();
    double last = Runtime::Now();
    float elapsed = 0;
    float progress = 0;
    while (progress < 1) {
        const double now = Runtime::Now();
        elapsed += static_cast<float>(now - last);
        last = now;
        // From cutoff 0 to 1 over 1 s, 0.25 s gives 0.25. A duration of 0 jumps to the target on
        // the first pass, without dividing by it.
        progress = seconds > 0 ? Clamp01(elapsed / seconds) : 1;
        SetCutoff(startCutoff + (cutoff - startCutoff) * progress);
        SetColor(Color{
            startColor.r + (color.r - startColor.r) * progress, startColor.g + (color.g - startColor.g) * progress,
            startColor.b + (color.b - startColor.b) * progress, startColor.a + (color.a - startColor.a) * progress});
        co_await EndOfFrame{};
    }
    co_await EndOfFrame{};
}

}  // namespace Drovenix::UI
