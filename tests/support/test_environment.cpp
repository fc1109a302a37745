// Every test program draws offscreen and plays silently, whoever starts it.

#include <cstdlib>

extern "C" {
// Under the sanitizers, leak reports are off: the software GL driver is
// unloaded before the report and leaves allocations that cannot be told apart
// from ours. Use-after-free, overflows and undefined behaviour stay fatal.
const char* __asan_default_options() { return "detect_leaks=0"; }
}

namespace {

const bool quiet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
