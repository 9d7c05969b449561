// The plug-ins draw from the C library's rand, which on the host's platform is msvcrt's linear congruence
// (0 to 32767, starting from seed 1). A native process that loads the plug-ins gets the same generator here:
// the executable's rand and srand take the place of the system library's for every library it loads. As msvcrt's,
// the generator is per thread: a thread starts from seed 1, whatever the others draw.

#include "c_runtime_rand.h"

#include <cstdlib>

// As the system library declares them: glibc's as not throwing, the WebAssembly C library's plainly.
#if defined(__GLIBC__)
#define C_LIBRARY_NOEXCEPT noexcept
#else
#define C_LIBRARY_NOEXCEPT
#endif

namespace {
thread_local unsigned int state = kCRuntimeRandStart;
}

extern "C" int rand() C_LIBRARY_NOEXCEPT {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

extern "C" void srand(unsigned int seed) C_LIBRARY_NOEXCEPT { state = seed; }

unsigned int cRuntimeRandState() { return state; }
