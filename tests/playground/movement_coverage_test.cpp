// Every movement of the build's list is known to the playground: its parameters by name and its run object's
// state for the inspector.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "movement_list.h"
#include "mvt.h"
#include "plugin_catalog.h"
#include "plugin_library.h"
#include "run_inspector.h"

namespace {

// Words of the plug-in's stored block after the version byte, or -1 when it cannot be had.
int32_t storedWordCount(const std::string& movement) {
  std::string error;
  const std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, movement), error);
  if (!library) return -1;
  CMvt* definition = library->exports().CreateMvt(library->exports().GetMvtID(0));
  if (!definition) return -1;
  int32_t size = 0;
  definition->SaveParams(nullptr, &size, 0);
  definition->Destroy();
  return (size - 1) / 4;
}

TEST(MovementCoverage, EveryMovementHasACatalogueEntryOfItsBlocksWords) {
  for (const char* movement : kMovementNames) {
    const PluginParameters* entry = parametersOf(movement);
    ASSERT_NE(entry, nullptr) << movement << " lacks its catalogue entry (playground/plugin_catalog.cpp)";
    EXPECT_EQ(static_cast<int32_t>(entry->wordCount), storedWordCount(movement))
        << movement << "'s catalogue entry counts another number of words than its stored block";
  }
}

TEST(MovementCoverage, EveryMovementShowsItsStateInTheInspector) {
  for (const char* movement : kMovementNames) {
    EXPECT_FALSE(stateNames(movement).empty())
        << movement << " lacks its state in the inspector (playground/run_inspector.cpp)";
  }
}

}  // namespace
