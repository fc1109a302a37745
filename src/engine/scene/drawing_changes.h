#pragma once

#include <cstdint>

namespace eng {

/// A count that moves whenever the set or the order of the components a
/// frame gathers for drawing may have changed: an object shown, hidden,
/// made, moved in the tree or doomed, a drawing component added, removed or
/// doomed, a scene made or gone. While it stands still, the drawables found
/// by the last walk of the tree are still the ones, in the same order.
std::uint64_t DrawingChanges();
void NoteDrawingChange();

}  // namespace eng
