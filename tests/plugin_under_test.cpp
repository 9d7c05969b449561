/*
 * Gives the tests their expected plug-in data, the loaded plug-ins and a way to move parameter
 * words in and out of definitions. The expectations are built once from the movement list, and
 * libraries are loaded by name on first request. A definition combines the two: exports from the
 * library, movement id from the expectations.
 */
#include "plugin_under_test.h"

#include <gtest/gtest.h>

#include <map>

const std::vector<PluginUnderTest>& pluginsUnderTest() {
#define MVX_EXPECTATIONS(name) expected##name(),
  static const std::vector<PluginUnderTest> plugins = {MVX_MOVEMENTS(MVX_EXPECTATIONS)};
#undef MVX_EXPECTATIONS
  return plugins;
}

const PluginUnderTest& pluginNamed(const std::string& name) {
  for (const PluginUnderTest& plugin : pluginsUnderTest()) {
    if (plugin.name == name) return plugin;
  }
  ADD_FAILURE() << "no plug-in named " << name;
  return pluginsUnderTest().front();
}

const PluginExports& pluginExports(const std::string& name) {
  static std::map<std::string, std::unique_ptr<PluginLibrary>> loaded;
  // Indexing inserts a null entry for a new name. The static map keeps the library open, so the
  // returned exports stay valid between tests.
  std::unique_ptr<PluginLibrary>& library = loaded[name];
  if (!library) {
    std::string error;
    library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, name), error);
    if (!library) {
      ADD_FAILURE() << "cannot load " << name << ": " << error;
      // There are no exports to return a reference to, so the run stops here.
      std::abort();
    }
  }
  return library->exports();
}

DefinitionPtr createDefinition(const std::string& pluginName) {
  DefinitionPtr definition(pluginExports(pluginName).CreateMvt(pluginNamed(pluginName).movementId));
  EXPECT_NE(definition, nullptr);
  return definition;
}

std::vector<uint8_t> storedBlock(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> block{0};
  for (uint32_t word : words) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(word >> shift));
  }
  return block;
}

std::vector<uint8_t> savedBlock(CMvt& definition) {
  int32_t size = 0;
  // The first call, without a buffer, only asks for the size; the second fills the block. The 0xEE
  // filling makes bytes left unwritten stand out.
  definition.SaveParams(nullptr, &size, 0);
  std::vector<uint8_t> block(size > 0 ? size : 0, 0xEE);
  definition.SaveParams(block.data(), &size, 0);
  return block;
}

void loadWords(CMvt& definition, const std::vector<uint32_t>& words) {
  const std::vector<uint8_t> block = storedBlock(words);
  ASSERT_EQ(definition.LoadParams(block.data(), static_cast<int32_t>(block.size()), 0), 1);
}
