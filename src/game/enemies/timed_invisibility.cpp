/*
 * Switches an enemy between a visible and a faded phase, drawing a fresh random length for each.
 * Update compares game time with the start of the current phase and calls one of two switch
 * methods, which change speed, targetability, hit colour and sprite together. Both go through
 * FadeSprite and its single tween. Start must run first, since Update does nothing until the
 * character is cached.
 */
#include "game/enemies/timed_invisibility.h"

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/stat.h"
#include "game/enemies/change_speed_over_time.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<TimedInvisibility>();
constexpr float FadedAlpha = 0.05f;
}  // namespace

void TimedInvisibility::Describe(Schema<TimedInvisibility>& schema) {
    schema.Field("animator2D", &TimedInvisibility::animator2D)
        .Field("spriteRenderer", &TimedInvisibility::spriteRenderer)
        .Field("invisibleSpeed", &TimedInvisibility::invisibleSpeed)
        .Field("transitionTime", &TimedInvisibility::transitionTime)
        .Field("visibleTimes", &TimedInvisibility::visibleTimes)
        .Field("invisibleTimes", &TimedInvisibility::invisibleTimes);
}

void TimedInvisibility::Start() {
    visible = true;
    visibleStartTime = GameNow();
    visibleTime = Random::Range(visibleTimes.x, visibleTimes.y);
    character = Get<Character>();
    // The normal speed is read once here, and every return to sight sets this value again.
    const Stat* speed = character ? character->GetStat(Stat::StatType::speed) : nullptr;
    defaultSpeed = speed ? speed->MaxValue() : 0;
}

void TimedInvisibility::Update() {
    if (!character) return;
    const float now = GameNow();
    const bool alive = character->Life() > 0;
    // Zero life blocks fading out and forces the return, so a character that dies while faded
    // switches once and then stays visible.
    if (visible && now > visibleStartTime + visibleTime && alive)
        BecomeInvisible(now);
    else if (!visible && (now > invisibleStartTime + invisibeTime || !alive))
        BecomeVisible(now);
}

void TimedInvisibility::BecomeInvisible(float now) {
    if (Stat* speed = character->GetStat(Stat::StatType::speed)) SetSpeed(*speed, invisibleSpeed);
    character->Targeteable = false;
    if (animator2D) animator2D->SetApplyDamageColor(false);
    visible = false;
    invisibeTime = Random::Range(invisibleTimes.x, invisibleTimes.y);
    FadeSprite(FadedAlpha, transitionTime);
    invisibleStartTime = now;
}

void TimedInvisibility::BecomeVisible(float now) {
    if (Stat* speed = character->GetStat(Stat::StatType::speed)) SetSpeed(*speed, defaultSpeed);
    character->Targeteable = true;
    if (animator2D) animator2D->SetApplyDamageColor(true);
    visible = true;
    visibleTime = Random::Range(visibleTimes.x, visibleTimes.y);
    // A dead character gets zero seconds, which makes FadeSprite set full alpha directly instead
    // of starting a tween.
    FadeSprite(1, character->Life() > 0 ? transitionTime : 0);
    visibleStartTime = now;
}

void TimedInvisibility::FadeSprite(float alpha, float seconds) {
    // The old fade must end first, or two tweens would write the same colour in turn.
    fade.Kill();
    if (!spriteRenderer) return;
    Ref<SpriteRenderer> sprite = spriteRenderer;
    const Color end{1, 1, 1, alpha};
    if (seconds <= 0) {
        sprite->color = end;
        return;
    }
    // The callbacks keep their own Ref and test it on every call, because the sprite may be gone
    // before the fade ends.
    fade = ColorTo(
        this, [sprite] { return sprite ? sprite->color : Color::White(); },
        [sprite](Color c) {
            if (sprite) sprite->color = c;
        },
        end, seconds);
}

}  // namespace Drovenix::Gameplay
