#pragma once
// The plug-ins the suite loads, and handles that dispose of what the host receives from them.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "movement_list.h"
#include "mvt.h"
#include "plugin_library.h"
#include "property_editor.h"
#include "property_values.h"
#include "run_mvt.h"

// A row of the property table as the host must receive it, and the parameter it edits.
struct ExpectedRow {
  uint32_t id;
  uint32_t nameStringId;
  uint32_t infoStringId;
  uint32_t type;
  uint32_t options;
  std::vector<int32_t> createParam;  // the record's words; empty for a null create parameter
  int32_t fieldIndex;                // index of the MvtParams word the property edits
  uint32_t checkBit;                 // the bit of a check box, else 0
};

// Which form a plug-in's run object gives a runtime operation: the one the frame shares, its own, or the base's
// default, which ignores the call.
enum class Form { Common, Own, Default };

// The runtime operations whose form differs between plug-ins.
struct RuntimeForms {
  Form stop = Form::Common;
  Form bounce = Form::Common;
  Form setDirection = Form::Common;
};

// What the generic frame tests expect of each plug-in.
struct PluginUnderTest {
  std::string name;
  uint32_t movementId;
  std::vector<uint8_t> defaultBlock;
  std::vector<ExpectedRow> rows;
  std::vector<std::vector<int>> sharedCreateParams;  // groups of rows pointing to one record; others are distinct
  std::vector<std::pair<uint32_t, std::string>> strings;  // the whole string table
  std::vector<uint32_t> absentStrings;
  std::vector<uint16_t> acceptedActions;
  int32_t dirMaskFieldIndex;  // the field GetDirMask returns
  RuntimeForms runtime;       // where the generic runtime tests hold the run object to the common forms
};

// GoogleTest names a failing test's plug-in by this, rather than by its bytes.
void PrintTo(const PluginUnderTest& plugin, std::ostream* out);

// The fixture of the generic tests, run once for each plug-in: every failure says which plug-in failed and where
// what it was held to is written.
class PluginTest : public testing::TestWithParam<PluginUnderTest> {
 protected:
  PluginTest();

 private:
  testing::ScopedTrace where_;
};

// The test's name for each plug-in: the plug-in's name.
std::string pluginTestName(const testing::TestParamInfo<PluginUnderTest>& info);

// Each plug-in's expectations, in its folder (<folder>/tests/expected.cpp), defining expected<Name>().
#define MVX_DECLARE_EXPECTATIONS(name) PluginUnderTest expected##name();
MVX_MOVEMENTS(MVX_DECLARE_EXPECTATIONS)
#undef MVX_DECLARE_EXPECTATIONS

// Every movement of the build's list, in its order.
const std::vector<PluginUnderTest>& pluginsUnderTest();
const PluginUnderTest& pluginNamed(const std::string& name);

// Loaded on first use and kept loaded for the whole run; a plug-in that does not load fails the test.
const PluginExports& pluginExports(const std::string& name);

struct HostDisposal {
  void operator()(CMvt* definition) const { definition->Destroy(); }
  void operator()(CRunMvt* run) const { run->Destroy(); }
  void operator()(CPropValue* value) const { value->Delete(); }
};
using DefinitionPtr = std::unique_ptr<CMvt, HostDisposal>;
using RunPtr = std::unique_ptr<CRunMvt, HostDisposal>;
using ValuePtr = std::unique_ptr<CPropValue, HostDisposal>;

DefinitionPtr createDefinition(const std::string& pluginName);

// A stored block: version byte 0, then the words little-endian.
std::vector<uint8_t> storedBlock(const std::vector<uint32_t>& words);
std::vector<uint8_t> savedBlock(CMvt& definition);
void loadWords(CMvt& definition, const std::vector<uint32_t>& words);
