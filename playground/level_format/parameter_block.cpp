/*
 * Changes and reads a definition object's parameters through its saved byte block. Both directions
 * start in savedBlock, which refuses a block whose size differs from the catalog's, and read words
 * with wordAt. applyParameters then patches the masked bits and loads the block back, while
 * levelParams turns the catalog's fields into JSON.
 */
#include "parameter_block.h"

#include <cstdint>

#include "level_error.h"
#include "mvt.h"
#include "plugin_catalog.h"

namespace {

// The stored block: a version byte, then the words. Checked against the catalog's idea of it.
std::vector<uint8_t> savedBlock(CMvt& definition, const std::string& plugin, const PluginParameters*& known,
                                const std::string& where) {
  int32_t size = 0;
  // With no buffer the call only reports the size, which is checked before the second call writes
  // the bytes.
  definition.SaveParams(nullptr, &size, 0);
  known = parametersOf(plugin);
  // One version byte and four bytes a word: Vaulter's 7 words make 29 bytes. A plug-in outside the
  // catalog must store nothing.
  const int32_t expected = known ? 1 + 4 * static_cast<int32_t>(known->wordCount) : 0;
  if (size != expected) {
    throw LevelError(where, plugin + " stores " + std::to_string(size) +
                                " bytes of parameters; the playground knows a block of " + std::to_string(expected));
  }
  std::vector<uint8_t> block(static_cast<size_t>(size));
  definition.SaveParams(block.data(), &size, 0);
  return block;
}

// Words are little-endian and start after the version byte, so word 3 is bytes 13 to 16.
uint32_t wordAt(const std::vector<uint8_t>& block, uint32_t word) {
  const uint8_t* bytes = &block[1 + 4 * word];
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

void applyParameters(CMvt& definition, const std::string& plugin, const std::vector<ParameterSetting>& settings,
                     const std::string& where) {
  const PluginParameters* known = nullptr;
  std::vector<uint8_t> block = savedBlock(definition, plugin, known, where);
  for (const ParameterSetting& setting : settings) {
    // Bits outside the mask keep their stored value, so switches can share a word: 0x05 with mask
    // and value 0x02 becomes 0x07.
    const uint32_t word = (wordAt(block, setting.word) & ~setting.mask) | (setting.value & setting.mask);
    for (int i = 0; i < 4; ++i) block[1 + 4 * setting.word + i] = static_cast<uint8_t>(word >> (8 * i));
  }
  if (definition.LoadParams(block.data(), static_cast<int32_t>(block.size()), 0) != 1) {
    throw LevelError(where, plugin + " refused the parameter block");
  }
}

nlohmann::json levelParams(CMvt& definition, const std::string& plugin, const std::string& where) {
  const PluginParameters* known = nullptr;
  const std::vector<uint8_t> block = savedBlock(definition, plugin, known, where);
  // Gathered before the output loop, because both Number and Switch must know whether a word holds
  // bits that no switch names.
  std::vector<uint32_t> switchBits(known->wordCount, 0);
  for (const ParameterName& parameter : known->parameters) {
    if (parameter.kind == ParameterKind::Switch) switchBits[parameter.word] |= parameter.bits;
  }
  nlohmann::json params = nlohmann::json::object();
  for (const ParameterName& parameter : known->parameters) {
    const uint32_t word = wordAt(block, parameter.word);
    switch (parameter.kind) {
      case ParameterKind::Number:
        // A number that shares its word with switches goes out only when another bit is set: with
        // switch bits 0x1F, 0x05 is left to the switches and 0x25 is written whole.
        if (switchBits[parameter.word] == 0 || (word & ~switchBits[parameter.word]) != 0) {
          params[parameter.name] = static_cast<int32_t>(word);
        }
        break;
      case ParameterKind::DirMask: {
        nlohmann::json directions = nlohmann::json::array();
        for (int32_t dir = 0; dir < 32; ++dir) {
          // Bit n stands for direction n, so 0x05 gives [0, 2].
          if (word >> dir & 1u) directions.push_back(dir);
        }
        params[parameter.name] = std::move(directions);
        break;
      }
      case ParameterKind::Direction: params[parameter.name] = static_cast<int32_t>(word); break;
      case ParameterKind::RotationSense:
        params[parameter.name] = word == 0    ? nlohmann::json("right")
                                 : word == 16 ? nlohmann::json("left")
                                 : word == 1  ? nlohmann::json("none")
                                              : nlohmann::json(static_cast<int32_t>(word));
        break;
      case ParameterKind::Switch:
        // A word with other bits goes whole, as its number: naming its switches too would set them twice.
        if ((word & ~switchBits[parameter.word]) == 0) params[parameter.name] = (word & parameter.bits) != 0;
        break;
    }
  }
  return params;
}
