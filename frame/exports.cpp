// The seven functions through which the host finds the movement. Plain __cdecl; names and ordinals in exports.def.
// Threading: the host calls them from its one thread, one call at a time, after the library's attach.

#include <new>

#include "definition.h"
#include "module.h"

#if defined(_WIN32)
#define MVX_EXPORT
#else
#define MVX_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// How many movements the file holds: always 1, at index 0.
MVX_EXPORT int32_t GetNumberOfMvts() { return 1; }

// For index 0, the display name into the caller's buffer of capacity characters, cut with its terminating zero;
// any other index leaves the buffer alone.
MVX_EXPORT void GetMvtName(int32_t index, char16_t* buffer, int32_t capacity) {
  if (index != 0 || !buffer || capacity <= 0) return;
  loadDisplayName(buffer, capacity);
}

// The movement ID for index 0, else 0.
MVX_EXPORT uint32_t GetMvtID(int32_t index) { return index == 0 ? movement::kMovementId : 0; }

// For index 0 the plug-in's icon, loaded by the system and not to be freed; null otherwise or when it fails.
MVX_EXPORT void* GetMvtIcon(int32_t index) { return index == 0 ? loadIcon() : nullptr; }

// A new definition object with the default parameters when id is the movement's, owned by the caller (Destroy);
// null for any other id and when memory runs out.
MVX_EXPORT CMvt* CreateMvt(uint32_t id) {
  return id == movement::kMovementId ? new (std::nothrow) CMvt1 : nullptr;
}

// Every index: a constant empty string, owned by the plug-in; the movement has no help file.
MVX_EXPORT const char16_t* GetMvtHelpFileName(int32_t) { return u""; }

// 1: every string that crosses is UTF-16.
MVX_EXPORT int32_t IsUnicode() { return 1; }

}  // extern "C"
