/*
 * Groups analytics events into size-limited buffers and builds JSON payload text member by member.
 * New events go into the newest buffer while batches leave from the oldest, so order is kept.
 * Buffers are told apart by address, which the list keeps stable while others come and go.
 */
#include "game/services/analytics/vantorel_events.h"

#include <algorithm>

namespace Drovenix::Services::Analytics {

void VantorelEvents::Add(VantorelEvent event) {
    // Counted before the move below hands the event over.
    size += event.Size;
    events.push_back(std::move(event));
}

void VantorelEvents::RemoveFirst(std::size_t count) {
    // The clamp keeps `front()` from being called on an empty deque.
    count = std::min(count, events.size());
    for (std::size_t i = 0; i < count; ++i) {
        size -= events.front().Size;
        events.pop_front();
    }
}

void VantorelEventsManager::Add(VantorelEvent event) {
    // With a limit of 100 and 60 held, an event of 40 still fits; one of 41 opens a new buffer.
    if (buffers.empty() || buffers.back().Size() + event.Size > maxSetSize) buffers.emplace_back();
    buffers.back().Add(std::move(event));
}

void VantorelEventsManager::Extract() {
    if (!buffers.empty()) buffers.pop_front();
}

void VantorelEventsManager::Remove(const VantorelEvents* buffer) {
    // Only addresses are compared, so a pointer to a buffer already removed is not dereferenced.
    buffers.remove_if([buffer](const VantorelEvents& held) { return &held == buffer; });
}

bool VantorelEventsManager::Holds(const VantorelEvents* buffer) const {
    for (const VantorelEvents& held : buffers)
        if (&held == buffer) return true;
    return false;
}

Payload::Payload() { document.Writer().EmptyObject(); }

Payload::Payload(const Payload& other) : document(eng::JsonDocument::Parse(other.document.Dump(), "payload")) {}

Payload& Payload::Add(std::string_view key, std::string_view value) {
    document.Writer().Member(key).String(value);
    return *this;
}

Payload& Payload::Add(std::string_view key, int value) {
    document.Writer().Member(key).Integer(value);
    return *this;
}

Payload& Payload::Add(std::string_view key, float value) {
    document.Writer().Member(key).Float(value);
    return *this;
}

Payload& Payload::Add(std::string_view key, bool value) {
    document.Writer().Member(key).Bool(value);
    return *this;
}

Payload& Payload::AddNull(std::string_view key) {
    document.Writer().Member(key).Null();
    return *this;
}

}  // namespace Drovenix::Services::Analytics
