#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/common/engine.h"

namespace Brackenspire::Data::User {

/// What a task of a seven-day event counts.
BRACKEN_ENUM(EventGoal, int, Signin, Level, Ingame, Pasive, Item, EpicX2, Set, LevelItem, LevelSet, Kills, EdfCrates,
             SupplyCrates, Chapters, Gold, Gems, SpecialOps, Challenges)

/// A requirement's goal and the number in its name (for the rarity goals,
/// the rarity's number).
struct EventRule {
    EventGoal goal = EventGoal::Signin;
    int n = 0;
};

/// Consecutive requirements of one goal, with the numbers in their names:
/// one line of a goal table as a designer writes it.
struct EventRuleGroup {
    EventGoal goal = EventGoal::Signin;
    std::vector<int> numbers;

    static void Describe(Schema<EventRuleGroup>& schema);
};

/// Why a rule cannot stand for a requirement of an event, or empty when it can.
using EventRuleCheck = std::function<std::string(const EventRule&)>;

/// Reads the groups of a goal table into one rule per requirement, in the
/// order of the requirements, failing at the place of the first group that
/// does not fit: the table must give every requirement of the enumeration
/// exactly one rule, each number must be the one in the requirement's name
/// (a rarity goal names its rarity instead), and the event must accept it.
std::vector<EventRule> ReadEventRules(const JsonIn& in, const EnumInfo& requirements, const EventRuleCheck& check,
                                      LoadContext& context);
/// Writes rules back as groups of consecutive rules of one goal.
void WriteEventRules(JsonOut out, const std::vector<EventRule>& rules);

/// The goal table of a seven-day event (`data/events/*_goals`): what each
/// requirement counts and the number it must reach, in the order of the
/// requirement's values. The event's own `EventRuleProblem` overload says
/// which goals it can judge.
template <class Requirement>
class EventGoalsOf final : public DataAsset {
public:
    /// The rule of a requirement; null for a value past the table.
    const EventRule* RuleOf(Requirement requirement) const {
        const auto i = static_cast<std::size_t>(requirement);
        return i < rules.size() ? &rules[i] : nullptr;
    }
    std::size_t Size() const { return rules.size(); }

    static void Describe(Schema<EventGoalsOf>& schema) {
        schema.template FieldAs<Table>("goals", &EventGoalsOf::rules);
    }

private:
    struct Table {
        static void Read(const JsonIn& in, std::vector<EventRule>& v, LoadContext& context) {
            v = ReadEventRules(
                in, InfoOf<Requirement>(), [](const EventRule& rule) { return EventRuleProblem(Requirement{}, rule); },
                context);
        }
        static void Write(JsonOut out, const std::vector<EventRule>& v) { WriteEventRules(out, v); }
        static void Copy(const std::vector<EventRule>& from, std::vector<EventRule>& to, const CopyContext&) {
            to = from;
        }
    };

    std::vector<EventRule> rules;
};

}  // namespace Brackenspire::Data::User
