#pragma once

#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"

namespace eng {

/// Reusable objects made on demand. `Take` gives an idle one (or a new one)
/// after its take step; `Return` runs the return step and keeps it idle, or
/// discards it when `maxIdle` are idle already. Returning an object that is
/// already idle throws and changes nothing.
template <class T>
class ObjectPool final {
public:
    struct Steps {
        std::function<T*()> create;
        std::function<void(T&)> take;
        std::function<void(T&)> give;
        std::function<void(T&)> discard;
    };

    ObjectPool(Steps steps, std::size_t capacity, std::size_t maxIdle) : steps_(std::move(steps)), maxIdle_(maxIdle) {
        idle_.reserve(capacity);
    }

    T* Take() {
        while (!idle_.empty()) {
            Ref<T> candidate = idle_.back();
            idle_.pop_back();
            members_.erase(candidate.Id());
            if (T* object = candidate.Get()) {
                if (steps_.take) steps_.take(*object);
                return object;
            }
        }
        T* made = steps_.create();
        if (made && steps_.take) steps_.take(*made);
        return made;
    }

    void Return(T& object) {
        if (members_.contains(object.Id())) throw std::logic_error("returned to the pool twice");
        if (steps_.give) steps_.give(object);
        if (idle_.size() >= maxIdle_) {
            if (steps_.discard) steps_.discard(object);
            return;
        }
        idle_.emplace_back(object);
        members_.insert(object.Id());
    }

    std::size_t IdleCount() const { return idle_.size(); }
    bool IsIdle(const T& object) const { return members_.contains(object.Id()); }

private:
    Steps steps_;
    std::size_t maxIdle_;
    std::vector<Ref<T>> idle_;
    std::unordered_set<ObjectId> members_;
};

}  // namespace eng
