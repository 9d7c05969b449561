// The seven exports; their contracts are in exports.h.
#include "exports.h"

#include <new>

#include "definition.h"
#include "module.h"

inline namespace PLUGIN_NAMESPACE {

int32_t GetNumberOfMvts() { return 1; }

void GetMvtName(int32_t index, char16_t* buffer, int32_t capacity) {
  // Zero capacity must stop here: LoadStringW would then store a pointer in the buffer instead of
  // text.
  if (index != 0 || !buffer || capacity <= 0) return;
  loadDisplayName(buffer, capacity);
}

uint32_t GetMvtID(int32_t index) { return index == 0 ? movement::kMovementId : 0; }

void* GetMvtIcon(int32_t index) { return index == 0 ? loadIcon() : nullptr; }

// The ID is compared whole, so the host must pass back the one GetMvtID gave.
CMvt* CreateMvt(uint32_t id) { return id == movement::kMovementId ? new (std::nothrow) CMvt1 : nullptr; }

const char16_t* GetMvtHelpFileName(int32_t) { return u""; }

int32_t IsUnicode() { return 1; }

}  // namespace PLUGIN_NAMESPACE
