/*
 * Rewrites a label each frame with the time left until the next day.
 */
#include "game/ui/menu/main/day_countdown.h"

#include <fmt/core.h>

#include "engine/ui/widgets/text.h"
#include "game/common/online_date_time.h"
#include "game/data/so_text.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<DayCountdown>();
using Drovenix::OnlineDateTime;
}  // namespace

void DayCountdown::Describe(Schema<DayCountdown>& schema) {
    schema.Field("countdown", &DayCountdown::countdown).Field("refreshText", &DayCountdown::refreshText);
}

std::string DayCountdown::Format(std::string_view label, TimeSpan span) {
    std::string text = fmt::format("{}: ", label);
    if (span.TotalHours() >= 1) text += fmt::format("{}h ", static_cast<int>(span.TotalHours()));
    // The test is on total minutes, not the minutes part, so a span of exactly two hours still
    // reads "2h 0m".
    if (span.TotalMinutes() >= 1) text += fmt::format("{}m", span.Minutes());
    if (span.TotalHours() < 1) text += fmt::format(" {}s", span.Seconds());
    return text;
}

void DayCountdown::Update() {
    eng::Text* label = countdown.Get();
    if (!label) return;
    const DateTime now = OnlineDateTime::Fallback();
    // Until the online clock is ready, the next day is the midnight after `now`, so both ends of
    // the subtraction come from the same fallback time.
    const DateTime tomorrow = OnlineDateTime::Ready() ? OnlineDateTime::Tomorrow() : now.Date().AddDays(1);
    label->SetText(Format(Brackenspire::Data::SOText::Of(refreshText), tomorrow - now));
}

}  // namespace Drovenix::UI
