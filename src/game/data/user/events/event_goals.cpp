/*
 * Converts between compact JSON goal groups and a flat list of rules. Reading pairs the rule at
 * each position with the requirement at the same position in the enum, so the order of groups and
 * numbers matters. Each rule must agree with its requirement's name and then pass the caller's
 * check; the first problem fails the load. Writing folds neighbouring rules of one goal back into
 * groups.
 */
#include "game/data/user/events/event_goals.h"

#include <cctype>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "game/data/records/gear_types.h"

namespace Brackenspire::Data::User {

namespace {

bool IsRarityGoal(EventGoal goal) { return goal == EventGoal::Item || goal == EventGoal::Set; }

/// The last number written in a requirement's name ("Equip_1_Level_5_Equipment" holds 5).
std::optional<int> LastNumber(std::string_view name) {
    std::optional<int> found;
    for (std::size_t i = 0; i < name.size();) {
        // The cast is required because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        int value = 0;
        for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
            value = value * 10 + (name[i] - '0');
        // Later digit runs replace earlier ones: in the example above, found is first 1 and then
        // 5.
        found = value;
    }
    return found;
}

std::string NameProblem(const EventRule& rule, std::string_view name) {
    if (IsRarityGoal(rule.goal)) {
        const std::string_view rarity = NameOf(static_cast<Rarity>(rule.n));
        // The empty test must stay, since searching for an empty text succeeds in any name and a
        // number naming no rarity would pass.
        if (rarity.empty() || name.find(rarity) == std::string_view::npos)
            return fmt::format("{} is no rarity of {}", rule.n, name);
        return {};
    }
    // A name without digits yields nullopt, which equals no number, not even 0; the message then
    // prints 0 for it.
    if (LastNumber(name) != rule.n)
        return fmt::format("{} asks for {}, not {}", name, LastNumber(name).value_or(0), rule.n);
    return {};
}

}  // namespace

void EventRuleGroup::Describe(Schema<EventRuleGroup>& schema) {
    schema.Field("goal", &EventRuleGroup::goal).Field("numbers", &EventRuleGroup::numbers);
}

std::vector<EventRule> ReadEventRules(const JsonIn& in, const EnumInfo& requirements, const EventRuleCheck& check,
                                      LoadContext& context) {
    if (!in.IsArray()) in.Fail("expected an array of goal groups");
    std::vector<EventRule> rules;
    for (std::size_t g = 0; g < in.Size(); ++g) {
        EventRuleGroup group;
        Codec<EventRuleGroup>::Read(in[g], group, context);
        for (int n : group.numbers) {
            // Guards the Names lookup below, where the count of rules so far is the index of the
            // next requirement.
            if (rules.size() >= requirements.Count())
                in[g].Fail(fmt::format("more goals than the {} requirements of {}", requirements.Count(),
                                       requirements.TypeName()));
            const EventRule rule{group.goal, n};
            const std::string_view name = requirements.Names()[rules.size()];
            std::string problem = NameProblem(rule, name);
            if (problem.empty()) problem = check(rule);
            if (!problem.empty()) in[g].Fail(fmt::format("{} ({} {})", problem, NameOf(rule.goal), n));
            rules.push_back(rule);
        }
    }
    // A surplus has already failed inside the loop, so a mismatch here means that the last
    // requirements have no goal.
    if (rules.size() != requirements.Count())
        in.Fail(fmt::format("{} goals for the {} requirements of {}", rules.size(), requirements.Count(),
                            requirements.TypeName()));
    return rules;
}

void WriteEventRules(JsonOut out, const std::vector<EventRule>& rules) {
    out.EmptyArray();
    std::vector<EventRuleGroup> groups;
    for (const EventRule& rule : rules) {
        // Only adjacent rules merge, because regrouping distant ones would change their positions:
        // Item 1, Item 2, Set 3, Item 4 becomes three groups, with numbers 1 and 2, then 3, then
        // 4.
        if (groups.empty() || groups.back().goal != rule.goal) groups.push_back({rule.goal, {}});
        groups.back().numbers.push_back(rule.n);
    }
    for (const EventRuleGroup& group : groups) Codec<EventRuleGroup>::Write(out.Append(), group);
}

}  // namespace Brackenspire::Data::User
