// Every test program draws offscreen and plays silently, whoever starts it.

#include <cstdlib>

extern "C" {
// Under the sanitizers, leak reports are off: the software GL driver is
// unloaded before the report and leaves allocations that cannot be told apart
// from ours. Use-after-free, overflows and undefined behaviour stay fatal.
const char* __asan_default_options() { return "detect_leaks=0:halt_on_error=1:exitcode=1"; }
const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
}

namespace {

const bool quiet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The programs a test starts (the game, playtest) stop at their first
    // fault as well; they draw, so their leaks go unreported for the same reason.
    setenv("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1:exitcode=1", 0);
    setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 0);
    return true;
}();

}  // namespace
