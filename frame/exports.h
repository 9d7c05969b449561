#pragma once
// The seven functions through which the host finds the movement. Plain __cdecl; names and ordinals in exports.def.
// Threading: the host calls them from its one thread, one call at a time, after the library's attach.

#include <cstdint>

#include "plugin_name.h"

class CMvt;

#if defined(__EMSCRIPTEN__)
// Linked into one module with the other plug-ins, where the plug-in's namespace keeps its exports apart from theirs.
#define MVX_EXPORT
#elif defined(_WIN32)
#define MVX_EXPORT extern "C"
#else
#define MVX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

inline namespace PLUGIN_NAMESPACE {

// How many movements the file holds: always 1, at index 0.
MVX_EXPORT int32_t GetNumberOfMvts();

// For index 0, the display name into the caller's buffer of capacity characters, cut with its terminating zero;
// any other index leaves the buffer alone.
MVX_EXPORT void GetMvtName(int32_t index, char16_t* buffer, int32_t capacity);

// The movement ID for index 0, else 0.
MVX_EXPORT uint32_t GetMvtID(int32_t index);

// For index 0 the plug-in's icon, loaded by the system and not to be freed; null otherwise or when it fails.
MVX_EXPORT void* GetMvtIcon(int32_t index);

// A new definition object with the default parameters when id is the movement's, owned by the caller (Destroy);
// null for any other id and when memory runs out.
MVX_EXPORT CMvt* CreateMvt(uint32_t id);

// Every index: a constant empty string, owned by the plug-in; the movement has no help file.
MVX_EXPORT const char16_t* GetMvtHelpFileName(int32_t index);

// 1: every string that crosses is UTF-16.
MVX_EXPORT int32_t IsUnicode();

}  // namespace PLUGIN_NAMESPACE
