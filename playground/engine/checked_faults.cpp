// The checked engine alone: a fault made on purpose, so that a test can see its checks stop one.

#include <emscripten/bind.h>

#include <cstdlib>
#include <string>

namespace {

// "overflow": a write one byte past a heap block; "use after free": a read of a block already freed.
int faultOnPurpose(const std::string& kind) {
  volatile char* block = static_cast<volatile char*>(std::malloc(16));
  if (kind == "overflow") {
    block[16] = 1;
    std::free(const_cast<char*>(block));
    return 0;
  }
  std::free(const_cast<char*>(block));
  return block[0];
}

}  // namespace

EMSCRIPTEN_BINDINGS(checked_faults) { emscripten::function("faultOnPurpose", &faultOnPurpose); }
