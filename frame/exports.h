#pragma once
// The seven functions through which the host finds the movement. Plain __cdecl; names and ordinals in exports.def.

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

MVX_EXPORT int32_t GetNumberOfMvts();
MVX_EXPORT void GetMvtName(int32_t index, char16_t* buffer, int32_t capacity);
MVX_EXPORT uint32_t GetMvtID(int32_t index);
MVX_EXPORT void* GetMvtIcon(int32_t index);

// The caller owns the new definition object and disposes of it with Destroy.
MVX_EXPORT CMvt* CreateMvt(uint32_t id);
MVX_EXPORT const char16_t* GetMvtHelpFileName(int32_t index);
MVX_EXPORT int32_t IsUnicode();

}  // namespace PLUGIN_NAMESPACE
