// The native build stands in for the platform's resource loader with the same string table and icon bytes the
// Windows build compiles into its resources. The module handle is the library's load address, as on Windows.

#include <dlfcn.h>

#include <cstring>

#include "module.h"

namespace {

struct StringEntry {
  uint32_t id;
  const char16_t* text;
};

#define MVT_STRING(id, text) {id, u"" text},
constexpr StringEntry kStrings[] = {
#include "strings.inc"
};
#undef MVT_STRING

const unsigned char kIcon[] = {
#include "icon.inc"
};

void* module = nullptr;

__attribute__((constructor)) void attach() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&attach), &info)) module = info.dli_fbase;
}

}  // namespace

void* moduleHandle() { return module; }

// As LoadStringW: at most capacity - 1 characters, then a terminating zero.
void loadDisplayName(char16_t* buffer, int32_t capacity) {
  for (const StringEntry& entry : kStrings) {
    if (entry.id != kDisplayNameStringId) continue;
    int32_t length = 0;
    while (entry.text[length] != 0 && length < capacity - 1) ++length;
    std::memcpy(buffer, entry.text, length * sizeof(char16_t));
    buffer[length] = 0;
  }
}

void* loadIcon() { return const_cast<unsigned char*>(kIcon); }
