#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace Drovenix {

/// A set of handles that iterates in insertion order, so that a seed fixes
/// the order in which the game visits its members.
template <class T>
class RefSet final {
public:
    bool Contains(const T& item) const { return Find(item) != items_.end(); }
    /// False when already there.
    bool Add(T& item) {
        if (Contains(item)) return false;
        items_.emplace_back(item);
        return true;
    }
    bool Remove(const T& item) { return RemoveId(item.Id()); }
    bool RemoveId(eng::ObjectId id) {
        auto at = std::find_if(items_.begin(), items_.end(), [id](const eng::Ref<T>& ref) { return ref.Id() == id; });
        if (at == items_.end()) return false;
        items_.erase(at);
        return true;
    }
    void Clear() { items_.clear(); }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    auto Find(const T& item) const {
        const eng::ObjectId id = item.Id();
        return std::find_if(items_.begin(), items_.end(), [id](const eng::Ref<T>& ref) { return ref.Id() == id; });
    }

    std::vector<eng::Ref<T>> items_;
};

}  // namespace Drovenix
