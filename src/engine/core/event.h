#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>

#include "engine/core/object.h"

namespace eng {

/// A synchronous multicast event.
///
/// Handlers run in the order they were added, over a snapshot: one added
/// during a raise waits for the next raise, one removed during a raise still
/// runs in the raises already under way. Raising is re-entrant and does not
/// allocate. A handler whose owner (an engine object) has been destroyed is
/// skipped and dropped. The same handler may be added twice; removing takes
/// off one and is harmless when absent. Copying an event copies no handlers.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() = default;

    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(C* owner, M method) {
        Push(owner, MethodKey(method),
             [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
    }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Remove(C* owner, M method) { RemoveMatching(owner, MethodKey(method)); }

    /// A callable handler; it lives as long as its owner, or until `RemoveAll(owner)`.
    template <class C, class F>
    requires(!std::is_member_function_pointer_v<F>) void Add(C* owner, F&& handler) {
        Push(owner, Key{}, std::function<void(Args...)>(std::forward<F>(handler)));
    }

    /// Removes every handler of this owner.
    void RemoveAll(const void* owner) {
        for (Entry& entry : entries_)
            if (entry.live && entry.owner == owner) Retire(entry);
        Compact();
    }

    void Clear() {
        for (Entry& entry : entries_) Retire(entry);
        Compact();
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    void Raise(Args... args) {
        const std::uint64_t raise = ++serial_;
        const std::size_t count = entries_.size();
        ++depth_;
        struct Leave {
            Event* event;
            ~Leave() {
                if (--event->depth_ == 0) event->Compact();
            }
        } leave{this};
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (entry.addedAt >= raise) continue;
            if (!entry.live && entry.removedAt < raise) continue;
            if (entry.ownerId && !ObjectTable::Alive(entry.ownerId)) {
                Retire(entry);
                continue;
            }
            entry.handler(args...);
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& entry : entries_) n += entry.live && (!entry.ownerId || ObjectTable::Alive(entry.ownerId));
        return n;
    }
    bool HasSubscribers() const { return Count() > 0; }

private:
    using Key = std::array<unsigned char, 16>;

    struct Entry {
        const void* owner;
        ObjectId ownerId;
        Key key;
        bool keyed;
        bool live;
        std::uint64_t addedAt;
        std::uint64_t removedAt;
        std::function<void(Args...)> handler;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class C>
    static ObjectId OwnerId(C* owner) {
        if constexpr (std::is_base_of_v<Referent, C>)
            return owner ? static_cast<const Referent*>(owner)->Id() : ObjectId{};
        else
            return {};
    }

    template <class C>
    void Push(C* owner, Key key, std::function<void(Args...)> handler) {
        entries_.push_back(Entry{static_cast<const void*>(owner), OwnerId(owner), key, key != Key{}, true, serial_, 0,
                                 std::move(handler)});
    }

    void RemoveMatching(const void* owner, const Key& key) {
        for (Entry& entry : entries_) {
            if (entry.live && entry.keyed && entry.owner == owner && entry.key == key) {
                Retire(entry);
                break;
            }
        }
        Compact();
    }

    void Retire(Entry& entry) {
        if (!entry.live) return;
        entry.live = false;
        entry.removedAt = serial_;
        ++retired_;
    }

    // Raising compacts on the way out, so this runs once per raise: it only
    // walks the handlers when one has been retired since the last time.
    void Compact() {
        if (depth_ > 0 || retired_ == 0) return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
        retired_ = 0;
    }

    std::deque<Entry> entries_;
    std::uint64_t serial_ = 0;
    int depth_ = 0;
    std::size_t retired_ = 0;
};

}  // namespace eng
