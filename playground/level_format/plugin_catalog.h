#pragma once
// The parameters a level may set by their field names, for the plug-ins the playground knows. Each names a word of
// the stored parameter block, or some bits of one (a switch). The names the property grid shows come from the
// plug-in itself (parameter_names.h).

#include <cstdint>
#include <string>
#include <vector>

enum class ParameterKind {
  Number,         // an integer, stored as its 32-bit word
  DirMask,        // an integer, or a list of directions
  Direction,      // one direction, named or numbered
  RotationSense,  // "right", "left", "none", or an integer
  Switch,         // true or false, the bits of `bits` in the word
};

struct ParameterName {
  const char* name;
  uint32_t word;  // index of the word in the block, after the version byte
  ParameterKind kind;
  uint32_t bits;  // the switch's bits; unused for the other kinds
};

struct PluginParameters {
  const char* plugin;
  uint32_t wordCount;
  std::vector<ParameterName> parameters;
};

// Null when the plug-in is not listed.
const PluginParameters* parametersOf(const std::string& plugin);
