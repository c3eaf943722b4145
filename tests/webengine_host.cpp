// Tests that run the browser engine set it up as the program does before it loads the engine,
// here before main, so whichever test starts the engine finds the same set-up.
#include "browser/host.h"

namespace {
[[maybe_unused]] const bool kPrepared = (browser::prepareHost(), true);
} // namespace
