#pragma once
// A plug-in's parameters as the host's property grid shows them: the rows of the table the definition object hands
// to the property manager, their names from the plug-in's strings, and the part of the stored block each row
// edits, found by editing it through the property interface and watching the block change.

#include <cstdint>
#include <string>
#include <vector>

#include "plugin_library.h"
#include "property_editor.h"

struct GridRow {
  uint32_t id;
  std::string name;
  uint32_t type;          // PropTypeSpinEdit, PropTypeDirSelector or PropTypeCheckbox
  int32_t minimum = 0;    // spin edits
  int32_t maximum = 0;
  uint32_t directions = 0;  // direction selectors: how many it offers
  bool multiChoice = false;
  uint32_t word = 0;  // the word of the stored block it edits, after the version byte
  uint32_t mask = 0;  // the bits of that word; 0 when the row edits none that the playground could find
};

// The rows in grid order. `defaults` receives the stored block of a new definition object.
std::vector<GridRow> readPropertyGrid(const std::string& plugin, const PluginExports& exports,
                                      std::vector<uint8_t>& defaults);

uint32_t blockWord(const std::vector<uint8_t>& block, uint32_t word);
