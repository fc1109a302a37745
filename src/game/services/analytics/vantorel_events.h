#pragma once

#include <deque>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/json_io.h"
#include "game/backend/content/so_vantorel_analytics.h"

namespace Drovenix::Services::Analytics {

using Brackenspire::Vantorel::VantorelEvent;

/// One buffer of events, posted as one batch.
class VantorelEvents final {
public:
    void Add(VantorelEvent event);
    /// A copy of the events held, in the order they were added: what is posted.
    std::vector<VantorelEvent> Events() const { return {events.begin(), events.end()}; }
    /// Drops the first `count` events (those a post took) and their size.
    void RemoveFirst(std::size_t count);

    int Size() const { return size; }
    std::size_t Count() const { return events.size(); }

private:
    std::deque<VantorelEvent> events;
    int size = 0;
};

/// The buffers, oldest first. A new buffer starts when the newest cannot
/// take an event without passing `MaxSetSize`; a size exactly at the limit
/// still fits, and an event bigger than the limit lies alone in a buffer.
class VantorelEventsManager final {
public:
    explicit VantorelEventsManager(int maxSetSize) : maxSetSize(maxSetSize) {}

    void Add(VantorelEvent event);
    /// Removes the oldest buffer; nothing when there is none.
    void Extract();
    /// Removes `buffer` when it is still held.
    void Remove(const VantorelEvents* buffer);
    bool Holds(const VantorelEvents* buffer) const;

    std::size_t Count() const { return buffers.size(); }
    bool HasEvents() const { return !buffers.empty(); }
    /// The oldest buffer, or null.
    VantorelEvents* Next() { return buffers.empty() ? nullptr : &buffers.front(); }
    const VantorelEvents* Newest() const { return buffers.empty() ? nullptr : &buffers.back(); }
    /// Every buffer, oldest first.
    const std::list<VantorelEvents>& All() const { return buffers; }
    int MaxSetSize() const { return maxSetSize; }

private:
    // A list: a buffer under way keeps its place while others come and go.
    std::list<VantorelEvents> buffers;
    int maxSetSize;
};

/// Builds an event's payload member by member, in the order written.
class Payload final {
public:
    Payload();
    Payload(const Payload& other);
    Payload(Payload&&) noexcept = default;
    Payload& operator=(Payload&&) noexcept = default;
    Payload& Add(std::string_view key, std::string_view value);
    Payload& Add(std::string_view key, const std::string& value) { return Add(key, std::string_view(value)); }
    Payload& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
    Payload& Add(std::string_view key, int value);
    Payload& Add(std::string_view key, float value);
    Payload& Add(std::string_view key, bool value);
    Payload& AddNull(std::string_view key);
    /// "error": null for a success, the message for a failure.
    Payload& Error(const std::string* message) { return message ? Add("error", *message) : AddNull("error"); }
    template <class E>
    requires std::is_enum_v<E> Payload& Add(std::string_view key, E value) { return Add(key, eng::NameOf(value)); }
    /// The object's compact text.
    std::string Text() const { return document.Dump(); }
    operator std::optional<std::string>() const { return Text(); }

private:
    eng::JsonDocument document;
};

}  // namespace Drovenix::Services::Analytics
