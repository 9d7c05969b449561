/*
 * Fetches a definition's stored bytes in two SaveParams calls, the first without a buffer to learn
 * the size, so that a harness can compare states byte for byte.
 */
#pragma once
// Reading a definition object back as the host stores it.

#include <cstdint>
#include <vector>

#include "definition.h"
#include "invariant.h"

inline std::vector<uint8_t> savedBlock(CMvt1& definition) {
  int32_t size = -1;
  require(definition.SaveParams(nullptr, &size, 0) == 1, "SaveParams without a buffer returns 1");
  require(size == kStoredBlockSize, "SaveParams reports the block size");
  std::vector<uint8_t> block(static_cast<size_t>(size));
  require(definition.SaveParams(block.data(), &size, 0) == 1, "SaveParams returns 1");
  return block;
}
