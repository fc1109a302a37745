#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace eng {

/// One handler attached to an event, detached when this goes out of scope
/// (or is reset or assigned over). It outlives its event safely: once the
/// event is gone there is nothing left to detach.
class Subscription final {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> anchor, void (*detach)(void*, std::uint64_t), void* event, std::uint64_t ticket)
        : anchor_(std::move(anchor)), detach_(detach), event_(event), ticket_(ticket) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this == &other) return *this;
        Reset();
        anchor_ = std::move(other.anchor_);
        detach_ = std::exchange(other.detach_, nullptr);
        event_ = std::exchange(other.event_, nullptr);
        ticket_ = std::exchange(other.ticket_, 0);
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (detach_ && !anchor_.expired()) detach_(event_, ticket_);
        anchor_.reset();
        detach_ = nullptr;
        event_ = nullptr;
    }
    /// Attached to an event that still exists.
    bool Active() const { return detach_ && !anchor_.expired(); }

private:
    std::weak_ptr<void> anchor_;
    void (*detach_)(void*, std::uint64_t) = nullptr;
    void* event_ = nullptr;
    std::uint64_t ticket_ = 0;
};

/// Subscriptions that end together: with their owner, or at `Clear`.
class Subscriptions final {
public:
    void Add(Subscription subscription) { held_.push_back(std::move(subscription)); }
    Subscriptions& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { held_.clear(); }
    std::size_t Size() const { return held_.size(); }
    bool Empty() const { return held_.empty(); }

private:
    std::vector<Subscription> held_;
};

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

    /// A handler that stays attached as long as the returned subscription.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& handler) {
        if (!anchor_) anchor_ = std::make_shared<char>();
        const std::uint64_t ticket = ++tickets_;
        Push(static_cast<const void*>(nullptr), Key{}, std::function<void(Args...)>(std::forward<F>(handler)));
        entries_.back().ticket = ticket;
        return Subscription(anchor_, &Event::Detach, this, ticket);
    }
    /// A method of `owner`, attached as long as the returned subscription.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    [[nodiscard]] Subscription Subscribe(C* owner, M method) {
        return Subscribe([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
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
        std::uint64_t ticket = 0;
    };

    static void Detach(void* event, std::uint64_t ticket) {
        auto& self = *static_cast<Event*>(event);
        for (Entry& entry : self.entries_) {
            if (entry.live && entry.ticket == ticket) {
                self.Retire(entry);
                break;
            }
        }
        self.Compact();
    }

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
    std::uint64_t tickets_ = 0;
    // Made at the first `Subscribe`; its end tells subscriptions the event is gone.
    std::shared_ptr<char> anchor_;
};

}  // namespace eng
