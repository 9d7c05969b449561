// A host built as the host's own authors would build it, for the platform's own C++ ABI: it loads each movement
// plug-in from MVX_PLUGIN_DIR and reaches it through its exports and C++ virtual calls only.

#include "expected.h"
#include "plugin_under_check.h"

namespace {

// The plug-in's path, for the wide-character loader.
void pluginPath(const char* fileName, wchar_t* path, int32_t capacity) {
  int32_t length = 0;
  for (const char* c = MVX_PLUGIN_DIR "\\"; *c && length + 1 < capacity; ++c) path[length++] = *c;
  for (const char* c = fileName; *c && length + 1 < capacity; ++c) path[length++] = *c;
  path[length] = 0;
}

}  // namespace

int hostMain() {
  Report report;
  for (int32_t i = 0; i < kExpectedPluginCount; ++i) {
    const ExpectedPlugin* expected = kExpectedPlugins[i];
    report.setSubject(expected->fileName);
    wchar_t path[512];
    pluginPath(expected->fileName, path, 512);
    Handle module = LoadLibraryW(path);
    if (!report.check(module != nullptr, Text() << "loads from " << path)) continue;
    PluginUnderCheck plugin{*expected, module, {}, report};
    if (checkExports(plugin)) {
      checkExportAnswers(plugin);
      checkDefinitionSlots(plugin);
      checkPropertyValues(plugin);
      checkCheckBoxes(plugin);
      checkStoredBlocks(plugin);
      checkCloneAndEquals(plugin);
      checkRunScenario(plugin);
      checkRuntimeOperations(plugin);
      checkDisposal(plugin);
    }
    FreeLibrary(module);
  }
  report.printTotals();
  return report.failed() ? 1 : 0;
}
