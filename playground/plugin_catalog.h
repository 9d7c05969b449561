#pragma once
// The parameters a level may set by name, for the plug-ins the playground knows. Each names a word of the stored
// parameter block, or some bits of one (a switch). A plug-in that is not listed runs with its defaults.

#include <cstdint>
#include <string>
#include <vector>

enum class ParameterKind {
  Number,   // an integer, stored as its 32-bit word
  DirMask,  // an integer, or a list of directions 0 to 31
  Switch,   // true or false, the bits of `bits` in the word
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
