// The native build stands in for the platform's resource loader with the same string table and icon bytes the
// Windows build compiles into its resources. The module handle is the library's load address, as on Windows.

#include <dlfcn.h>

#include <cstring>

#include "module.h"

inline namespace PLUGIN_NAMESPACE {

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

#if defined(__EMSCRIPTEN__)
// Linked into one module with the other plug-ins, where dladdr answers 0 for every address: a byte of the
// plug-in's own stands for its load address, so each plug-in still has a handle of its own.
char moduleAnchor;
__attribute__((constructor)) void attach() { module = &moduleAnchor; }
#else
__attribute__((constructor)) void attach() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&attach), &info)) module = info.dli_fbase;
}
#endif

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

}  // namespace PLUGIN_NAMESPACE
