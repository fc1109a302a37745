/*
 * Validates event reward lists and medal chests as they are read from JSON. The reward reader
 * fills a local list, checks and rebuilds each entry, and moves the list to its destination last.
 * The header's chest reader calls the chest check once the whole list is parsed, passing its slot
 * count as the number of flags.
 */
#include "game/ui/events/dated/event_screen.h"
#include "game/ui/kit/names.h"

#include <fmt/format.h>

namespace Drovenix::UI {

void CheckEventReward(const JsonIn& in, const Product& reward) {
    if (!reward.IsCurrency()) in.Fail(fmt::format("a {} is no currency to grant", NameOf(reward.type)));
    if (reward.amount < 1) in.Fail("a reward grants at least 1");
}

void EventRewards::Read(const JsonIn& in, std::vector<Product>& v, LoadContext& context) {
    std::vector<Product> read;
    Codec<std::vector<Product>>::Read(in, read, context);
    for (std::size_t i = 0; i < read.size(); ++i) {
        CheckEventReward(in[i], read[i]);
        read[i] = Product(read[i].type, read[i].amount);
    }
    v = std::move(read);
}

void EventChest::Describe(Schema<EventChest>& schema) {
    schema.Field("start", &EventChest::start)
        .Field("price", &EventChest::price)
        .FieldAs<EventRewards>("rewards", &EventChest::rewards);
}

void CheckEventChests(const JsonIn& in, const std::vector<EventChest>& chests, std::size_t flags) {
    if (chests.size() != flags) in.Fail(fmt::format("{} chests for the event's {} chest flags", chests.size(), flags));
    int opened = 0;
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const EventChest& chest = chests[i];
        // The first chest must start at 0. After stretches 0 to 100 and 100 to 250, a third
        // starting at 240 fails, since opened is then 250.
        if (chest.start != opened)
            in[i].Fail(
                fmt::format("its stretch begins at {}, where the chest before opens at {}", chest.start, opened));
        if (chest.price <= chest.start) in[i].Fail("it opens at no more medals than its stretch begins");
        if (chest.rewards.empty()) in[i].Fail("an empty chest");
        opened = chest.price;
    }
}

}  // namespace Drovenix::UI
