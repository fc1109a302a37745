#pragma once

#include <cstdint>
#include <vector>

namespace eng {

/// A count that moves whenever the set or the order of the components a
/// frame gathers for drawing may have changed: an object shown, hidden,
/// made, moved in the tree or doomed, a drawing component added, removed or
/// doomed, a scene made or gone. While it stands still, the drawables found
/// by the last walk of the tree are still the ones, in the same order.
std::uint64_t DrawingChanges();
void NoteDrawingChange();
class Component;
class SceneObject;
/// A change in `at`'s subtree: what `at` and the objects above it found to
/// draw no longer holds.
void NoteDrawingChange(const SceneObject& at);

/// Appends, in the order of `GetAllInChildren`, the components made to draw
/// in `root`'s subtree that are not being destroyed, passing over inactive
/// subtrees and those with nothing that draws. An object with children
/// keeps what it found and hands it out again until a change is noted below
/// it, so in a crowd where a few units come or go only theirs are walked.
void CollectDrawing(const SceneObject& root, std::vector<Component*>& out);

}  // namespace eng
