#pragma once

#include <cstddef>

namespace eng {

/// Asks for every cache line of the `size` bytes at `at` ahead of their use:
/// for loops over objects that lie all over the heap, where each step is too
/// short for the processor to reach the next object's memory on its own.
inline void PrefetchBytes(const void* at, std::size_t size) {
    constexpr std::size_t Line = 64;
    const auto* bytes = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < size; offset += Line) __builtin_prefetch(bytes + offset);
}

template <class T>
inline void PrefetchWhole(const T* object) {
    PrefetchBytes(object, sizeof(T));
}

class SceneObject;
/// For an object that is about to move, which marks its children's poses
/// stale: asks for the list of its children, or, once that has come, for
/// the children themselves.
void PrefetchChildList(const SceneObject& object);
void PrefetchChildren(const SceneObject& object);

}  // namespace eng
