#pragma once

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Announces each new whole minute of game time with the player's run
/// level. A run resumed late announces the minute it resumes in, once, not
/// every minute before it.
class GameplayAnalytics final : public Component {
public:
    using ElapsedMinuteDelegate = Event<int, int>;
    /// (minute, playerLevel).
    static inline ElapsedMinuteDelegate OnMinuteElapsed;

    static void Describe(Schema<GameplayAnalytics>&) {}

private:
    void Update() override;

    int lastRegisteredMinute = 0;
};

}  // namespace Drovenix::Gameplay
