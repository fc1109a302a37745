#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"

namespace Drovenix::UI {

/// Fails at the reward unless the claim screens can grant it: a currency.
void CheckEventReward(const JsonIn& in, const Brackenspire::Data::Product& reward);

/// A product list read as the event screens grant it: currencies only, each
/// fresh from its type and amount (the currency's own rarity).
struct EventRewards {
    using Product = Brackenspire::Data::Product;
    static void Read(const JsonIn& in, std::vector<Product>& v, LoadContext& context);
    static void Write(JsonOut out, const std::vector<Product>& v) { Codec<std::vector<Product>>::Write(out, v); }
    static void Copy(const std::vector<Product>& from, std::vector<Product>& to, const CopyContext&) { to = from; }
};

/// One task of a day page: what it asks, the medals it pays, its reward and
/// the menu tab its go-to button leads to while it is unmet. Its place in
/// the day's list is its claim flag in the profile, so new tasks go at the end.
template <class Requirement>
struct EventTaskRowOf {
    using Product = Brackenspire::Data::Product;
    Requirement requirement{};
    int medals = 0;
    Product reward;
    std::string goTo = "ToBattle";

    static void Describe(Schema<EventTaskRowOf>& schema) {
        schema.Field("requirement", &EventTaskRowOf::requirement)
            .Field("medals", &EventTaskRowOf::medals)
            .template FieldAs<Reward>("reward", &EventTaskRowOf::reward)
            .Field("goTo", &EventTaskRowOf::goTo);
    }

private:
    struct Reward {
        static void Read(const JsonIn& in, Product& v, LoadContext& context) {
            Codec<Product>::Read(in, v, context);
            CheckEventReward(in, v);
            v = Product(v.type, v.amount);
        }
        static void Write(JsonOut out, const Product& v) { Codec<Product>::Write(out, v); }
        static void Copy(const Product& from, Product& to, const CopyContext&) { to = from; }
    };
};

/// One milestone chest of the medal bar: the medals at which its stretch of
/// the bar begins, the medals that open it, and what it holds.
struct EventChest {
    using Product = Brackenspire::Data::Product;
    int start = 0;
    int price = 100;
    std::vector<Product> rewards;

    static void Describe(Schema<EventChest>& schema);
};

/// Fails unless the chests fit the event's flags and each one's stretch of
/// the bar begins where the one before it opens.
void CheckEventChests(const JsonIn& in, const std::vector<EventChest>& chests, std::size_t flags);

/// What a seven-day event's screen offers (`data/events/*_tasks`): the task
/// rows of each of the seven day pages and the milestone chests, in the
/// order of the event's chest flags. The popup builds its pages and its
/// medal bar from it, and the menu button counts what waits from it.
template <class Task, std::size_t ChestSlots>
class EventScreenOf final : public DataAsset {
public:
    using Requirement = decltype(Task::requirement);
    using Row = EventTaskRowOf<Requirement>;
    static constexpr int Days = 7;

    /// The rows of a day page (1 to 7); none for another day.
    const std::vector<Row>& Rows(int day) const {
        static const std::vector<Row> none;
        return day >= 1 && day <= Days ? days[static_cast<std::size_t>(day - 1)] : none;
    }
    /// The task record of the row at `index` of `day`.
    Task TaskOf(int day, int index) const {
        const Row& row = Rows(day).at(static_cast<std::size_t>(index));
        return Task{row.requirement, day, index, row.medals};
    }
    const std::vector<EventChest>& Chests() const { return chests; }

    static void Describe(Schema<EventScreenOf>& schema) {
        schema.Field("days", &EventScreenOf::days).template FieldAs<ChestList>("chests", &EventScreenOf::chests);
    }

private:
    struct ChestList {
        static void Read(const JsonIn& in, std::vector<EventChest>& v, LoadContext& context) {
            std::vector<EventChest> read;
            Codec<std::vector<EventChest>>::Read(in, read, context);
            CheckEventChests(in, read, ChestSlots);
            v = std::move(read);
        }
        static void Write(JsonOut out, const std::vector<EventChest>& v) {
            Codec<std::vector<EventChest>>::Write(out, v);
        }
        static void Copy(const std::vector<EventChest>& from, std::vector<EventChest>& to, const CopyContext&) {
            to = from;
        }
    };

    std::array<std::vector<Row>, Days> days{};
    std::vector<EventChest> chests;
};

}  // namespace Drovenix::UI
