#pragma once

#include <new>
#include <utility>

namespace eng {

/// For allocators of buffers that are written in full right after they grow:
/// an element made without arguments is default-initialised, so numbers and
/// bytes keep what the memory held instead of being set to zero first.
struct ConstructsUnset {
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

}  // namespace eng
