#pragma once
// The seven exports of a movement plug-in: plain __cdecl functions, found by ordinal and by name.

#include <stdint.h>

class CMvt;

struct PluginExports {
  int32_t(__cdecl* GetNumberOfMvts)();                                            // ordinal 2: always 1
  void(__cdecl* GetMvtName)(int32_t index, wchar_t* buffer, int32_t capacity);   // 3: display name, index 0 only
  uint32_t(__cdecl* GetMvtID)(int32_t index);                                     // 4: the movement ID, else 0
  void*(__cdecl* GetMvtIcon)(int32_t index);                                      // 5: icon 101, else null
  CMvt*(__cdecl* CreateMvt)(uint32_t movementId);  // 6: a definition object the caller destroys, or null
  const wchar_t*(__cdecl* GetMvtHelpFileName)(int32_t index);                     // 7: constant empty string
  int32_t(__cdecl* IsUnicode)();                                                  // 8: always 1
};

struct ExportName {
  const char* name;
  uint32_t ordinal;
};

// In the order of PluginExports' members.
constexpr ExportName kExportNames[] = {{"GetNumberOfMvts", 2}, {"GetMvtName", 3},         {"GetMvtID", 4},
                                       {"GetMvtIcon", 5},      {"CreateMvt", 6},          {"GetMvtHelpFileName", 7},
                                       {"IsUnicode", 8}};
static_assert(sizeof(kExportNames) / sizeof(kExportNames[0]) * sizeof(void*) == sizeof(PluginExports),
              "one name per export");
