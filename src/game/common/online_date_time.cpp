/*
 * Keeps a UTC clock by adding the engine's running time and an adjustable offset to one reference
 * instant. Initialize fetches that instant from a web reply and hands it to SetReference, which
 * also hooks the midnight check into the main loop. The day, week and month queries all derive
 * from Now, so a change of reference or offset shows in every one of them. The period tests answer
 * false until a reference has been set.
 */
#include "game/common/online_date_time.h"

#include <array>

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/scene/runtime.h"

namespace Drovenix {

namespace {

using eng::DateTime;
using eng::TimeSpan;

// The clock reads reference + (engine seconds now - startedAt) + offset. The reference and
// startedAt must change together, or the elapsed time would be counted from the wrong moment.
struct ClockState {
    DateTime reference = DateTime::MinValue();
    double startedAt = 0;  ///< Engine seconds when the reference arrived.
    TimeSpan offset;
    DateTime lastSeenDay = DateTime::MinValue();
    bool hooked = false;
    bool ready = false;  ///< The reference has arrived.
};

// Outlives every run: the device's clock and the server's reference, one for the program.
ClockState& State() {
    static ClockState state;
    return state;
}

// Measured on the engine's clock, so changing the device's date after the reference arrived does
// not shift the result.
TimeSpan Elapsed() { return TimeSpan::FromSeconds(eng::Runtime::Now() - State().startedAt); }

DateTime MondayOnOrBefore(DateTime date) {
    // DayOfWeek counts from Sunday as 0, so adding 6 modulo 7 makes Monday 0: Wednesday (3) goes
    // back 2 days and Sunday (0) goes back 6.
    int sinceMonday = (static_cast<int>(date.DayOfWeek()) + 6) % 7;
    return date.Date().AddDays(-sinceMonday);
}

// Reads exactly count digits, or gives -1 on any other character. The caller must make sure that
// at + count lies within the text.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool OnlineDateTime::Ready() { return State().ready; }

eng::Task<void> OnlineDateTime::Initialize(std::string timePage, double timeoutSeconds) {
    if (State().ready) co_return;
    eng::HttpRequest request;
    request.url = std::move(timePage);
    request.timeoutSeconds = timeoutSeconds;
    auto transfer = eng::Web::Client().Send(std::move(request));
    eng::TaskCompletionSource<void> arrived;
    // Bridges the transfer's completion callback to a task, so that the coroutine can wait for it.
    // Failed transfers are sorted out afterwards from the response.
    transfer->OnComplete([arrived](const eng::HttpResponse&) mutable { arrived.SetResult(); });
    co_await arrived.GetTask();
    std::optional<DateTime> date;
    if (transfer->Response().Succeeded())
        if (auto header = transfer->Header("date")) date = ParseHttpDate(*header);
    if (!date) {
        eng::LogError("Could not get UTC time");
        co_return;
    }
    SetReference(*date);
    eng::LogInfo("DateTime: {}", date->ToIsoString());
}

DateTime OnlineDateTime::Start() { return State().reference; }

DateTime OnlineDateTime::Now() {
    const ClockState& state = State();
    // The kind is set to UTC whatever kind the reference came with.
    return (state.reference + Elapsed() + state.offset).WithKind(eng::DateTimeKind::Utc);
}

DateTime OnlineDateTime::NextWeek() {
    DateTime today = Today();
    int d = static_cast<int>(today.DayOfWeek());
    // Days to the coming Monday: Wednesday (3) gives 5 and Sunday (0) gives 1. Monday itself gives
    // 0, which the next line turns into a full week.
    int days = (8 - d) % 7;
    return today.AddDays(days == 0 ? 7 : days);
}

DateTime OnlineDateTime::NextMonth() {
    DateTime now = Now();
    // Going to the first day before adding the month avoids days that the next month lacks, such
    // as 31 January, and AddMonths carries December into the next year.
    return DateTime(now.Year(), now.Month(), 1, 0, 0, 0, 0, eng::DateTimeKind::Utc).AddMonths(1);
}

std::int64_t OnlineDateTime::TimeStamp() {
    return (Now().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

DateTime OnlineDateTime::Next(Brackenspire::Periodicity periodicity) {
    using P = Brackenspire::Periodicity;
    switch (periodicity) {
        case P::Daily:
            return Tomorrow();
        case P::Weekly:
            return NextWeek();
        case P::Monthly:
            return NextMonth();
    }
    return Now();
}

bool OnlineDateTime::Is(Brackenspire::Periodicity periodicity, DateTime date) {
    using P = Brackenspire::Periodicity;
    switch (periodicity) {
        case P::Daily:
            return IsToday(date);
        case P::Weekly:
            return IsThisWeek(date);
        case P::Monthly:
            return IsThisMonth(date);
    }
    return false;
}

bool OnlineDateTime::IsThisWeek(DateTime date) {
    // Two dates share a week exactly when they go back to the same Monday, which also holds across
    // a change of year.
    return State().ready && MondayOnOrBefore(Now()) == MondayOnOrBefore(date);
}

bool OnlineDateTime::IsThisMonth(DateTime date) {
    if (!State().ready) return false;
    DateTime now = Now();
    // The year is compared too, so the same month of another year does not count.
    return now.Year() == date.Year() && now.Month() == date.Month();
}

void OnlineDateTime::SetReference(DateTime now) {
    ClockState& state = State();
    state.startedAt = eng::Runtime::Now();
    state.reference = now;
    State().ready = true;
    // Today depends on the start time and reference set above, so this must come after them.
    // Starting from the current day means that a new reference announces no midnights of its own.
    // An offset set earlier by Advance stays in force.
    state.lastSeenDay = Today();
    // The hook is installed once for the program and Forget leaves it in place, so setting a
    // reference again does not make the check run twice per step.
    if (!state.hooked) {
        state.hooked = true;
        eng::Runtime::Hook(eng::Phase::AfterUpdate, &OnlineDateTime::CheckDayEnds);
    }
}

void OnlineDateTime::Advance(TimeSpan span) { State().offset = State().offset + span; }

void OnlineDateTime::CheckDayEnds() {
    if (!State().ready) return;
    ClockState& state = State();
    DateTime today = Today();
    // One notice per midnight, so a jump over two days counts two day ends.
    while (state.lastSeenDay < today) {
        // The day moves on before the event is raised, so a handler that calls CheckDayEnds itself
        // does not announce the same midnight again.
        state.lastSeenDay = state.lastSeenDay.AddDays(1);
        OnDayEnds();
    }
    // After the clock moved back, the last seen day follows it, and the midnights passed again
    // later are announced again.
    if (state.lastSeenDay > today) state.lastSeenDay = today;
}

void OnlineDateTime::Forget() {
    ClockState& state = State();
    state.startedAt = eng::Runtime::Now();
    state.reference = DateTime::MinValue();
    state.offset = TimeSpan();
    state.lastSeenDay = DateTime::MinValue();
    // CheckDayEnds, still hooked, returns at once while this is false.
    State().ready = false;
}

std::optional<DateTime> OnlineDateTime::ParseHttpDate(std::string_view text) {
    // ddd, dd MMM yyyy HH:mm:ss GMT
    static constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The length is tested first, so the fixed positions read here and below all lie inside the
    // text.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    int weekday = -1;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (text.substr(0, 3) == days[i]) weekday = static_cast<int>(i);
    int month = 0;
    for (std::size_t i = 0; i < months.size(); ++i)
        if (text.substr(8, 3) == months[i]) month = static_cast<int>(i) + 1;
    int day = Digits(text, 5, 2), year = Digits(text, 12, 4);
    int hour = Digits(text, 17, 2), minute = Digits(text, 20, 2), second = Digits(text, 23, 2);
    // Digits' -1 for a malformed number fails these ranges. Month and year are checked before
    // DaysInMonth is asked, and 29 February passes only in a leap year.
    if (weekday < 0 || month == 0 || day < 1 || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    DateTime date(year, month, day, hour, minute, second, 0, eng::DateTimeKind::Utc);
    // The weekday must agree with the date: 14 Mar 2027 is a Sunday, so the same text beginning
    // with "Mon" is refused.
    if (static_cast<int>(date.DayOfWeek()) != weekday) return std::nullopt;
    return date;
}

}  // namespace Drovenix
