/*
 * Remembers the DLL's instance handle at process attach and uses it to load the name and icon from
 * the DLL's own resources.
 */
#include "module.h"

#include <windows.h>

inline namespace PLUGIN_NAMESPACE {

namespace {
HINSTANCE module = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) module = instance;
  return TRUE;
}

void* moduleHandle() { return module; }

void loadDisplayName(char16_t* buffer, int32_t capacity) {
  // The cast holds because wchar_t is 16 bits wide on Windows.
  LoadStringW(module, kDisplayNameStringId, reinterpret_cast<wchar_t*>(buffer), capacity);
}

void* loadIcon() { return LoadIconW(module, MAKEINTRESOURCEW(kIconResourceId)); }

}  // namespace PLUGIN_NAMESPACE
