/*
 * Gives the generic suites what they need from a plug-in: its expectations, the exports of its
 * loaded library, a fresh definition object and its parameters as stored bytes. A plug-in's name
 * leads to both its expectations and its library, and createDefinition joins the two by passing
 * the expected movement id to CreateMvt. The expectation list and the loaded libraries are
 * function-local statics, built on first use and shared by later callers.
 */
#include "plugin_under_test.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

void PrintTo(const PluginUnderTest& plugin, std::ostream* out) { *out << plugin.name; }

namespace {

std::string whatToDo(const std::string& name) {
  std::string folder;
  for (const char c : name) folder += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + " fails a test every plug-in must pass. What it must answer is in " + folder +
         "/tests/expected.cpp (expected" + name + "()): mend the plug-in, or that file where it is wrong; a runtime "
         "operation the movement does its own way is told there (runtime), and the shared tests then leave it to the "
         "movement's own";
}

}  // namespace

PluginTest::PluginTest() : where_(__FILE__, __LINE__, whatToDo(GetParam().name)) {}

std::string pluginTestName(const testing::TestParamInfo<PluginUnderTest>& info) { return info.param.name; }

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
  // The failure is already recorded; the first plug-in only gives the returned reference something
  // valid to bind to.
  return pluginsUnderTest().front();
}

const PluginExports& pluginExports(const std::string& name) {
  static std::map<std::string, std::unique_ptr<PluginLibrary>> loaded;
  std::unique_ptr<PluginLibrary>& library = loaded[name];
  if (!library) {
    std::string error;
    library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, name), error);
    if (!library) {
      // Without a library there are no exports to refer to, so the whole run ends here.
      ADD_FAILURE() << "cannot load " << name << ": " << error;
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
    // 0x12345678 goes out as 78 56 34 12, so word i starts at byte 1 + 4 * i.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(word >> shift));
  }
  return block;
}

std::vector<uint8_t> savedBlock(CMvt& definition) {
  int32_t size = 0;
  // The call without a buffer asks for the size; the 0xEE filling then makes bytes the second call
  // leaves unwritten stand out.
  definition.SaveParams(nullptr, &size, 0);
  std::vector<uint8_t> block(size > 0 ? size : 0, 0xEE);
  definition.SaveParams(block.data(), &size, 0);
  return block;
}

void loadWords(CMvt& definition, const std::vector<uint32_t>& words) {
  const std::vector<uint8_t> block = storedBlock(words);
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(definition.LoadParams(block.data(), static_cast<int32_t>(block.size()), 0), 1);
}
