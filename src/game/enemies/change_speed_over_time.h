#pragma once

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Makes an enemy alternate between walking and running phases of random
/// length, through its speed stat: it starts walking at the speed it had on
/// its first frame, and each change overwrites whatever else set the stat.
class ChangeSpeedOverTime final : public Component {
public:
    static void Describe(Schema<ChangeSpeedOverTime>& schema);

    Enemy* GetEnemy() const { return enemy.Get(); }
    void SetEnemy(Enemy* value) { enemy = value; }
    bool Running() const { return running; }

    float RunSpeed = 0;
    Vec2 WalkTimes{1, 1};  ///< Seconds (min, max).
    Vec2 RunTimes{1, 1};   ///< Seconds (min, max).

private:
    void Start() override;
    void Update() override;
    Stat* SpeedStat() const;

    Ref<Enemy> enemy;
    float baseSpeed = 0;
    bool running = false;
    float nextSpeedChangeTime = 0;  ///< Game seconds.
};

/// Sets a stat's maximum and then its value, so that a raised speed is not
/// clamped to the old maximum.
void SetSpeed(Stat& stat, float speed);

}  // namespace Drovenix::Gameplay
