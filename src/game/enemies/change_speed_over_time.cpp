/*
 * Flips an enemy between baseSpeed and RunSpeed at random moments: Start records the walking speed
 * and draws the first deadline, and Update switches the phase and draws the next.
 */
#include "game/enemies/change_speed_over_time.h"

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/stat.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<ChangeSpeedOverTime>();
}

void SetSpeed(Stat& stat, float speed) {
    stat.SetMaxValue(speed);
    stat.SetValue(speed);
}

void ChangeSpeedOverTime::Describe(Schema<ChangeSpeedOverTime>& schema) {
    schema.Field("RunSpeed", &ChangeSpeedOverTime::RunSpeed)
        .Field("WalkTimes", &ChangeSpeedOverTime::WalkTimes)
        .Field("RunTimes", &ChangeSpeedOverTime::RunTimes)
        .Field("enemy", &ChangeSpeedOverTime::enemy);
}

Stat* ChangeSpeedOverTime::SpeedStat() const { return enemy ? enemy->GetStat(Stat::StatType::speed) : nullptr; }

void ChangeSpeedOverTime::Start() {
    const Stat* speed = SpeedStat();
    baseSpeed = speed ? speed->Value() : 0;
    running = false;
    nextSpeedChangeTime = GameNow() + Random::Range(WalkTimes.x, WalkTimes.y);
}

void ChangeSpeedOverTime::Update() {
    const float now = GameNow();
    if (!(nextSpeedChangeTime < now)) return;
    running = !running;
    // Without a stat the phases still alternate, with no speed written.
    if (Stat* speed = SpeedStat()) SetSpeed(*speed, running ? RunSpeed : baseSpeed);
    const Vec2 range = running ? RunTimes : WalkTimes;
    // Counted from now rather than from the missed deadline, so a long frame causes one switch,
    // not several: a deadline of 13 seen at 13.2 with a draw of 2 gives 15.2.
    nextSpeedChangeTime = now + Random::Range(range.x, range.y);
}

}  // namespace Drovenix::Gameplay
