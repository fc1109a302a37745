#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/engine.h"
#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/events/event_goals.h"

namespace Brackenspire::Data::User {

class SOProgress;
class SOEvolution;
class SOGameplayStats;

/// Per event day, the claimed flags of its tasks by index. A day has no list
/// until its first claim; a stored list of any length is read as it is, and
/// the array itself is always seven days long.
using ClaimLists = std::array<std::vector<bool>, 7>;
struct StoredClaimLists {
    static void Read(const JsonIn& in, ClaimLists& v, LoadContext& context);
    static void Write(JsonOut out, const ClaimLists& v);
    static void Copy(const ClaimLists& from, ClaimLists& to, const CopyContext&) { to = from; }
};

/// Whether the task at `index` of `day`'s list (1 to 7) is claimed; one past
/// the list, or at a negative index, is not.
bool ClaimedIn(const ClaimLists& lists, int day, int index);
/// Marks the task at `index` (not negative) of `day`'s list claimed, growing
/// the list to hold it; false when it was claimed already.
bool MarkClaimed(ClaimLists& lists, int day, int index);

/// What the player has reached over their whole career for a goal that
/// counts it: the user level and the completed chapters (both from 1), the
/// claimed evolution elements, and the lifetime totals. 0 for the goals that
/// count something else, and for a source that is missing.
int CareerCount(EventGoal goal, const SOProgress* progress, const SOEvolution* evolution, const SOGameplayStats* stats);

/// The text form of a task record: its name and its four fields.
std::string TaskText(std::string_view record, std::string_view requirement, int day, int index, int medals);

/// A task record's name, given as a template argument.
template <std::size_t N>
struct TaskName {
    constexpr TaskName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view View() const { return {chars, N - 1}; }
    char chars[N]{};
};

/// One task row of a seven-day event's screen: what it asks, the day whose
/// list holds it (1 to 7), its place in that list and the medals it gives.
/// Its text form names it `Name`.
template <class Requirement, TaskName Name>
struct EventTask {
    Requirement requirement{};
    int day = 1;
    int index = 0;
    int medals = 0;

    bool operator==(const EventTask&) const = default;
    std::string ToString() const { return TaskText(Name.View(), eng::NameOf(requirement), day, index, medals); }
};

/// What both seven-day events keep and how they count their days: the first
/// day (the trusted midnight of the unlock; the maximum date while not
/// started), the medals, the opened chests, the claim lists per day and the
/// days on which the game was played; and what they read: the goal table and
/// the player's career records. `Task` is the event's `EventTask`; each
/// event judges its own requirements.
template <class Task, std::size_t ChestSlots>
class SevenDayEvent : public DataAsset {
public:
    using Requirement = decltype(Task::requirement);

    static constexpr int Days = 7;
    static constexpr int ChestCount = static_cast<int>(ChestSlots);

    using ClaimedDelegate = Event<const Task&>;
    ClaimedDelegate OnClaim;

    /// Starts the event today, unless it has started already.
    void Unlock() {
        if (unlockDate == DateTime::MaxValue()) unlockDate = Drovenix::OnlineDateTime::Today();
    }

    /// Whole trusted days since the first day, plus 1.
    int Day() const { return DaysBetween(unlockDate, Drovenix::OnlineDateTime::Today()) + 1; }

    bool IsClaimed(int day, int index) const {
        CheckDay(day);
        return ClaimedIn(claimed, day, index);
    }

    /// Claims a met task for its medals and tells the listeners; false when
    /// it is not met or was claimed already. Neither the event's window nor
    /// the task's day is checked: the screen offers only the days so far.
    bool Claim(const Task& task) {
        CheckDay(task.day);
        if (task.index < 0) throw std::out_of_range("event task index");
        if (!CanBeClaimed(task.requirement) || !MarkClaimed(claimed, task.day, task.index)) return false;
        medals += task.medals;
        OnClaim(task);
        return true;
    }

    virtual bool CanBeClaimed(Requirement requirement) const = 0;
    virtual int Required(Requirement requirement) const = 0;
    virtual int Progress(Requirement requirement) const = 0;
    float Percent(Requirement requirement) const {
        return static_cast<float>(Progress(requirement)) / static_cast<float>(Required(requirement));
    }

    DateTime UnlockDate() const { return unlockDate; }
    void UnlockDate(DateTime date) { unlockDate = date; }
    int Medals() const { return medals; }
    void Medals(int value) { medals = value; }
    std::array<bool, ChestSlots>& Chests() { return chests; }
    const std::array<bool, ChestSlots>& Chests() const { return chests; }
    const ClaimLists& Claimed() const { return claimed; }
    const std::array<bool, Days>& DaysSignin() const { return daysSignin; }

    void QA_RemoveDays(int days) {
        if (unlockDate != DateTime::MaxValue()) unlockDate = MovedBack(unlockDate, days);
    }
    void QA_UnlockAll() { medals = 20000; }

    /// Stops listening to the profile.
    void Unsuscribe() { subscriptions.Clear(); }

    static void Describe(Schema<SevenDayEvent>& schema) {
        schema.template FieldAs<DocumentDate>("UnlockDate", &SevenDayEvent::unlockDate)
            .Field("Medals", &SevenDayEvent::medals)
            .template FieldAs<FreshArray<bool, ChestSlots>>("Chests", &SevenDayEvent::chests)
            .template FieldAs<StoredClaimLists>("Claimed", &SevenDayEvent::claimed)
            .template FieldAs<FreshArray<bool, Days>>("DaysSignin", &SevenDayEvent::daysSignin)
            .Wiring("progress", &SevenDayEvent::progress)
            .Wiring("evolution", &SevenDayEvent::evolution)
            .Wiring("stats", &SevenDayEvent::stats)
            .Wiring("goals", &SevenDayEvent::goals);
    }

protected:
    bool Started() const { return unlockDate != DateTime::MaxValue(); }
    /// Marks today as a day the game was played; only while the event runs.
    void MarkSignin() { daysSignin[static_cast<std::size_t>(Day() - 1)] = true; }
    /// Whether the game was played on day `day` (1 to 7).
    bool SignedIn(int day) const { return daysSignin[static_cast<std::size_t>(day - 1)]; }
    void ResetDays() {
        unlockDate = DateTime::MaxValue();
        medals = 0;
        chests = {};
        claimed = {};
        daysSignin = {};
    }
    /// The goal table's rule for the requirement; null without a table.
    const EventRule* Rule(Requirement requirement) const { return goals ? goals->RuleOf(requirement) : nullptr; }
    /// What the player's career has reached for a goal that counts it.
    int CareerProgress(EventGoal goal) const { return CareerCount(goal, progress, evolution, stats); }

    SOProgress* progress = nullptr;
    SOEvolution* evolution = nullptr;
    SOGameplayStats* stats = nullptr;
    EventGoalsOf<Requirement>* goals = nullptr;
    Subscriptions subscriptions;

private:
    static void CheckDay(int day) {
        if (day < 1 || day > Days) throw std::out_of_range("event day");
    }

    DateTime unlockDate = DateTime::MaxValue();
    int medals = 0;
    std::array<bool, ChestSlots> chests{};
    ClaimLists claimed{};
    std::array<bool, Days> daysSignin{};
};

}  // namespace Brackenspire::Data::User
