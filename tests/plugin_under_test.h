#pragma once
// The plug-ins the suite loads, and handles that dispose of what the host receives from them.

#include <memory>
#include <string>
#include <vector>

#include "mvt.h"
#include "plugin_library.h"
#include "property_values.h"
#include "run_mvt.h"

struct PluginUnderTest {
  std::string name;
  uint32_t movementId;
  int32_t blockSize;
};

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
