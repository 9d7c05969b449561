/*
 * Finds a plug-in's string by id in tables built from the plug-ins' strings.inc files at compile
 * time, and returns it as UTF-8. An unknown plug-in or id gives an empty string.
 */
#include <iterator>

#include "plugin_strings.h"
#include "utf16.h"

namespace {

struct StringEntry {
  uint32_t id;
  const char16_t* text;
};

// Turns each MVT_STRING in an included file into a table entry; the empty u"" joined to the plain
// literal makes the whole text UTF-16.
#define MVT_STRING(id, text) {id, u"" text},
constexpr StringEntry kVaulter[] = {
#include "vaulter/strings.inc"
};
constexpr StringEntry kWallhugger[] = {
#include "wallhugger/strings.inc"
};
constexpr StringEntry kWanderer[] = {
#include "wanderer/strings.inc"
};
#undef MVT_STRING

struct StringTable {
  const char* plugin;
  const StringEntry* begin;
  const StringEntry* end;
};

constexpr StringTable kTables[] = {{"Vaulter", std::begin(kVaulter), std::end(kVaulter)},
                                   {"Wallhugger", std::begin(kWallhugger), std::end(kWallhugger)},
                                   {"Wanderer", std::begin(kWanderer), std::end(kWanderer)}};

}  // namespace

// The text comes from the tables alone, so the definition object goes unused.
std::string pluginString(CMvt&, const std::string& plugin, uint32_t id) {
  for (const StringTable& table : kTables) {
    if (plugin != table.plugin) continue;
    for (const StringEntry* entry = table.begin; entry != table.end; ++entry) {
      if (entry->id == id) return utf8(entry->text);
    }
  }
  return {};
}
