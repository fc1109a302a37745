#include "game/common/online_date_time.h"

#include <chrono>

namespace Drovenix {

namespace {

using Steady = std::chrono::steady_clock;

Steady::time_point started = Steady::now();
eng::DateTime reference = eng::DateTime::MinValue();

eng::TimeSpan Elapsed() {
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - started).count() / 100;
    return eng::TimeSpan(ticks);
}

}  // namespace

eng::DateTime OnlineDateTime::Now() { return (reference + Elapsed()).WithKind(eng::DateTimeKind::Utc); }

void OnlineDateTime::SetReference(eng::DateTime now) {
    started = Steady::now();
    reference = now;
    ready = true;
}

void OnlineDateTime::Forget() {
    started = Steady::now();
    reference = eng::DateTime::MinValue();
    ready = false;
}

}  // namespace Drovenix
