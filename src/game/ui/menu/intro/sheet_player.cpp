/*
 * Plays a clip by handing its frame range, frame time and elapsed time to the sprite's material
 * values. Play sets these up and Update moves the elapsed time on, until a clip that does not loop
 * either destroys its object or holds its last frame.
 */
#include "game/ui/menu/intro/sheet_player.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<SheetPlayer>();
}

void SheetPlayer::Describe(Schema<SheetPlayer>& schema) {
    schema.Field("clip", &SheetPlayer::clip)
        .Field("loop", &SheetPlayer::loopClip)
        .Field("destroyAtEnd", &SheetPlayer::destroyAtEnd)
        .Field("drift", &SheetPlayer::drift);
}

void SheetPlayer::Start() {
    // A Play call made before Start wins over the clip set in the fields.
    if (!started && !clip.empty()) Play(clip, loopClip);
}

void SheetPlayer::Play(const std::string& clipName, bool loopIt) {
    sprite = Get<SpriteRenderer>();
    Vec2i range{0, 0};
    // An unknown clip name leaves the clip already playing as it was.
    if (!sprite || !sprite->GetSprite().Clip(clipName, range)) {
        LogWarning("{} has no clip {}", Object().Name(), clipName);
        return;
    }
    clip = clipName;
    loop = loopIt;
    first = range.x;
    last = range.y;
    elapsed = 0;
    started = true;
    held = false;
    origin = Object().LocalPosition();
    Show(first, last);
}

float SheetPlayer::Length() const {
    if (!started || !sprite) return 0;
    // Both ends count: frames 4 to 11 at 8 frames a second last 1 second.
    return static_cast<float>(last - first + 1) / sprite->GetSprite().Fps();
}

void SheetPlayer::Show(int from, int to) {
    MaterialValues& values = sprite->Values();
    values.SetFloat("_Frame", static_cast<float>(from));
    values.SetFloat("_EndFrame", static_cast<float>(to));
    values.SetFloat("_FrameTime", 1.0f / sprite->GetSprite().Fps());
    values.SetFloat("_ElapsedTime", elapsed);
}

void SheetPlayer::Update() {
    if (!started || !sprite || held) return;
    elapsed += Runtime::DeltaTime();
    const float length = Length();
    // Capped at 1, so a looping clip drifts once and then stays at the far end.
    const float progress = length > 0 ? std::min(elapsed / length, 1.0f) : 1.0f;
    if (drift != Vec2{0, 0}) Object().SetLocalPosition(origin + Vec3(drift.x * progress, drift.y * progress, 0));
    if (loop || elapsed < length) {
        sprite->Values().SetFloat("_ElapsedTime", elapsed);
        return;
    }
    if (destroyAtEnd) {
        Destroy(Object());
        return;
    }
    held = true;
    // A range of one frame keeps the picture still.
    Show(last, last);
}

}  // namespace Drovenix::UI
