// The seven functions through which the host finds the movement. Plain __cdecl; names and ordinals in exports.def.

#include <new>

#include "definition.h"
#include "module.h"

#if defined(_WIN32)
#define MVX_EXPORT
#else
#define MVX_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

MVX_EXPORT int32_t GetNumberOfMvts() { return 1; }

MVX_EXPORT void GetMvtName(int32_t index, char16_t* buffer, int32_t capacity) {
  if (index != 0 || !buffer || capacity <= 0) return;
  loadDisplayName(buffer, capacity);
}

MVX_EXPORT uint32_t GetMvtID(int32_t index) { return index == 0 ? movement::kMovementId : 0; }

MVX_EXPORT void* GetMvtIcon(int32_t index) { return index == 0 ? loadIcon() : nullptr; }

// The caller owns the new definition object and disposes of it with Destroy.
MVX_EXPORT CMvt* CreateMvt(uint32_t id) {
  return id == movement::kMovementId ? new (std::nothrow) CMvt1 : nullptr;
}

MVX_EXPORT const char16_t* GetMvtHelpFileName(int32_t) { return u""; }

MVX_EXPORT int32_t IsUnicode() { return 1; }

}  // extern "C"
