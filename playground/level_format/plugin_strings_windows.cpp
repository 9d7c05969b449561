/*
 * Loads the string from the plug-in's own module; a failed load gives empty text, and longer text
 * is cut to 511 units.
 */
#include <windows.h>

#include "mvt.h"
#include "plugin_strings.h"
#include "utf16.h"

std::string pluginString(CMvt& definition, const std::string&, uint32_t id) {
  wchar_t buffer[512];
  const int length = LoadStringW(static_cast<HMODULE>(definition.GetModule()), id, buffer, 512);
  return utf8(std::u16string(reinterpret_cast<const char16_t*>(buffer), length > 0 ? length : 0));
}
