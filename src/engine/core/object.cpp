/*
 * Hands out object slots and takes them back, reusing the most recently freed index first.
 */
#include "engine/core/object.h"

#include <fmt/format.h>

namespace eng {

ObjectId ObjectTable::Register(Referent* object) {
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    slots[index].object = object;
    // A reused slot carries the generation Release advanced, so identities of its former object do
    // not match.
    return {index, slots[index].generation};
}

void ObjectTable::Release(ObjectId id) {
    // Ignoring dead identities keeps a repeated release from listing one index as free twice.
    if (!Alive(id)) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // Generation 0 marks the empty handle, so it is skipped on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    free.push_back(id.index);
}

void ThrowDeadReference(const char* typeName) {
    throw DeadReference(fmt::format("use of a destroyed or empty reference to {}", typeName));
}

}  // namespace eng
