#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

// Layouts settle once a step, after destruction, ready for drawing and the next step's touches.
const bool hooked = [] {
    Runtime::Hook(Phase::AfterDestroy, [] { Canvas::UpdateLayouts(); });
    return true;
}();

}  // namespace

}  // namespace eng
