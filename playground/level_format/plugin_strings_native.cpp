/*
 * Finds a plug-in's string in the tables included from movement_string_tables.inc, first by
 * plug-in name, then by ID.
 */
#include <iterator>

#include "plugin_strings.h"
#include "utf16.h"

namespace {

struct StringEntry {
  uint32_t id;
  const char16_t* text;
};

struct StringTable {
  const char* plugin;
  const StringEntry* begin;
  const StringEntry* end;
};

// The u prefix carries over to the literal beside it, so plain literals become UTF-16.
#define MVT_STRING(id, text) {id, u"" text},
#include "movement_string_tables.inc"
#undef MVT_STRING

}  // namespace

std::string pluginString(CMvt&, const std::string& plugin, uint32_t id) {
  for (const StringTable& table : kStringTables) {
    if (plugin != table.plugin) continue;
    for (const StringEntry* entry = table.begin; entry != table.end; ++entry) {
      if (entry->id == id) return utf8(entry->text);
    }
  }
  return {};
}
